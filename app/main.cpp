// triotiles: the game, in a window or headless.
#include <time.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/AppOptions.h"
#include "content/Ads/AdsBackEnd.h"
#include "content/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/host/EngineHost.h"
#include "engine/host/MainLoop.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowDevice.h"
#include "framework/Runtime/Data/QorDataLock.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "game/Logic/Game/GameAssetCheck.h"

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A start refused before the game's window opens: on stderr, and in a window unless headless.
int CannotStart(const App::AppOptions& options, const std::string& why) {
    std::fprintf(stderr, "triotiles: cannot start: %s\n", why.c_str());
    if (options.headless) return 1;
    std::string sentence = why;
    if (!sentence.empty())
        sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    Engine::Application::Alert("Trio Tiles cannot start.\n\n" + sentence + ".");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Texels (an atlas page, a screen's art, a text run) come and go over a session; a fixed
    // threshold keeps them in mappings of their own, which go back to the system when freed,
    // instead of the heap that glibc raises the threshold to after the first such free.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    std::string error;
    auto options = App::AppOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "triotiles: %s\n%s", error.c_str(), App::AppOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(App::AppOptions::Usage(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("Trio Tiles %s\n", Engine::Application::version().c_str());
        return 0;
    }

    if (options->verbose) QorFramework::QorDebug::verbose(true);

    Engine::EngineHost::Options hostOptions;
    hostOptions.headless = options->headless;
    hostOptions.size = {options->width, options->height};
    hostOptions.fixedDt = options->fixedDt;
    hostOptions.seed = options->seed;
    hostOptions.dataDir = options->dataDir;
    hostOptions.assetsDir = options->assetsDir;
    hostOptions.rememberWindow = true;
    if (options->renderer == "software") hostOptions.renderer = Engine::WindowDevice::Renderer::Software;
    if (options->renderer == "accelerated")
        hostOptions.renderer = Engine::WindowDevice::Renderer::Accelerated;
    if (!options->inputScript.empty()) {
        hostOptions.input = Engine::InputScript::Load(options->inputScript, error);
        if (!hostOptions.input) {
            std::fprintf(stderr, "triotiles: %s\n", error.c_str());
            return 2;
        }
    }
    // Without --data-dir the saves go to the player's own folder; without one there is no safe place.
    if (options->dataDir.empty()) {
        const std::string folder = Engine::Application::PerUserDataPath(error);
        if (folder.empty())
            return CannotStart(*options, error + "; name a folder of your own with --data-dir DIR");
        Engine::Application::persistentDataPath(folder);
    }
    // Two copies on one data folder would each save over the other's progress: the second one
    // stops before it opens a window. A folder that cannot be locked at all (read-only, say)
    // is left to the saves, which report their own failures.
    if (!options->dataDir.empty()) {
        // Saves under a file would fail one by one while the game played on: stop here instead.
        std::error_code ec;
        if (std::filesystem::exists(options->dataDir, ec) &&
            !std::filesystem::is_directory(options->dataDir, ec))
            return CannotStart(*options, "--data-dir '" + options->dataDir + "' is not a folder");
        std::filesystem::create_directories(options->dataDir, ec);
        if (ec)
            return CannotStart(*options,
                               "cannot make the data folder '" + options->dataDir + "': " + ec.message());
        Engine::Application::persistentDataPath(options->dataDir);
    }
    QorFramework::QorDataLock::Result locked;
    auto lock = QorFramework::QorDataLock::Acquire(Engine::Application::persistentDataPath(), locked, error);
    if (locked == QorFramework::QorDataLock::Result::Held)
        return CannotStart(*options, error + "; close it first, or give this one another --data-dir");
    if (!lock) Engine::Log::Warning("triotiles: " + error + "; not guarding against a second copy");

    auto host = Engine::EngineHost::Create(hostOptions, error);
    if (!host) {
        std::fprintf(stderr, "triotiles: %s\n", error.c_str());
        return 1;
    }

    if (auto* window = dynamic_cast<Engine::WindowDevice*>(host->device())) {
        // A window reads its frames back only when asked, since that costs every frame.
        if (!options->screenshots.empty()) window->keepFrameCopy(true);
        window->SetIcon(Engine::Application::dataPath() + "/sprites/ui/app_icon.svg");
    }

    Engine::Runtime& runtime = host->runtime();
    runtime.targetFrameRate(60);
    runtime.vSyncCount(1);
    Game::RegisterScenes(runtime);
    int scene = options->scene.value_or(Game::kSceneGame);
    if (!runtime.HasScene(scene)) {
        std::fprintf(stderr, "triotiles: there is no scene with build index %d\n", scene);
        return 2;
    }
    // A broken configuration file stops the game here, named, rather than somewhere later.
    std::vector<std::string> problems =
        Game::GameAssetCheck::Run(Game::GameAssetCheck::Templates::Registered);
    if (!problems.empty()) {
        for (const std::string& problem : problems)
            std::fprintf(stderr, "triotiles: cannot start: %s\n", problem.c_str());
        return 1;
    }
    Game::AdsBackEnd::Install(options->ads);
    runtime.LoadScene(scene);

    int frames = 0;
    bool shotFailed = false;
    // For the measuring script: the wall-clock moment the first frame was drawn.
    bool reportFirstFrame = std::getenv("TRIOTILES_REPORT_FIRST_FRAME") != nullptr;
    // And each drawn frame: its wall-clock moment and the main thread's CPU since the last one.
    const bool reportFrames = std::getenv("TRIOTILES_REPORT_FRAMES") != nullptr;
    auto* renderSystem = runtime.GetSubsystem<Engine::RenderSystem>();
    // Also for it: every frame drawn whole, to set against drawing only what changed.
    if (std::getenv("TRIOTILES_WHOLE_REDRAW") != nullptr)
        if (auto* sdl = dynamic_cast<Engine::SdlRenderDevice*>(host->device())) sdl->regionRedraw(false);
    long drawn = renderSystem ? renderSystem->framesDrawn() : 0;
    double cpuBefore = ThreadCpuSeconds();
    auto keepGoing = [&] {
        if (options->frames && frames >= *options->frames) return false;
        if (options->seconds && Engine::Time::unscaledTimeAsDouble() >= *options->seconds - 1e-9)
            return false;
        return true;
    };
    auto frame = [&] {
        if (runtime.quitRequested() || !keepGoing()) return false;
        // A frame to be saved is drawn even when nothing in it changed.
        for (const auto& shot : options->screenshots)
            if (shot.frame == frames + 1) Engine::Runtime::MarkDirty();
        runtime.Step();
        ++frames;
        if (reportFirstFrame) {
            reportFirstFrame = false;
            auto now = std::chrono::system_clock::now().time_since_epoch();
            std::fprintf(stderr, "first frame drawn at %.6f\n", std::chrono::duration<double>(now).count());
        }
        if (reportFrames && renderSystem && renderSystem->framesDrawn() != drawn) {
            drawn = renderSystem->framesDrawn();
            const double cpu = ThreadCpuSeconds();
            auto now = std::chrono::system_clock::now().time_since_epoch();
            std::fprintf(stderr, "frame drawn at %.6f cpu %.3f ms\n",
                         std::chrono::duration<double>(now).count(), 1000 * (cpu - cpuBefore));
            cpuBefore = cpu;
        }
        for (const auto& shot : options->screenshots) {
            if (shot.frame != frames) continue;
            if (!host->device() || !host->device()->SavePNG(shot.path)) {
                Engine::Log::Error("could not save the screenshot of frame " + std::to_string(frames) +
                                   " to " + shot.path);
                shotFailed = true;
            }
        }
        return true;
    };
    auto finish = [&] {
        runtime.DeliverQuit();
        // A run that ends early (a quit, --seconds) must not pass over a frame it was asked for.
        for (const auto& shot : options->screenshots) {
            if (shot.frame <= frames) continue;
            Engine::Log::Error("the screenshot of frame " + std::to_string(shot.frame) +
                               " was not taken: the run ended at frame " + std::to_string(frames));
            shotFailed = true;
        }
    };
    Engine::MainLoop::Run(runtime, frame, finish);
    return shotFailed ? 1 : 0;
}
