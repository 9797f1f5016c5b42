/*
 * Helpers for tests that check real pixels, log output and files. Frame copies a device's pixels
 * when it is built and hands them out as Rgba values, which Near compares with a tolerance.
 * LogCapture and TempDir each hold something for their own lifetime, the engine's log sink and a
 * folder on disk, and give it up in their destructors.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace RenderTest {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// Lets a failed check print the colour as numbers.
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// The device's last presented frame, read at screen points (origin bottom-left).
class Frame {
public:
    // A failed read leaves `ok` false, so test that before calling At().
    explicit Frame(Engine::RenderDevice& device) { ok = device.ReadPixels(pixels, width, height); }

    // Rows are stored from the top down, so y is turned over: with height 160, y 0 reads row 159.
    // The point must lie inside the frame, as there is no range check.
    Rgba At(int x, int yFromBottom) const {
        int row = height - 1 - yFromBottom;
        const uint8_t* p = &pixels[(static_cast<size_t>(row) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    int Count(bool (*match)(Rgba)) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) n += match(At(x, y)) ? 1 : 0;
        return n;
    }

    bool ok = false;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

// The tolerance is inclusive and applies to each channel by itself: at 3, 128 matches 131 but not
// 132.
inline ::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance = 3) {
    auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
        close(actual.a, expected.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "colour " << actual << " is not within " << tolerance << " of " << expected;
}

// Collects what the engine logs while it lives.
class LogCapture {
public:
    LogCapture() {
        // The sink captures `this`, which is why the class can't be copied. Nested captures must
        // end in the reverse order of their start to restore the right sink.
        _previous = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view message) {
            entries.emplace_back(level, message);
        });
    }
    ~LogCapture() { Engine::Log::SetSink(std::move(_previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (auto& [level, message] : entries)
            if (level == Engine::LogLevel::Error) out.push_back(message);
        return out;
    }

    std::vector<std::pair<Engine::LogLevel, std::string>> entries;

private:
    Engine::Log::Sink _previous;
};

// A fresh folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "triotiles-render-XXXXXX").string();
        // mkdtemp fills in the X's within `pattern` itself; on failure `path` stays empty and the
        // destructor removes nothing.
        if (char* made = mkdtemp(pattern.data())) path = made;
    }
    ~TempDir() {
        // Taking the error code keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (path / name).string(); }

    std::filesystem::path path;
};

}  // namespace RenderTest
