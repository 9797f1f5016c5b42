/*
 * Turns the screen's safe area from pixels into anchor fractions. OnEnable refreshes once, and
 * Update does so again only while refreshOnUpdate is set. Refresh returns early while the area,
 * screen size and orientation all equal the remembered ones; otherwise it stores them and hands
 * the area to ApplySafeArea.
 */
#include "framework/Runtime/Ultilities/UI/UISafeArea.h"

#include <string>

#include "framework/Runtime/Diagnostics/QorDebug.h"

namespace QorFramework {

void UISafeArea::OnEnable() {
    Refresh();
}

void UISafeArea::Update() {
    if (_refreshOnUpdate) Refresh();
}

Engine::RectTransform* UISafeArea::rectTransform() {
    if (Engine::RectTransform* rt = _rectTransform.get()) return rt;
    _rectTransform = gameObject()->rectTransform();
    return _rectTransform.get();
}

void UISafeArea::Refresh() {
    const Engine::Rect area = Engine::Screen::safeArea();
    const Engine::Vector2Int size = Engine::Screen::size();
    const Engine::ScreenOrientation orientation = Engine::Screen::orientation();
    if (area == _lastSafeArea && size == _lastScreenSize && _lastOrientation == orientation) return;
    // Has to be stored before ApplySafeArea runs, which takes the screen size from this field.
    _lastScreenSize = size;
    _lastOrientation = orientation;
    ApplySafeArea(area);
}

void UISafeArea::ApplySafeArea(Engine::Rect area) {
    _lastSafeArea = area;
    const float screenWidth = static_cast<float>(_lastScreenSize.x);
    const float screenHeight = static_cast<float>(_lastScreenSize.y);
    // An axis that does not conform spans the whole screen, so its anchors become 0 and 1.
    if (!_conformX) {
        area.x = 0;
        area.width = screenWidth;
    }
    if (!_conformY) {
        area.y = 0;
        area.height = screenHeight;
    }
    // Keeps the divisions below from dividing by zero.
    if (screenWidth <= 0 || screenHeight <= 0) return;
    Engine::RectTransform* rt = rectTransform();
    if (!rt) {
        QOR_LOG_WARNING("UISafeArea", "'" + gameObject()->name() + "' has no UI rectangle");
        return;
    }
    // On a 1000 x 2000 screen, an area at y 100 with height 1800 gives vertical anchors of 0.05
    // and 0.95.
    const Engine::Vector2 anchorMin{area.x / screenWidth, area.y / screenHeight};
    const Engine::Vector2 anchorMax{(area.x + area.width) / screenWidth,
                                    (area.y + area.height) / screenHeight};
    // Written as "not at least zero" so a NaN fails it too.
    if (!(anchorMin.x >= 0) || !(anchorMin.y >= 0) || !(anchorMax.x >= 0) || !(anchorMax.y >= 0)) return;
    rt->anchorMin(anchorMin);
    rt->anchorMax(anchorMax);
    if (_logging)
        QOR_LOG("UISafeArea", "'" + gameObject()->name() + "' fits the safe area x " +
                                  std::to_string(area.x) + " y " + std::to_string(area.y) + " w " +
                                  std::to_string(area.width) + " h " + std::to_string(area.height) + " on " +
                                  std::to_string(_lastScreenSize.x) + " x " +
                                  std::to_string(_lastScreenSize.y));
}

}  // namespace QorFramework
