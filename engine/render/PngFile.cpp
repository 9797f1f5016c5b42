/*
 * Encodes a surface to PNG in memory and then writes the bytes to disk with plain POSIX calls.
 * MemoryWriter wraps a Sink in an SDL stream, SDL_image writes through it, and Save takes the
 * finished bytes from the Sink. The target is opened only once encoding has succeeded, so a failed
 * encode leaves an existing file as it was. Each false return from Save comes with a message in
 * error.
 */
#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace Engine {

namespace {

// An SDL stream that writes into a byte vector.
struct Sink {
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
};

Sink& SinkOf(SDL_RWops* rw) {
    return *static_cast<Sink*>(rw->hidden.unknown.data1);
}

// The stream only points at the sink, so the sink must outlive it.
SDL_RWops* MemoryWriter(Sink& sink) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->hidden.unknown.data1 = &sink;
    rw->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(SinkOf(self).bytes.size()); };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        Sink& sink = SinkOf(self);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink.at)
                                                    : static_cast<Sint64>(sink.bytes.size());
        if (base + offset < 0) return -1;
        sink.at = static_cast<std::size_t>(base + offset);
        return static_cast<Sint64>(sink.at);
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        Sink& sink = SinkOf(self);
        const size_t bytes = size * count;
        // Grows only when the write passes the end: at position 4 with 10 bytes held, writing 4
        // replaces bytes 4 to 7 and the size stays 10. After a seek past the end, resize fills the
        // gap with zeros.
        if (sink.bytes.size() < sink.at + bytes) sink.bytes.resize(sink.at + bytes);
        if (bytes) std::memcpy(sink.bytes.data() + sink.at, data, bytes);
        sink.at += bytes;
        return count;
    };
    // Frees the stream alone; the bytes stay in the sink for Save to read.
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

std::string Describe(const std::string& path, const char* what, int error) {
    return path + ": " + what + ": " + std::generic_category().message(error);
}

}  // namespace

bool PngFile::Save(SDL_Surface* surface, const std::string& path, std::string& error) {
    Sink sink;
    SDL_RWops* rw = MemoryWriter(sink);
    if (!rw) {
        error = path + ": " + SDL_GetError();
        return false;
    }
    const bool encoded = IMG_SavePNG_RW(surface, rw, /*freedst=*/1) == 0;
    const std::vector<std::uint8_t>& png = sink.bytes;
    if (!encoded || png.empty()) {
        error = path + ": cannot encode the PNG: " + IMG_GetError();
        return false;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Describe(path, "cannot create", errno);
        return false;
    }
    std::size_t done = 0;
    while (done < png.size()) {
        const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes written counts as a failure too, or the loop could spin forever; errno is not
        // set for it, so EIO is reported.
        if (n <= 0) {
            error = Describe(path, "cannot write", n < 0 ? errno : EIO);
            ::close(fd);
            return false;
        }
        // A write may take fewer bytes than asked, so the next one starts where it stopped.
        done += static_cast<std::size_t>(n);
    }
    // Closing can report a write error that the file system deferred.
    if (::close(fd) != 0) {
        error = Describe(path, "cannot close", errno);
        return false;
    }
    return true;
}

}  // namespace Engine
