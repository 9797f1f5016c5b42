/*
 * Makes audio clips from files, either decoded whole into a Mix_Chunk or opened as Mix_Music that
 * is read while it plays. Open() chooses between the two by extension and length, while Load() and
 * Stream() each force one way. All of them need AudioDevice's decoder first, and a failure is
 * logged and gives null. The finished clip owns its SDL_mixer handle and frees it in the
 * destructor.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cctype>
#include <filesystem>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& fullPath) {
    if (!AudioDevice::EnsureDecoder()) {
        Log::Error("AudioClip: cannot load " + fullPath + ": no audio decoder (" + AudioDevice::lastError() +
                   ")");
        return nullptr;
    }
    SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb");
    if (!file) {
        Log::Error("AudioClip: cannot open " + fullPath + ": " + SDL_GetError());
        return nullptr;
    }
    // The 1 makes SDL_mixer close the file, also when decoding fails, so no path here closes it.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
    if (!chunk) {
        Log::Error("AudioClip: cannot decode " + fullPath + ": " + Mix_GetError());
        return nullptr;
    }
    // The decoder converts to the device's format in a buffer sized for its widest step, which for
    // a long mono tune is four times the sound; keep only the sound.
    if (auto* exact = static_cast<Uint8*>(SDL_malloc(chunk->alen ? chunk->alen : 1))) {
        SDL_memcpy(exact, chunk->abuf, chunk->alen);
        if (Mix_Chunk* tight = Mix_QuickLoad_RAW(exact, chunk->alen)) {
            tight->allocated = 1;  // Mix_FreeChunk frees the samples too
            // Mix_QuickLoad_RAW starts at full volume, so the decoded chunk's volume is carried
            // over.
            tight->volume = chunk->volume;
            Mix_FreeChunk(chunk);
            chunk = tight;
        } else {
            SDL_free(exact);
        }
    }
    return std::make_shared<AudioClip>(Token{}, chunk, std::filesystem::path(fullPath).stem().string());
}

std::shared_ptr<AudioClip> AudioClip::Stream(const std::string& fullPath) {
    if (!AudioDevice::EnsureDecoder()) {
        Log::Error("AudioClip: cannot open " + fullPath + ": no audio decoder (" + AudioDevice::lastError() + ")");
        return nullptr;
    }
    if (!std::filesystem::is_regular_file(fullPath)) {
        Log::Error("AudioClip: cannot open " + fullPath + ": no such file");
        return nullptr;
    }
    Mix_Music* music = Mix_LoadMUS(fullPath.c_str());
    if (!music) {
        Log::Error("AudioClip: cannot decode " + fullPath + ": " + Mix_GetError());
        return nullptr;
    }
    const double length = Mix_MusicDuration(music);
    // Mix_MusicDuration gives a negative number on failure, and this form of the test catches NaN
    // too. No clip owns the music yet, so it is freed by hand.
    if (!(length > 0)) {
        Log::Error("AudioClip: cannot decode " + fullPath + ": it has no length");
        Mix_FreeMusic(music);
        return nullptr;
    }
    return std::make_shared<AudioClip>(Token{}, music, length, std::filesystem::path(fullPath).stem().string());
}

std::shared_ptr<AudioClip> AudioClip::Open(const std::string& fullPath) {
    std::string extension = std::filesystem::path(fullPath).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".ogg" && AudioDevice::EnsureDecoder()) {
        // Opening a stream reads only the file's headers, which give its length.
        if (Mix_Music* probe = Mix_LoadMUS(fullPath.c_str())) {
            const double length = Mix_MusicDuration(probe);
            // A long tune keeps the probe as its stream, so the file is not opened twice. A
            // shorter one is freed and decoded whole below, and a file that fails to open also
            // goes to Load(), which logs the reason.
            if (length >= kStreamFrom)
                return std::make_shared<AudioClip>(Token{}, probe, length,
                                                   std::filesystem::path(fullPath).stem().string());
            Mix_FreeMusic(probe);
        }
    }
    return Load(fullPath);
}

AudioClip::AudioClip(Token, Mix_Music* music, double length, std::string name)
    : _music(music), _name(std::move(name)), _length(static_cast<float>(length)) {}

// The samples are already in the device's format, so bytes divided by bytes per second give
// seconds: at 44100 Hz, 16-bit stereo, 88200 bytes / 176400 = 0.5. The decoder must therefore be
// open before a clip is built.
AudioClip::AudioClip(Token, Mix_Chunk* chunk, std::string name)
    : _chunk(chunk),
      _name(std::move(name)),
      _length(static_cast<float>(static_cast<double>(chunk->alen) / AudioDevice::bytesPerSecond())) {}

// Which handle is set depends on the constructor used, so each is tested before it is freed.
AudioClip::~AudioClip() {
    if (_chunk) Mix_FreeChunk(_chunk);
    if (_music) Mix_FreeMusic(_music);
}

}  // namespace Engine
