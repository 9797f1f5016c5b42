#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <unistd.h>

#include "engine/audio/AudioDevice.h"

namespace {

using Engine::AudioDevice;

// What the process writes to stderr while `act` runs.
template <class Act>
std::string StderrOf(Act act) {
    std::fflush(stderr);
    std::FILE* capture = std::tmpfile();
    const int saved = ::dup(2);
    ::dup2(::fileno(capture), 2);
    act();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::string text;
    std::rewind(capture);
    for (int c; (c = std::fgetc(capture)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(capture);
    return text;
}

// A host without a sound card must not fill the terminal with the sound library's own lines at
// every start; the game says once that it plays silently.
TEST(AudioDevice, OpeningAlsaLeavesTheTerminalQuiet) {
    const std::string printed = StderrOf([] {
        AudioDevice::OpenPlayback("alsa");
        AudioDevice::Close();
    });
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
}

}  // namespace
