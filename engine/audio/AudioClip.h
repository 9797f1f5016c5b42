#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace Engine {

// A sound ready to play: decoded into memory (WAV or OGG), so it starts at once on any number of
// sources together, or streamed from its compressed file as it plays (a long OGG tune: the
// music), which takes a few kilobytes instead of ten a second, one at a time.
class AudioClip {
    struct Token {};

public:
    // OGG files longer than this stream; shorter ones, and every WAV, are decoded.
    static constexpr double kStreamFrom = 10.0;

    // Decodes the file; null, with the file and the reason in the log, when it cannot.
    static std::shared_ptr<AudioClip> Load(const std::string& fullPath);
    // Opens the file to stream as it plays; null, logged, when it cannot.
    static std::shared_ptr<AudioClip> Stream(const std::string& fullPath);
    // Streams a long OGG tune, decodes anything else.
    static std::shared_ptr<AudioClip> Open(const std::string& fullPath);

    AudioClip(Token, Mix_Chunk* chunk, std::string name);
    AudioClip(Token, Mix_Music* music, double length, std::string name);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    // The file name without its folder and extension.
    const std::string& name() const { return _name; }
    // Seconds of sound.
    float length() const { return _length; }
    // The decoded sound; null for a streamed clip.
    Mix_Chunk* chunk() const { return _chunk; }
    // The stream; null for a decoded clip.
    Mix_Music* music() const { return _music; }
    bool streamed() const { return _music != nullptr; }

private:
    Mix_Chunk* _chunk = nullptr;
    Mix_Music* _music = nullptr;
    std::string _name;
    float _length;
};

}  // namespace Engine
