#pragma once

// Writes what the renderer has drawn (before it is presented) to a PNG file through SDL2_image.

#include <filesystem>
#include <string>

struct SDL_Renderer;

class Screenshot {
public:
    // False with `error` set when the pixels cannot be read or the file cannot be written whole
    // (a full disk, a read-only folder). The picture goes to a temporary file beside `file` that
    // replaces it only once every byte is written and the file closed, so a failure leaves the
    // file that was there before, or none, and no partial file. A missing folder is created.
    static bool SavePng(SDL_Renderer* renderer, int pixelWidth, int pixelHeight,
                        const std::filesystem::path& file, std::string& error);
};
