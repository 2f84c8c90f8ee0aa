/*
 * Reads the renderer's pixels into an RGB24 surface, encodes that as PNG into a byte vector, then
 * writes the vector to disk. The encoder reaches the vector through a custom SDL_RWops whose
 * callbacks append to it. Each stage runs only if the one before it succeeded, and a failure is
 * reported through `error`.
 */
#include "Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace {

// An SDL_RWops that collects what is written into a growing buffer, so the PNG is whole in memory
// before a byte of it reaches the disk.
struct MemorySink {
    // The stream keeps only a pointer to `bytes`, so the vector must outlive it. Null when SDL
    // cannot allocate the stream.
    static SDL_RWops* Open(std::vector<unsigned char>& bytes)
    {
        SDL_RWops* ops = SDL_AllocRW();
        if (!ops) return nullptr;
        ops->type = SDL_RWOPS_UNKNOWN;
        ops->hidden.unknown.data1 = &bytes;
        ops->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(Bytes(self).size()); };
        ops->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
            return static_cast<Sint64>(Bytes(self).size());
        };
        ops->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        // Returns the number of items, not bytes, as SDL expects: size 4 and count 10 append 40
        // bytes and return 10.
        ops->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
            const auto* begin = static_cast<const unsigned char*>(data);
            Bytes(self).insert(Bytes(self).end(), begin, begin + size * count);
            return count;
        };
        ops->close = [](SDL_RWops* self) -> int {
            SDL_FreeRW(self);
            return 0;
        };
        return ops;
    }
    static std::vector<unsigned char>& Bytes(SDL_RWops* self)
    {
        return *static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1);
    }
};

// Writes `bytes` to a new file beside `file`, checks every write and the close, and only then
// renames it over `file`: the picture on disk is the old one or the whole new one, never a cut
// one. Nothing is left behind on failure.
bool WriteWhole(const std::vector<unsigned char>& bytes, const std::filesystem::path& file,
                std::string& error)
{
    static std::atomic<unsigned> s_nextId{0};
    std::filesystem::path temporary = file;
    // The process id separates running programs and the counter separates calls within one, for
    // example "a.png.tmp-412-0", then "a.png.tmp-412-1". Staying in the same folder keeps the
    // rename on one filesystem.
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(s_nextId++);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    std::size_t nWritten = 0;
    int failure = 0;
    while (nWritten < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + nWritten, bytes.size() - nWritten);
        if (n > 0)
            nWritten += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else {
            // A write that returns 0 sets no errno, so it is reported as a full disk.
            failure = n < 0 ? errno : ENOSPC;
            break;
        }
    }
    // The data is flushed before the rename, so the final name does not come to point at bytes
    // still unwritten.
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    // Closes even after a failure, to release the descriptor, but keeps the first error.
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) failure = errno;
    if (failure != 0) {
        ::unlink(temporary.c_str());
        error = "cannot write " + file.string() + ": " + std::strerror(failure);
        return false;
    }
    return true;
}

} // namespace

bool Screenshot::SavePng(SDL_Renderer* renderer, int pixelWidth, int pixelHeight,
                         const std::filesystem::path& file, std::string& error)
{
    std::error_code ec;
    // `ec` is not checked: if the folder is still missing, the open in WriteWhole fails and
    // reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    bool ok =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) == 0;
    if (!ok) error = std::string("cannot read the frame: ") + SDL_GetError();
    std::vector<unsigned char> png;
    if (ok) {
        SDL_RWops* sink = MemorySink::Open(png);
        // The 1 makes SDL_image close the sink, which frees it; `png` keeps the bytes.
        if (!sink || IMG_SavePNG_RW(surface, sink, 1) != 0 || png.empty()) {
            error = std::string("cannot encode the frame as PNG: ") + IMG_GetError();
            ok = false;
        }
    }
    SDL_FreeSurface(surface);
    return ok && WriteWhole(png, file, error);
}
