#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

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
            tight->volume = chunk->volume;
            Mix_FreeChunk(chunk);
            chunk = tight;
        } else {
            SDL_free(exact);
        }
    }
    return std::make_shared<AudioClip>(Token{}, chunk, std::filesystem::path(fullPath).stem().string());
}

AudioClip::AudioClip(Token, Mix_Chunk* chunk, std::string name)
    : _chunk(chunk),
      _name(std::move(name)),
      _length(static_cast<float>(static_cast<double>(chunk->alen) / AudioDevice::bytesPerSecond())) {}

AudioClip::~AudioClip() {
    Mix_FreeChunk(_chunk);
}

}  // namespace Engine
