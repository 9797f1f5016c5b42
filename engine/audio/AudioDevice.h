#pragma once

#include <string>

namespace Engine {

// The SDL_mixer output, shared by the audio system (to play) and clip loading (to decode: the
// mixer decodes into its output format). When nothing may or can be heard, the mixer runs on
// SDL's dummy driver, so clips still decode to the same samples and lengths. The format is
// fixed (44.1 kHz, 16-bit, stereo) so clips decoded before a reopen stay valid after it.
class AudioDevice {
public:
    enum class Mode { Closed, DecodeOnly, Playback };

    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;

    // Opens the mixer to be heard, on `driver` (SDL's choice when empty). When that fails it
    // opens for decoding only and returns false.
    static bool OpenPlayback(const std::string& driver = {});
    // Makes sure clips can be decoded; false only when not even the dummy driver opens.
    static bool EnsureDecoder();
    static void Close();
    static Mode mode();
    // Bytes of decoded audio per second of sound.
    static int bytesPerSecond();
    // Why the last open failed, for logs.
    static const std::string& lastError();
};

}  // namespace Engine
