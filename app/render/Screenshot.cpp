/*
 * Copies the renderer's current pixels into a temporary 24-bit surface, then encodes that surface
 * as a PNG.
 */
#include "Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

bool Screenshot::SavePng(SDL_Renderer* renderer, int pixelWidth, int pixelHeight,
                         const std::filesystem::path& file, std::string& error)
{
    std::error_code ec;
    // With `ec` a failure here does not throw; a folder still missing makes the PNG write below
    // fail.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    // Rows may be padded, so the surface's pitch is passed: 5 pixels fill 15 bytes of a 16-byte
    // row.
    bool ok =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) == 0;
    if (!ok) error = std::string("cannot read the frame: ") + SDL_GetError();
    if (ok && IMG_SavePNG(surface, file.string().c_str()) != 0) {
        error = std::string("cannot write ") + file.string() + ": " + IMG_GetError();
        ok = false;
    }
    SDL_FreeSurface(surface);
    return ok;
}
