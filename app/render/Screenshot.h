#pragma once

// Writes what the renderer has drawn (before it is presented) to a PNG file through SDL2_image.

#include <filesystem>
#include <string>

struct SDL_Renderer;

class Screenshot {
public:
    // False with `error` set when the pixels cannot be read or the file cannot be written. A
    // missing folder is created.
    static bool SavePng(SDL_Renderer* renderer, int pixelWidth, int pixelHeight,
                        const std::filesystem::path& file, std::string& error);
};
