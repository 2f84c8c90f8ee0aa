#pragma once

// The board's templates, as a game engine's editor would have authored them: a formation with its
// four ring slots, a cut, a connection bar, and the factory that makes them.
//
// A formation (BuildFormationTemplate), on a point anchor at its parent's centre, so a level's
// m_centerPosition is an offset from the board root's centre:
//
//   RingFormation      GameRingFormation; 2 x c_fSlotRadii[0] square
//   +- Ripples         RippleAnim (the win ripples, made when a level loads)
//   +- Slot0 .. Slot3  GameRingContainer + GameRingInputHandler, 2 x radius square, outermost first
//   |  +- Ring         Image + GameRing (m_eSize big, medium, small, micro); cuts wrap it later
//   +- HintRing x 4    HintRing per slot, hidden, same sizes
//   +- Star            GameStar with its Glow
//
// A cut (BuildCutTemplate): an object with a GameRingCut and no picture of its own. Each cut that
// wraps a ring picture makes one gap in it, GameRingCut::c_fGapDegrees wide and centred on the
// cut's up direction (its local +y); the picture's Image carries the gaps and the front end draws
// them. Loaded levels turn cuts so that the gaps face their connections.
//
// A connection (BuildConnectionTemplate), on a point anchor at its parent's centre like the
// formations, pivot at the middle of its first end:
//
//   Connection         Image "connection/bar" + GameConnection
//   +- Fill            Image "connection/fill", anchored at the bar's first end, pivot there too
//
// No picture here catches the pointer: presses go through to the board.

#include <array>

#include "core/GameRingConfigContainer.h"
#include "core/RingTypes.h"

namespace engine {
class GameObject;
class World;
} // namespace engine
class GameRingFactory;

// Ring radii of the four slots, canvas units, outermost (slot 0, eRingBig) first. 50 units apart, so
// a press picks the nearest ring within 25 units; the outer ring spans 420, so two formations sit
// side by side on the 1080-wide canvas.
// The shipped ones; the factory's look-up asset (m_fSlotRadii) holds those in use.
inline constexpr std::array<float, 4> c_fSlotRadii = GameRingConfigContainer::c_fDefaultSlotRadii;
inline constexpr std::array<RingTypes::eRingSize, 4> c_eSlotSizes{
    RingTypes::eRingBig, RingTypes::eRingMedium, RingTypes::eRingSmall, RingTypes::eRingMicro};

// Each builds its object as the last child of `parent` (nullptr: at the root) and returns it.
// The formation's slots take the given radii (outermost first).
engine::GameObject& BuildFormationTemplate(engine::World& world, engine::GameObject* parent,
                                           const std::array<float, 4>& slotRadii = c_fSlotRadii);
engine::GameObject& BuildCutTemplate(engine::World& world, engine::GameObject* parent);
engine::GameObject& BuildConnectionTemplate(engine::World& world, engine::GameObject* parent);

// The ring factory on a new object "GameRingFactory" under `parent`, with the three templates above
// and the given look-up asset, whose slot radii the formations take.
GameRingFactory& AddRingFactory(engine::World& world, engine::GameObject* parent,
                                GameRingConfigContainer ringConfig = GameRingConfigContainer());
