#pragma once

// The board template: what the level manager instantiates for every level.
//
//   MapView            stretched over its parent; an invisible image catches every press on the
//   |                  board's area, so the pointer router hands presses to the board
//   +- Root            stretched likewise, pivot at the centre: the scaled parent of every
//                      formation and connection (MapView::m_transform)
//
// The pointing hand of guided levels is built on demand (MapView::m_handTemplate).

namespace engine {
class GameObject;
class World;
} // namespace engine
class MapView;

// Builds a board under `parent` (nullptr: a root object over the whole canvas).
MapView& CreateMapView(engine::World& world, engine::GameObject* parent = nullptr);

// The pointing hand: a picture that catches no input, under `parent`.
engine::GameObject& CreateTutorialHand(engine::World& world, engine::GameObject& parent);
