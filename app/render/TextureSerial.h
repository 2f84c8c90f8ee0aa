#pragma once

// Tells textures apart across their lifetimes: each texture gets a serial number the first time it
// is asked about, kept in the texture's user data, so a texture destroyed and another made at the
// same address (a rebuilt atlas, a picture painted again) reads as a different one. Serials start
// at 1 and are never reused within a run. Main thread only. The texture's user data is ours: no
// other code of the game sets it.

#include <SDL.h>

#include <cstdint>

class TextureSerial {
public:
    // The serial of `texture`, given now if it has none; 0 for null.
    static std::uint64_t Of(SDL_Texture* texture);
};
