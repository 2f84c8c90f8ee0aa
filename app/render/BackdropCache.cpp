/*
 * Two frames in a row are compared draw by draw to find how long a leading run stayed the same.
 * Begin restores the kept pixels if their draws open the new frame, and sets the draw count at
 * which KeepsAfter asks the caller for a Keep. Keep then copies the surface while it holds just
 * those draws, so SDL's queue must be flushed first.
 */
#include "BackdropCache.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies `rows` rows of `rowBytes` bytes between buffers of different pitches.
void CopyRows(std::uint8_t* to, int toPitch, const std::uint8_t* from, int fromPitch, int rows, int rowBytes)
{
    // One block copy needs both pitches free of padding; otherwise each row is copied alone and
    // the padding bytes stay untouched.
    if (toPitch == rowBytes && fromPitch == rowBytes) {
        std::memcpy(to, from, static_cast<std::size_t>(rows) * static_cast<std::size_t>(rowBytes));
        return;
    }
    for (int y = 0; y < rows; ++y)
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * toPitch,
                    from + static_cast<std::ptrdiff_t>(y) * fromPitch, static_cast<std::size_t>(rowBytes));
}

} // namespace

void BackdropCache::Clear()
{
    m_frame = Frame{};
    m_lastDraws.clear();
    m_currentDraws.clear();
    m_keptDraws.clear();
    m_nKeepAt = 0;
}

int BackdropCache::Begin(const Frame& frame, std::vector<Draw>& draws, SDL_Surface& surface)
{
    // m_pixels stores 32-bit pixels, so other depths clear the cache every frame and never reach a
    // Keep.
    if (!(frame == m_frame) || surface.format == nullptr || surface.format->BytesPerPixel != 4) {
        Clear();
        m_frame = frame;
    }
    m_currentDraws.swap(draws);
    draws.clear();
    const std::size_t kept = m_keptDraws.size();
    const bool reuse = kept > 0 && kept <= m_currentDraws.size() &&
                       std::equal(m_keptDraws.begin(), m_keptDraws.end(), m_currentDraws.begin());
    // Must precede the comparison below, or a stale long run would stop a shorter new one from
    // being kept.
    if (!reuse) m_keptDraws.clear();
    // The draws the same as last frame's: where the pixels are worth keeping now, unless what is
    // kept already reaches as far.
    const auto same = static_cast<std::size_t>(
        std::mismatch(m_currentDraws.begin(), m_currentDraws.end(), m_lastDraws.begin(), m_lastDraws.end())
            .first -
        m_currentDraws.begin());
    // With 3 draws kept and 5 unchanged, Begin returns 3, the caller draws two more, and Keep runs
    // after the fifth.
    m_nKeepAt = same > m_keptDraws.size() ? static_cast<int>(same) : 0;
    m_lastDraws = m_currentDraws;
    if (!reuse) return 0;

    const bool locked = SDL_MUSTLOCK(&surface);
    if (locked && SDL_LockSurface(&surface) != 0) {
        // Also resets m_nKeepAt, so this frame is drawn in full and keeps nothing.
        Clear();
        return 0;
    }
    CopyRows(static_cast<std::uint8_t*>(surface.pixels), surface.pitch,
             reinterpret_cast<const std::uint8_t*>(m_pixels.data()), m_frame.width * 4, m_frame.height,
             m_frame.width * 4);
    if (locked) SDL_UnlockSurface(&surface);
    return static_cast<int>(kept);
}

void BackdropCache::Keep(SDL_Surface& surface)
{
    if (m_nKeepAt <= 0 || surface.w != m_frame.width || surface.h != m_frame.height) return;
    const bool locked = SDL_MUSTLOCK(&surface);
    if (locked && SDL_LockSurface(&surface) != 0) return;
    m_pixels.resize(static_cast<std::size_t>(m_frame.width) * static_cast<std::size_t>(m_frame.height));
    CopyRows(reinterpret_cast<std::uint8_t*>(m_pixels.data()), m_frame.width * 4,
             static_cast<const std::uint8_t*>(surface.pixels), surface.pitch, m_frame.height,
             m_frame.width * 4);
    if (locked) SDL_UnlockSurface(&surface);
    // Set only after the copy, so an early return leaves the older pixels and their list matching.
    m_keptDraws.assign(m_currentDraws.begin(), m_currentDraws.begin() + m_nKeepAt);
    m_nKeepAt = 0;
}
