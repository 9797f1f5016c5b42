/*
 * Describes two effects made of UI images, a round burst and a fall of coloured bits, and builds
 * the canvas whose LevelEffects is given both. The builders create the pieces with their size and
 * colour and record in UIBurst or UIConfetti how far, and for the bits when, each one should move;
 * no motion is computed here. Burst() and Confetti() wrap the builders as prefabs, and Build()
 * passes on their addresses together with the clear sound.
 */
#include "content/Level/LevelEffectsTemplate.h"

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "content/Ui/GameUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Factory/FactoryAudio.h"
#include "game/Logic/Level/LevelEffects.h"
#include "game/Logic/UI/UIBurst.h"
#include "game/Logic/UI/UIConfetti.h"

namespace Game {

using namespace Engine;

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr int kSparks = 10;
constexpr int kBits = 44;
// Warm gold and white, so they read over the pale tray and the sky-blue board alike.
constexpr Color kSparkColors[] = {{0.98f, 0.72f, 0.12f, 1}, {1, 0.55f, 0.2f, 1}, {1, 0.88f, 0.4f, 1}};
constexpr Color kBitColors[] = {{0.98f, 0.76f, 0.18f, 1}, {0.26f, 0.52f, 0.96f, 1}, {0.95f, 0.42f, 0.52f, 1},
                                {0.30f, 0.73f, 0.42f, 1}, {0.62f, 0.45f, 0.93f, 1}, {1, 0.6f, 0.25f, 1}};

// One image of an effect, placed on its anchor with no offset. With a sprite name the icon is
// requested at the longer side of the size; with null, as for the confetti bits, no sprite is set
// and only the colour is given. Raycasts are off so that effects drawn over the screen don't
// swallow presses.
Image* Piece(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 size, const char* sprite,
             Color color) {
    RectTransform* rect = GameUi::Rect(parent, name, anchor, {0, 0}, size);
    auto* image = rect->gameObject()->AddComponent<Image>();
    if (sprite) image->sprite(GameUi::IconSprite(sprite, std::max(size.x, size.y)));
    image->color(color);
    image->raycastTarget(false);
    return image;
}

std::unique_ptr<GameObject> BuildBurst() {
    auto root = GameObject::New("ClearBurst", true);
    root->rectTransform()->sizeDelta({0, 0});
    auto* burst = root->AddComponent<UIBurst>();
    burst->duration(0.5f);
    Image* ring = Piece(*root, "Ring", kCentre, {240, 240}, "ring", {0.98f, 0.76f, 0.18f, 1});
    burst->ring(ring, 300);
    // Evenly round, every other spark a little further and larger.
    for (int i = 0; i < kSparks; ++i) {
        // Steps of 36 degrees, begun a quarter step in: spark 0 points at 9 degrees, spark 1 at
        // 45.
        const float angle = 6.2831853f * (static_cast<float>(i) + 0.25f) / kSparks;
        const float reach = i % 2 ? 230.0f : 175.0f;
        const float size = i % 2 ? 64.0f : 48.0f;
        Image* image =
            Piece(*root, "Spark_" + std::to_string(i), kCentre, {size, size}, "spark", kSparkColors[i % 3]);
        // The image is built at the centre and only its travel is stored: spark 1, with a reach of
        // 230 at 45 degrees, gets about (163, 163).
        burst->sparks().push_back(
            {image->rectTransform(), image, {reach * std::cos(angle), reach * std::sin(angle)}, size});
    }
    return root;
}

std::unique_ptr<GameObject> BuildConfetti() {
    auto root = GameObject::New("Confetti", true);
    root->rectTransform()->anchorMin({0, 0});
    root->rectTransform()->anchorMax({1, 1});
    root->rectTransform()->sizeDelta({0, 0});
    auto* confetti = root->AddComponent<UIConfetti>();
    // Right after the last triple's burst, over the win popup as it opens.
    confetti->delay(0.6f);
    confetti->duration(2.4f);
    // The same fall every time: the look is authored, not rolled at each win.
    std::mt19937 rng(25);
    // The values come from one generator in sequence, so adding, removing or reordering a draw
    // changes those after it, in later bits too.
    auto uniform = [&rng](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    for (int i = 0; i < kBits; ++i) {
        const Vector2 size{uniform(18, 26), uniform(30, 42)};
        // Each bit stays inside its own forty-fourth of the width, bit 0 between about 0.002 and
        // 0.020, so the bits cover the whole width without clumping.
        const float across = (static_cast<float>(i) + uniform(0.1f, 0.9f)) / kBits;
        Image* image =
            Piece(*root, "Bit_" + std::to_string(i), {across, 1}, size, nullptr, kBitColors[i % 6]);
        UIConfetti::Bit bit;
        bit.rect = image->rectTransform();
        bit.image = image;
        // Start and length add up to 1 at most (0.3 + 0.7); raising the top of either range would
        // let some bits run past that.
        bit.start = uniform(0, 0.3f);
        bit.length = uniform(0.6f, 0.7f);
        bit.fall = uniform(2100, 2600);
        bit.drift = uniform(-160, 160);
        bit.sway = uniform(20, 60);
        bit.turns = uniform(1.2f, 2.6f);
        bit.phase = uniform(0, 1);
        confetti->bits().push_back(bit);
    }
    return root;
}

}  // namespace

const Prefab& LevelEffectsTemplate::Burst() {
    // Made on the first call and kept until the program ends. It holds the build function, not a
    // built object.
    static const Prefab prefab{"ClearBurst", BuildBurst};
    return prefab;
}

const Prefab& LevelEffectsTemplate::Confetti() {
    static const Prefab prefab{"Confetti", BuildConfetti};
    return prefab;
}

void LevelEffectsTemplate::Build(Scene& scene) {
    auto canvas = GameObject::New("LevelEffects", /*ui=*/true);
    canvas->AddComponent<Canvas>()->sortingOrder(kSortingOrder);
    canvas->AddComponent<CanvasScaler>()->screenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    auto* effects = canvas->AddComponent<LevelEffects>();
    effects->burst(&Burst());
    effects->confetti(&Confetti());
    effects->sfxClear(FactoryAudio::Sound("stoneClear"));
    scene.AddRoot(std::move(canvas));
}

}  // namespace Game
