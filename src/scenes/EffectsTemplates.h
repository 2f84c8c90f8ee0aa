#pragma once

// The feedback effects of a formation, as the formation template lays them out:
//
//   Star        the star picture at the centre (GameStar), unlit
//   +- Glow     the glow shown while lit, hidden
//   Ripples     the win ripples' holder (RippleAnim); the ripples are made under it when a level loads
//   HintRing    one per slot, hidden: a copy of the slot's ring (HintRing)
//   +- Ring     the picture and, once initialised, its cuts; the hint ring's size
//
// Each builder adds its object as the last child of `parent` (the formation) at the parent's centre.
// None of these pictures catches the pointer: presses go through to the board.

#include "core/RingTypes.h"

namespace engine {
class GameObject;
class World;
} // namespace engine
class GameStar;
class HintRing;
class RippleAnim;

// Canvas units.
inline constexpr float c_fStarSize = 72.0f;
inline constexpr float c_fStarGlowSize = 200.0f;
inline constexpr float c_fRippleSize = 200.0f;
// A ripple grows from c_fRippleSize to this many times it, past the outer ring of a formation.
inline constexpr float c_fMaxRippleScale = 6.0f;

GameStar& BuildStar(engine::World& world, engine::GameObject& parent);
RippleAnim& BuildRipples(engine::World& world, engine::GameObject& parent);
// `size`: the slot's ring size; `radius`: the slot's ring radius in canvas units (the hint ring is
// 2 x radius square, like the slot).
HintRing& BuildHintRing(engine::World& world, engine::GameObject& parent, RingTypes::eRingSize size,
                        float radius);
