/*
 * Builds a running engine from a set of options and tears it down again. Create applies the
 * process-wide settings first, then makes the render device, the clock and the runtime, and last
 * adds the subsystems. The device pointer is handed to the event pump and the render system but
 * stays owned by the host.
 */
#include "engine/host/EngineHost.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prng.h"
#include "engine/platform/Random.h"
#include "engine/platform/SecureRandom.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/WebRequestSystem.h"
#include "engine/render/HeadlessDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureLoader.h"
#include "engine/render/WindowDevice.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"

namespace Engine {

// The runtime owns subsystems that hold the raw device pointer, so it has to go before the device
// does.
EngineHost::~EngineHost() {
    _runtime.reset();
    _device.reset();
}

std::unique_ptr<EngineHost> EngineHost::Create(const Options& options, std::string& error) {
    Application::isHeadless(options.headless);
    if (!options.dataDir.empty()) Application::persistentDataPath(options.dataDir);
    if (!options.assetsDir.empty()) Application::dataPath(options.assetsDir);
    if (options.seed) {
        Random::InitState(*options.seed);
        // A seeded run is a reproducible run: the strong byte source follows the seed too.
        auto stream = std::make_shared<Prng>(*options.seed);
        // The lambda shares ownership of the generator, so copies of it continue one sequence and
        // it outlives this call. Each byte takes one draw: 16 bytes asked for at once or as two
        // lots of 8 come out the same.
        SecureRandom::SetSource([stream](uint8_t* out, size_t count) {
            for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>((*stream)() >> 56);
        });
    }

    std::unique_ptr<EngineHost> host(new EngineHost());
    if (options.withDevice) {
        if (options.headless) {
            // Each side falls back on its own: 800 x 0 gives 800 by the default height.
            int w = options.size.x > 0 ? options.size.x : HeadlessDevice::kDefaultWidth;
            int h = options.size.y > 0 ? options.size.y : HeadlessDevice::kDefaultHeight;
            host->_device = HeadlessDevice::Create(w, h);
        } else {
            WindowDevice::Options wo;
            wo.renderer = options.renderer;
            if (options.rememberWindow && !Application::persistentDataPath().empty())
                wo.placementFile = Application::persistentDataPath() + "/window.json";
            if (options.size.x > 0) {
                wo.width = options.size.x;
                wo.height = options.size.y;
            }
            host->_device = WindowDevice::Create(wo);
        }
        // Leaving here destroys a host that has no runtime yet, but the settings and random
        // sources set above stay in place.
        if (!host->_device) {
            error = options.headless ? "could not make the headless renderer" : "could not open the game window";
            return nullptr;
        }
        // The loader is looked up on each call rather than captured, so sprites asked for while
        // none is current come back null.
        Resources::SetSpriteLoader([](const std::string& path, float ppu, Vector2 pivot, int w, int h) {
            TextureLoader* loader = TextureLoader::current();
            return loader ? loader->LoadSprite(path, ppu, pivot, w, h) : nullptr;
        });
    }

    std::unique_ptr<Clock> clock;
    // Tests whether a value was given, not its size, so a step of 0 still selects the manual
    // clock.
    if (options.fixedDt)
        clock = std::make_unique<ManualClock>(*options.fixedDt);
    else
        clock = std::make_unique<RealClock>();
    host->_runtime = std::make_unique<Runtime>(std::move(clock));
    AddStandardSubsystems(*host->_runtime, host->_device.get(), options.headless, options.input);
    return host;
}

void EngineHost::AddStandardSubsystems(Runtime& runtime, RenderDevice* device, bool headless,
                                       std::optional<InputScript> input) {
    // Script first so its events land in the same frame's Input.
    if (input)
        runtime.AddSubsystem<InputScriptPlayer>(std::move(*input), [] { return Screen::size(); });
    // The cast gives null for a missing device or one that isn't SDL-based, and then no pump is
    // added. It precedes the input system because subsystems run in the order added.
    if (auto* sdl = dynamic_cast<SdlRenderDevice*>(device)) runtime.AddSubsystem<SdlEventPump>(sdl);
    runtime.AddSubsystem<InputSystem>();
    runtime.AddSubsystem<EventSystem>();
    runtime.AddSubsystem<WebRequestSystem>();
    runtime.AddSubsystem<TweenManager>();
    runtime.AddSubsystem<AudioSystem>(headless ? AudioSystem::Backend::Silent : AudioSystem::Backend::Mixer);
    // Layout before drawing: the UI system's Render runs ahead of the render system's.
    runtime.AddSubsystem<UISystem>();
    runtime.AddSubsystem<RenderSystem>(device);
}

}  // namespace Engine
