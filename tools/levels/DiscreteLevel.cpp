/*
 * Turns a loaded board into whole-number ring positions and does the arithmetic of moves on them.
 * FromBoard fills the model or refuses the board. After that StartState gives the vector h, with
 * one entry per ring in m_rings order, Apply changes it move by move, and the solved checks read
 * it. The model itself stays constant during play, so many states can share one model.
 */
#include "DiscreteLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "HeadlessBoard.h"
#include "board/GameRing.h"
#include "board/GameRingContainer.h"
#include "board/GameRingFormation.h"
#include "board/MapView.h"
#include "rules/TurnRules.h"

namespace {

int Wrap(int value, int modulus)
{
    // The remainder in C++ takes the sign of the dividend: -3 % 16 is -3, which becomes 13 here.
    const int r = value % modulus;
    return r < 0 ? r + modulus : r;
}

std::string Format(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", static_cast<double>(value));
    return text;
}

} // namespace

// With 8 sections a half section is 22.5 degrees, so h = -2 wraps to 14 and gives 315.
float DiscreteLevel::Degrees(int h) const
{
    return static_cast<float>(Wrap(h, Modulus())) * HalfSectionDegrees();
}

int DiscreteLevel::Effect(int r, int q) const
{
    // The dragged ring moves one whole section, which is two half sections, whatever its type.
    if (r == q) return 2;
    const Ring& dragged = m_rings[static_cast<std::size_t>(r)];
    const Ring& other = m_rings[static_cast<std::size_t>(q)];
    // The board's own rule of what a turn takes along, at the influence this picture was read with.
    const float fInfluence = static_cast<float>(m_nGreenPartnerHalfSections) * 0.5f;
    return TurnRules::HalfSectionsMoved(dragged.type, other.type, dragged.formation == other.formation,
                                        fInfluence);
}

// Each entry depends only on its own old value, so updating in place is sound. With 16 half
// sections, dragging a ring at 2 by m = -3 gives 2 - 6 = -4, stored as 12.
void DiscreteLevel::Apply(int r, int m, std::vector<int>& h) const
{
    for (std::size_t q = 0; q < m_rings.size(); ++q)
        h[q] = Wrap(h[q] + m * Effect(r, static_cast<int>(q)), Modulus());
}

bool DiscreteLevel::IsRingSolved(int q, int h) const
{
    // Position m_nSections is the half turn: with 8 sections, 8 x 22.5 = 180 degrees. It counts
    // only for rings flagged as solved there.
    const int value = Wrap(h, Modulus());
    return value == 0 || (m_rings[static_cast<std::size_t>(q)].bHalfTurnSolved && value == m_nSections);
}

bool DiscreteLevel::IsSolved(const std::vector<int>& h) const
{
    for (std::size_t q = 0; q < m_rings.size(); ++q)
        if (!IsRingSolved(static_cast<int>(q), h[q])) return false;
    return true;
}

bool DiscreteLevel::IsFormationSolved(int formation, const std::vector<int>& h) const
{
    // A formation without rings in the model counts as solved, since nothing contradicts it.
    for (std::size_t q = 0; q < m_rings.size(); ++q)
        if (m_rings[q].formation == formation && !IsRingSolved(static_cast<int>(q), h[q])) return false;
    return true;
}

int DiscreteLevel::FormationCount() const
{
    // Highest index plus one, so a formation without shown rings is counted if a later one has
    // some, but not at the end.
    int n = 0;
    for (const Ring& ring : m_rings)
        n = std::max(n, ring.formation + 1);
    return n;
}

std::vector<int> DiscreteLevel::StartState() const
{
    std::vector<int> h;
    h.reserve(m_rings.size());
    for (const Ring& ring : m_rings)
        h.push_back(ring.start);
    return h;
}

int DiscreteLevel::Find(int formation, int slot) const
{
    for (std::size_t q = 0; q < m_rings.size(); ++q)
        if (m_rings[q].formation == formation && m_rings[q].slot == slot) return static_cast<int>(q);
    return -1;
}

bool DiscreteLevel::FromBoard(const HeadlessBoard& board, DiscreteLevel& out, std::string& error)
{
    const MapView* view = board.Board();
    if (!view) {
        error = "no board is loaded";
        return false;
    }
    // Filled locally and moved to out only on success, so a refused board leaves the caller's
    // model as it was.
    DiscreteLevel level;
    level.m_nSections = board.Config().m_nNoOfRingSections;
    // With an odd count, 180 degrees would be an odd number of half sections and so lie between
    // whole sections.
    if (level.m_nSections < 2 || level.m_nSections % 2 != 0) {
        error = "m_nNoOfRingSections " + std::to_string(level.m_nSections) +
                " is not an even number of sections; the discrete picture needs a half turn on the grid";
        return false;
    }
    const float fPartner = GameRingFormation::s_greenRingRotationInfluence * 2.0f;
    level.m_nGreenPartnerHalfSections = static_cast<int>(std::lround(fPartner));
    // An influence of 0.5 doubles to 1 and passes; 0.3 doubles to 0.6, rounds to 1 and is refused
    // for the 0.4 difference.
    if (std::fabs(fPartner - static_cast<float>(level.m_nGreenPartnerHalfSections)) > 1e-4f) {
        error = "the green ring influence " + Format(GameRingFormation::s_greenRingRotationInfluence) +
                " does not move partners by whole half sections";
        return false;
    }

    const float fHalf = level.HalfSectionDegrees();
    for (int f = 0; f < view->GetRingsAvailable(); ++f)
        for (int s = 0; s < GameRingFormation::c_nSlotCount; ++s) {
            if (!board.IsShown(f, s)) continue;
            const GameRingContainer* container = board.Container(f, s);
            const GameRing* picture = container->m_ring.Get();
            Ring ring;
            ring.formation = f;
            ring.slot = s;
            // A container without a ring gets the out-of-range type, so one check below covers
            // both cases.
            ring.type = picture ? picture->m_eType : RingTypes::eRingTypeTotal;
            if (ring.type >= RingTypes::eRingTypeTotal) {
                error = "ring " + std::to_string(f) + "." + std::to_string(s) + " has no ring type";
                return false;
            }
            const float rotation = container->GetRotation();
            // Rounds to the nearest half section, then checks the distance: at 22.5 degrees each,
            // 45 gives 2, while 50 also gives 2 but is 5 degrees off and refused.
            const long steps = std::lround(rotation / fHalf);
            if (std::fabs(rotation - static_cast<float>(steps) * fHalf) > 0.01f) {
                error = "ring " + std::to_string(f) + "." + std::to_string(s) + " starts at " +
                        Format(rotation) + " degrees, off the half-section grid";
                return false;
            }
            ring.start = Wrap(static_cast<int>(steps), level.Modulus());
            if (ring.start % 2 != 0) {
                error = "ring " + std::to_string(f) + "." + std::to_string(s) + " starts at " +
                        Format(rotation) +
                        " degrees, half a section off the grid; a board rounds it on its first release";
                return false;
            }
            for (float valid : container->m_validRotations)
                if (std::fabs(valid - 180.0f) < 0.01f) ring.bHalfTurnSolved = true;
            // Hidden slots get no entry, so an index into m_rings is not a slot number; Find maps
            // one to the other.
            level.m_rings.push_back(ring);
        }
    out = std::move(level);
    return true;
}
