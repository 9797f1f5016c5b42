// What the page's tests can see of the running game: every active text and sprite, where it
// stands on the page (CSS pixels from the canvas's top-left), so a browser test finds what to
// click as a player would find it by eye. Read-only, built into browser builds only.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The defaults, an empty screen at the origin and a scale of 1, stand when there is no render
// device; Place then only flips y about zero.
struct Page {
    Engine::Rect screen;  // the game's screen within the output, in device pixels
    float scale = 1;      // device pixels per CSS pixel
    // A screen point (device pixels, y up from the screen's bottom) as CSS pixels from the top.
    void Place(Engine::Vector3 p, std::string& out) const {
        const float x = (p.x + screen.x) / scale;
        // Flips y within the screen first, then adds the letterbox offset, which counts from the
        // output's top. With the screen at (100, 40), 1600 high and a scale of 2, the point (300,
        // 1200) becomes x 200 and y (400 + 40) / 2 = 220.
        const float y = (screen.height - p.y + screen.y) / scale;
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "\"x\":%.1f,\"y\":%.1f", x, y);
        out += buffer;
    }
};

// Holds the last answer after trio_probe returns, since the caller gets a bare pointer into it.
// The next call overwrites it, so the text must be copied before then.
std::string s_answer;

}  // namespace

// JSON: {"texts":[{"text","x","y","alpha"}...],
//        "sprites":[{"object","parent","sprite","x","y","r","g","b","a"}...],
//        "loops":[{"object","paused","time","length"}...]}, the loops being the looping clips sounding
//        (the music).
extern "C" EMSCRIPTEN_KEEPALIVE const char* trio_probe() {
    using namespace Engine;
    // One walk over the scenes fills all three lists, so each grows in its own string and they are
    // joined at the end. Without a runtime they stay empty and the answer is still valid JSON.
    std::string texts, sprites, loops;
    Runtime* runtime = Runtime::TryGet();
    auto* render = runtime ? runtime->GetSubsystem<RenderSystem>() : nullptr;
    RenderDevice* device = render ? render->device() : nullptr;
    Page page;
    if (device) {
        page.screen = device->screenRectInOutput();
        // Place divides by this, so a scale of zero or less is replaced by 1.
        page.scale = device->dpiScale() > 0 ? device->dpiScale() : 1;
    }
    std::vector<Scene*> scenes;
    if (runtime) runtime->GetLoadedScenes(scenes);
    for (Scene* scene : scenes) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            for (Text* text : root->GetComponentsInChildren<Text>()) {
                if (!text->isActiveAndEnabled() || text->text().empty()) continue;
                Canvas* canvas = text->canvas();
                RectTransform* rect = text->rectTransform();
                if (!canvas || !rect) continue;
                Vector3 corners[4];
                rect->GetWorldCorners(corners);
                // The midpoint of two opposite corners is the middle of the rectangle wherever its
                // pivot lies.
                Vector3 centre = (corners[0] + corners[2]) * 0.5f;
                // Only a camera-space canvas with a camera needs projecting; for any other, the
                // world position is used as screen pixels as it stands.
                Camera* camera = canvas->renderMode() == RenderMode::ScreenSpaceCamera ? canvas->worldCamera() : nullptr;
                if (camera) centre = camera->WorldToScreenPoint(centre);
                if (!texts.empty()) texts += ",";
                texts += "{\"text\":" + Quoted(text->text()) + ",";
                page.Place(centre, texts);
                // A faded-out text is still listed, with alpha 0, so a test that cares about
                // visibility must look at this value. It multiplies the group's alpha by the
                // text's own.
                texts += ",\"alpha\":" + std::to_string(text->groupAlpha() * text->color().a) + "}";
            }
            for (AudioSource* source : root->GetComponentsInChildren<AudioSource>()) {
                if (!source->isActiveAndEnabled() || !source->loop() || !source->isPlaying()) continue;
                if (!loops.empty()) loops += ",";
                char buffer[96];
                // Only the numeric tail goes through the fixed buffer; the object's name, which
                // can be of any length, is appended as a string. A source without a clip reports
                // length 0.
                std::snprintf(buffer, sizeof buffer, ",\"paused\":%s,\"time\":%.3f,\"length\":%.3f}",
                              source->isPaused() ? "true" : "false", source->time(),
                              source->clip() ? source->clip()->length() : 0.0);
                loops += "{\"object\":" + Quoted(source->gameObject()->name()) + buffer;
            }
            for (SpriteRenderer* sprite : root->GetComponentsInChildren<SpriteRenderer>()) {
                if (!sprite->isActiveAndEnabled() || !sprite->sprite()) continue;
                GameObject* object = sprite->gameObject();
                // The frontmost camera that draws the sprite's layer.
                Camera* camera = nullptr;
                // The mask has one bit per layer. On equal depths the strict comparison keeps the
                // camera found first: of depths 0, 5 and 5, all drawing the layer, the second is
                // chosen.
                for (Camera* c : Camera::allCameras())
                    if ((c->cullingMask() & (1 << object->layer())) && (!camera || c->depth() > camera->depth()))
                        camera = c;
                // A sprite on a layer that no camera draws has no place on the page and is left
                // out.
                if (!camera) continue;
                Transform* parent = object->transform()->parent();
                // Tests see the art's path when the sprite has art, and otherwise the sprite's own
                // name.
                const std::string& art = sprite->sprite()->art() ? sprite->sprite()->art()->path : sprite->sprite()->name();
                if (!sprites.empty()) sprites += ",";
                sprites += "{\"object\":" + Quoted(object->name()) + ",\"parent\":" +
                           Quoted(parent ? parent->gameObject()->name() : "") + ",\"sprite\":" + Quoted(art) + ",";
                // The point reported is the object's own position, not the middle of the drawn
                // image.
                page.Place(camera->WorldToScreenPoint(object->transform()->position()), sprites);
                const Color c = sprite->color();
                char buffer[96];
                std::snprintf(buffer, sizeof buffer, ",\"r\":%.3f,\"g\":%.3f,\"b\":%.3f,\"a\":%.3f}", c.r, c.g, c.b, c.a);
                sprites += buffer;
            }
        }
    }
    s_answer = "{\"texts\":[" + texts + "],\"sprites\":[" + sprites + "],\"loops\":[" + loops + "]}";
    return s_answer.c_str();
}
