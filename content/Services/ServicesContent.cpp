#include "content/Services/ServicesContent.h"

#include "content/Services/RemoteCSVLevelConfigAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/Runtime/Ultilities/Config/QorConfigAsset.h"
#include "services/RemoteCSV/RemoteCSVLevelConfig.h"

namespace Game {

void ServicesContent::Build(Engine::Scene& scene) {
    auto object = Engine::GameObject::New("RemoteCSVLevelConfig");
    auto* sheet = object->AddComponent<RemoteCSVLevelConfig>();
    // Without its asset (logged by the loader) the component has no built-in copy to store, so
    // the stored tuning and version stay as they are.
    if (const auto* asset = QorFramework::QorConfigAsset<RemoteCSVLevelConfigAsset>::Load(RemoteCSVLevelConfigAsset::kPath)) {
        sheet->versionDefault(asset->_versionDefault);
        sheet->urlDefault(asset->_urlDefault);
        sheet->configs(asset->_configs);
    } else {
        sheet->configs(std::nullopt);
    }
    scene.AddRoot(std::move(object));
}

}  // namespace Game
