#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

namespace Engine {

// A sound decoded into memory (WAV or OGG), ready to play on any number of sources at once.
class AudioClip {
    struct Token {};

public:
    // Decodes the file; null, with the file and the reason in the log, when it cannot.
    static std::shared_ptr<AudioClip> Load(const std::string& fullPath);

    AudioClip(Token, Mix_Chunk* chunk, std::string name);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    // The file name without its folder and extension.
    const std::string& name() const { return _name; }
    // Seconds of sound.
    float length() const { return _length; }
    Mix_Chunk* chunk() const { return _chunk; }

private:
    Mix_Chunk* _chunk;
    std::string _name;
    float _length;
};

}  // namespace Engine
