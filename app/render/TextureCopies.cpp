/*
 * Keeps CPU-readable ARGB pixels for textures, together with the runs of visible texels in each
 * row. Find looks a texture up by address and serial; on a miss it tries Borrow, then ReadBack,
 * and has FindSpans index whichever pixels it got. The outcome, failure included, stays in the map
 * under that serial. EndFrame advances the frame counter that Find stamps on entries, and drops
 * those left unasked for too long.
 */
#include "TextureCopies.h"

#include "TextureSerial.h"

const TextureCopies::Copy* TextureCopies::Find(SDL_Renderer* renderer, SDL_Texture* texture)
{
    if (!renderer || !texture) return nullptr;
    const std::uint64_t serial = TextureSerial::Of(texture);
    auto known = m_copies.find(texture);
    if (known == m_copies.end() || known->second.serial != serial) {
        // New, or a new texture where an old one was.
        Copy& copy = m_copies[texture];
        // Clears what a former texture at this address left behind, since Borrow sets only the
        // pointer and the size.
        copy = Copy{};
        if (Borrow(renderer, texture, copy)) {
            FindSpans(copy);
        } else if (ReadBack(renderer, texture, copy)) {
            copy.pixels = copy.argb.data();
            FindSpans(copy);
        } else {
            // ReadBack may already have sized the buffer before failing. The null pointer marks
            // the failure, so later calls with the same serial return null without trying again.
            copy.argb.clear();
            copy.pixels = nullptr;
        }
        copy.serial = serial;
        // The insertion above may have rehashed the map, and `known` may have been its end, so the
        // iterator is fetched anew.
        known = m_copies.find(texture);
    }
    known->second.lastUse = m_nFrame;
    return known->second.pixels ? &known->second : nullptr;
}

bool TextureCopies::Borrow(SDL_Renderer* renderer, SDL_Texture* texture, Copy& copy)
{
    SDL_RendererInfo info{};
    Uint32 format = 0;
    int access = 0;
    int width = 0;
    int height = 0;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0 ||
        SDL_QueryTexture(texture, &format, &access, &width, &height) != 0 || width < 1 || height < 1 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    // The software renderer hands out the texture's own surface and copies nothing back on unlock.
    SDL_UnlockTexture(texture);
    // Rows are stepped by `width` words, so padded rows cannot be lent: a width of 100 needs a
    // pitch of exactly 400.
    if (!pixels || pitch != width * 4) return false;
    copy.pixels = static_cast<const std::uint32_t*>(pixels);
    copy.width = width;
    copy.height = height;
    return true;
}

void TextureCopies::EndFrame(long long keepFrames)
{
    // With keepFrames 600, a copy last asked for in frame 10 survives frame 610 and is erased in
    // 611, which ends any pointer Find gave to it.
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
    // A bound render target is refused because the end of this function resets the target to the
    // window.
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
    // Reached after a failed step too, so the texture's own drawing state always comes back.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_DestroyTexture(target);
    copy.width = width;
    copy.height = height;
    return ok;
}

void TextureCopies::FindSpans(Copy& copy)
{
    copy.rowSpans.assign(1, 0);
    copy.spans.clear();
    for (int y = 0; y < copy.height; ++y) {
        const std::uint32_t* row = copy.pixels + static_cast<std::ptrdiff_t>(y) * copy.width;
        int x = 0;
        while (x < copy.width) {
            while (x < copy.width && (row[x] >> 24) == 0)
                ++x;
            if (x == copy.width) break;
            const int begin = x;
            while (x < copy.width && (row[x] >> 24) != 0)
                ++x;
            // A short gap costs less drawn (a transparent texel leaves the pixel as it was) than
            // another run.
            constexpr int kShortGap = 8;
            // Index in `spans` where this row's runs start; it keeps a run from merging with the
            // previous row's last one.
            const auto rowFirst = static_cast<std::size_t>(2 * copy.rowSpans.back());
            // Run [2, 5) followed by texels 9 to 11 has a gap of 4 and becomes [2, 12); a start at
            // 13 leaves a gap of 8 and opens a new run.
            if (copy.spans.size() > rowFirst && begin - copy.spans.back() < kShortGap) {
                copy.spans.back() = x;
                continue;
            }
            copy.spans.push_back(begin);
            copy.spans.push_back(x);
        }
        // Pushed for empty rows as well, whose two bounds are then equal.
        copy.rowSpans.push_back(static_cast<std::int32_t>(copy.spans.size() / 2));
    }
}
