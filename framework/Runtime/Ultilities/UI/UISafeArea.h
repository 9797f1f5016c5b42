#pragma once

#include <optional>

#include "engine/core/Ptr.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2Int.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "framework/Runtime/Components/MonoCached.h"

namespace QorFramework {

// Fits its UI rectangle to the screen's safe area (clear of notches and rounded corners) by
// setting the anchors; the offsets are left to the author, normally zero.
class UISafeArea : public MonoCached {
public:
    bool conformX() const { return _conformX; }
    void conformX(bool value) { _conformX = value; }
    bool conformY() const { return _conformY; }
    void conformY(bool value) { _conformY = value; }
    bool refreshOnUpdate() const { return _refreshOnUpdate; }
    void refreshOnUpdate(bool value) { _refreshOnUpdate = value; }
    bool logging() const { return _logging; }
    void logging(bool value) { _logging = value; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    Engine::RectTransform* rectTransform();
    void Refresh();
    void ApplySafeArea(Engine::Rect area);

    bool _conformX = true;
    bool _conformY = true;
    bool _refreshOnUpdate = false;
    bool _logging = false;
    Engine::Ptr<Engine::RectTransform> _rectTransform;
    Engine::Rect _lastSafeArea;
    Engine::Vector2Int _lastScreenSize;
    // Empty stands for automatic rotation: no orientation the screen reports.
    std::optional<Engine::ScreenOrientation> _lastOrientation;
};

}  // namespace QorFramework
