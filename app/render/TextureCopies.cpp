#include "TextureCopies.h"

const TextureCopies::Copy* TextureCopies::Find(SDL_Renderer* renderer, SDL_Texture* texture)
{
    if (!renderer || !texture) return nullptr;
    auto known = m_copies.find(texture);
    if (known == m_copies.end() || SDL_GetTextureUserData(texture) != &known->second) {
        // New, or a new texture where an old one was.
        Copy& copy = m_copies[texture];
        copy = Copy{};
        if (!ReadBack(renderer, texture, copy)) copy.argb.clear();
        SDL_SetTextureUserData(texture, &copy);
        known = m_copies.find(texture);
    }
    known->second.lastUse = m_nFrame;
    return known->second.argb.empty() ? nullptr : &known->second;
}

void TextureCopies::EndFrame(long long keepFrames)
{
    ++m_nFrame;
    // The textures of dropped copies may be gone: only the map is touched, never them.
    for (auto it = m_copies.begin(); it != m_copies.end();)
        it = m_nFrame - it->second.lastUse > keepFrames ? m_copies.erase(it) : std::next(it);
}

bool TextureCopies::ReadBack(SDL_Renderer* renderer, SDL_Texture* texture, Copy& copy)
{
    Uint32 format = 0;
    int access = 0;
    int width = 0;
    int height = 0;
    if (SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 || width < 1 || height < 1 ||
        format != SDL_PIXELFORMAT_ARGB8888 || SDL_GetRenderTarget(renderer))
        return false;
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) return false;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    // A plain copy: same format, same size, no blending, no modulation.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    copy.argb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    bool ok = SDL_SetRenderTarget(renderer, target) == 0;
    ok = ok && SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0 &&
         SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, copy.argb.data(), width * 4) == 0;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_DestroyTexture(target);
    copy.width = width;
    copy.height = height;
    return ok;
}
