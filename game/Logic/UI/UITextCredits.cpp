/*
 * Fills the label with the credits in Awake and fits its rect to them in Start, so the height is
 * measured on the text already set.
 */
#include "game/Logic/UI/UITextCredits.h"

#include <optional>

#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"

namespace Game {

// Trailing line breaks and spaces are cut so that exactly one blank line precedes the version,
// however the file ends: "A\n\n" and "A" both give "A", a blank line, then "Version".
std::string UITextCredits::Compose(const std::string* credits, const std::string& version) {
    std::string text = credits ? *credits : std::string("The credits file (") + kAsset + ") is missing.";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text + "\n\nVersion " + version;
}

void UITextCredits::Awake() {
    UITextBase::Awake();
    const std::optional<std::string> credits = Engine::Resources::LoadText(kAsset);
    if (Engine::Text* label = text())
        label->text(Compose(credits ? &*credits : nullptr, Engine::Application::version()));
}

void UITextCredits::Start() {
    Engine::Text* label = text();
    Engine::RectTransform* rect = label ? label->rectTransform() : nullptr;
    if (!rect) return;
    rect->sizeDelta({rect->sizeDelta().x, label->preferredHeight()});
}

}  // namespace Game
