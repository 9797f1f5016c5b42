#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/math/Vector2Int.h"
#include "engine/render/WindowDevice.h"
#include "engine/testing/InputScript.h"

namespace Engine {

class RenderDevice;

// Puts a whole engine together: the runtime with its clock, the render device (window or
// headless), and the subsystems in frame order. The app runs one; scenario tests may too.
class EngineHost {
public:
    struct Options {
        bool headless = false;
        Vector2Int size;                 // 0 x 0: the back end's default
        std::optional<double> fixedDt;   // a manual clock stepping this much per frame
        std::optional<uint32_t> seed;
        std::string dataDir;
        std::string assetsDir;
        std::optional<InputScript> input;
        bool withDevice = true;          // false: no drawing at all (logic-only runs)
        WindowDevice::Renderer renderer = WindowDevice::Renderer::Auto;  // the window's
        bool rememberWindow = false;     // the window's place kept in the data folder (window.json)
    };

    // Null, with the reason in `error`, when the device cannot be made.
    static std::unique_ptr<EngineHost> Create(const Options& options, std::string& error);
    ~EngineHost();

    Runtime& runtime() { return *_runtime; }
    RenderDevice* device() { return _device.get(); }

    // The subsystems every engine runs, in frame order, on an existing runtime.
    static void AddStandardSubsystems(Runtime& runtime, RenderDevice* device, bool headless,
                                      std::optional<InputScript> input = std::nullopt);

private:
    EngineHost() = default;

    std::unique_ptr<RenderDevice> _device;  // outlives the runtime, whose render system draws on it
    std::unique_ptr<Runtime> _runtime;
};

}  // namespace Engine
