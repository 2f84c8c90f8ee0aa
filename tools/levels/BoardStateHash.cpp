/*
 * Reduces each frame of a board to 32-bit words and folds them into one running value, formations
 * with their shown rings first, then connections. The result depends on order, so two runs compare
 * only if Add is called at the same frames of each.
 */
#include "BoardStateHash.h"

#include <bit>

#include "HeadlessBoard.h"
#include "board/GameConnection.h"
#include "board/GameRingContainer.h"
#include "board/GameRingFormation.h"
#include "board/MapView.h"

void BoardStateHash::Mix(std::uint32_t word)
{
    // Takes the low byte first by shifting, so the machine's byte order has no effect.
    for (int i = 0; i < 4; ++i) {
        m_nValue ^= (word >> (8 * i)) & 0xffu;
        m_nValue *= 1099511628211ull; // FNV-1a prime
    }
}

void BoardStateHash::Add(const HeadlessBoard& board)
{
    ++m_nFrames;
    const MapView* view = board.Board();
    if (!view) {
        Mix(0xB0A4D0FFu);
        return;
    }
    for (int f = 0; f < view->GetRingsAvailable(); ++f) {
        const GameRingFormation* formation = board.Formation(f);
        Mix(formation && formation->IsFormationLocked() ? 1u : 0u);
        for (int s = 0; s < GameRingFormation::c_nSlotCount; ++s) {
            if (!board.IsShown(f, s)) continue;
            const GameRingContainer* container = board.Container(f, s);
            Mix(std::bit_cast<std::uint32_t>(container->GetRotation()));
            // The flag sits at bit 8, clear of small state values: state 2 with the flag gives
            // 0x102.
            Mix(static_cast<std::uint32_t>(container->m_eRingState) |
                (container->m_bRotateFromHalf ? 0x100u : 0u));
        }
    }
    for (const auto& link : view->m_gameConnections) {
        const GameConnection* connection = link.Get();
        if (!connection) continue;
        Mix(connection->IsInEndState() ? 1u : 0u);
        Mix(std::bit_cast<std::uint32_t>(connection->m_fTimer));
    }
}
