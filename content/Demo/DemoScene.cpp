/*
 * Assembles a showcase scene in code: a camera, a row of tilted stones, a canvas tied to that
 * camera and an overlay canvas with a working button. The small helpers create one kind of UI
 * element each and return the component, so Build can adjust it further. Finished trees are moved
 * into the scene, which is why pointers needed later are taken beforehand. DemoClicker supplies
 * the interaction, linking the button to the lamp and the label.
 */
#include "content/Demo/DemoScene.h"

#include <string>

#include "content/Ui/ContentUi.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Game {

using namespace Engine;

namespace {

const Color kBackground{0.93f, 0.95f, 0.98f};
const Color kAccent{0.26f, 0.52f, 0.96f};
const Color kLampOff{0.9f, 0.2f, 0.2f};
const Color kLampOn{0.2f, 0.75f, 0.3f};

// Counts the button's clicks and shows them: the lamp turns green and the label counts.
class DemoClicker : public Behaviour {
public:
    // Build sets these after adding the component. The button has to be set before Awake runs,
    // because the click handler is subscribed nowhere else.
    Ptr<Button> button;
    Ptr<Image> lamp;
    Ptr<Text> label;

protected:
    void Awake() override {
        if (button) button->onClick.Add(this, &DemoClicker::Button_OnClick);
    }
    void OnDestroy() override {
        // Removes the same object and method pair that Awake added, so the button cannot call a
        // clicker that is gone.
        if (button) button->onClick.Remove(this, &DemoClicker::Button_OnClick);
    }

private:
    void Button_OnClick() {
        ++_clicks;
        // Nothing sets the lamp back, so it stays green after the first click while the count goes
        // on rising.
        if (lamp) lamp->color(kLampOn);
        if (label) label->text("Clicks: " + std::to_string(_clicks));
    }

    int _clicks = 0;
};

Image* AddImage(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                const std::string& sprite, Color color = Color::white()) {
    RectTransform* rect = ContentUi::Rect(parent, name, anchor, position, size);
    auto* image = rect->gameObject()->AddComponent<Image>();
    // A sprite is loaded only when a name is given; otherwise the image keeps just its colour.
    if (!sprite.empty()) image->sprite(Resources::LoadSprite(sprite, 100, {0.5f, 0.5f}, 256, 256));
    image->color(color);
    return image;
}

Image* AddPanel(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                Color color) {
    Image* image = AddImage(parent, name, anchor, position, size, "", color);
    image->sprite(ContentUi::PanelSprite());
    // Slicing stretches the middle of the sprite and keeps its corners, so one shared panel sprite
    // suits both the 1000 by 160 bar and the 160 by 160 lamp.
    image->type(Image::Type::Sliced);
    return image;
}

Text* AddText(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
              const std::string& value, int fontSize, Color color) {
    RectTransform* rect = ContentUi::Rect(parent, name, anchor, position, size);
    auto* text = rect->gameObject()->AddComponent<Text>();
    text->text(value);
    text->fontSize(fontSize);
    text->color(color);
    text->alignment(TextAnchor::MiddleCenter);
    // The text must not catch presses: the button's label covers most of the button and would
    // otherwise be hit in its place.
    text->raycastTarget(false);
    return text;
}

std::unique_ptr<GameObject> MakeCanvas(const std::string& name, RenderMode mode, Camera* camera) {
    auto go = GameObject::New(name, /*ui=*/true);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode(mode);
    // The camera may be null, as it is for the overlay, which is drawn without one.
    if (camera) canvas->worldCamera(camera);
    go->AddComponent<CanvasScaler>()->matchWidthOrHeight(0.5f);
    return go;
}

}  // namespace

void DemoScene::Build(Scene& scene) {
    auto cameraGo = ContentUi::MainCamera(5, kBackground);
    // The pointer is taken before the object moves into the scene. It stays usable afterwards
    // because the move hands over ownership and leaves the object where it is; the camera canvas
    // needs it.
    Camera* cameraPtr = cameraGo->GetComponent<Camera>();
    scene.AddRoot(std::move(cameraGo));

    // A row of stones with icons, in world space.
    const char* icons[] = {"sprites/tilesets/fruit/00_apple", "sprites/tilesets/fruit/02_banana",
                           "sprites/tilesets/animals/00_fox", "sprites/tilesets/sweets/00_doughnut",
                           "sprites/tilesets/fruit/05_cherries"};
    auto board = GameObject::New("Board");
    for (int i = 0; i < 5; ++i) {
        auto stone = GameObject::New("Stone_" + std::to_string(i));
        // The row is centred on x = 0: the five stones stand at -2.2, -1.1, 0, 1.1 and 2.2.
        stone->transform()->localPosition({-2.2f + i * 1.1f, 1.5f, 0});
        // The tilt fans out from the middle stone: -12, -6, 0, 6 and 12 degrees.
        stone->transform()->localEulerAngles({0, 0, (i - 2) * 6.0f});
        auto* face = stone->AddComponent<SpriteRenderer>();
        // 128 pixels at 128 pixels per unit make a stone one unit wide, which leaves a gap of 0.1
        // at the 1.1 spacing when it is not tilted.
        face->sprite(Resources::LoadSprite("sprites/stone", 128, {0.5f, 0.5f}, 128, 128));
        auto icon = GameObject::New("Icon");
        icon->transform()->localScale({0.7f, 0.7f, 1});
        auto* iconRenderer = icon->AddComponent<SpriteRenderer>();
        iconRenderer->sprite(Resources::LoadSprite(icons[i], 128, {0.5f, 0.5f}, 128, 128));
        // The icon has the same position as the face, so depth cannot separate them; the sorting
        // order puts it on top.
        iconRenderer->sortingOrder(1);
        stone->transform()->AddChild(std::move(icon));
        board->transform()->AddChild(std::move(stone));
    }
    scene.AddRoot(std::move(board));

    // A camera canvas: shares the world's space, drawn with the sprites.
    auto world = MakeCanvas("CameraCanvas", RenderMode::ScreenSpaceCamera, cameraPtr);
    AddPanel(*world, "Dial", {0.5f, 0.5f}, {0, -260}, {300, 300}, kAccent);
    Image* ring = AddImage(*world, "Ring", {0.5f, 0.5f}, {0, -260}, {240, 240}, "", Color{1, 0.8f, 0.2f});
    ring->type(Image::Type::Filled);
    ring->fillMethod(Image::FillMethod::Radial360);
    // Three quarters of the circle, 270 degrees, is drawn, which makes the radial fill easy to
    // see.
    ring->fillAmount(0.75f);
    AddText(*world, "Caption", {0.5f, 0.5f}, {0, -460}, {800, 80}, "Camera canvas", 48, Color{0.2f, 0.25f, 0.35f});
    scene.AddRoot(std::move(world));

    // The overlay: every kind of image, text and the button.
    auto overlay = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay, nullptr);
    overlay->GetComponent<Canvas>()->sortingOrder(10);
    AddPanel(*overlay, "TopBar", {0.5f, 1}, {0, -110}, {1000, 160}, Color::white());
    AddText(*overlay, "Title", {0.5f, 1}, {0, -110}, {900, 120}, "Trio Tiles", 72, Color{0.2f, 0.25f, 0.35f});
    AddImage(*overlay, "Coin", {0, 1}, {130, -110}, {110, 110}, "sprites/ui/coin")->preserveAspect(true);

    Image* progressBack = AddImage(*overlay, "ProgressBack", {0.5f, 1}, {0, -300}, {800, 60}, "", Color{0.8f, 0.84f, 0.9f});
    progressBack->raycastTarget(false);
    Image* progress = AddImage(*overlay, "Progress", {0.5f, 1}, {0, -300}, {800, 60}, "", kAccent);
    progress->type(Image::Type::Filled);
    progress->fillMethod(Image::FillMethod::Horizontal);
    // Bar and background have the same rectangle, so 0.65 of 800 fills 520 units and the
    // background shows in the remaining 280.
    progress->fillAmount(0.65f);
    Image* column = AddImage(*overlay, "Column", {1, 0.5f}, {-90, 0}, {60, 400}, "", Color{0.95f, 0.6f, 0.2f});
    column->type(Image::Type::Filled);
    column->fillMethod(Image::FillMethod::Vertical);
    // The vertical fill covers 0.4 of 400, or 160 units of the column's height.
    column->fillAmount(0.4f);

    Image* lamp = AddPanel(*overlay, "Lamp", {0.5f, 0}, {-300, 260}, {160, 160}, kLampOff);
    lamp->raycastTarget(false);
    Image* buttonImage = AddPanel(*overlay, "Button", {0.5f, 0}, {120, 260}, {520, 160}, kAccent);
    auto* button = buttonImage->gameObject()->AddComponent<Button>();
    // The button uses the image on its own object as its graphic, so its visual states act on the
    // panel the player sees.
    button->targetGraphic(buttonImage);
    Text* label = AddText(*buttonImage->gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {500, 140}, "Tap me", 56,
                          Color::white());

    // The clicker lives on the overlay root, and its three references are filled before the
    // overlay joins the scene in the last step.
    auto* clicker = overlay->AddComponent<DemoClicker>();
    clicker->button = button;
    clicker->lamp = lamp;
    clicker->label = label;
    scene.AddRoot(std::move(overlay));
}

}  // namespace Game
