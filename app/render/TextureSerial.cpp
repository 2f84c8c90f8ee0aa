#include "TextureSerial.h"

std::uint64_t TextureSerial::Of(SDL_Texture* texture)
{
    static std::uint64_t s_nLast = 0;
    if (!texture) return 0;
    // SDL makes a texture with its user data cleared, so a new texture has no serial yet.
    void* data = SDL_GetTextureUserData(texture);
    if (!data) {
        data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(++s_nLast));
        SDL_SetTextureUserData(texture, data);
    }
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(data));
}
