#pragma once

// The objects every board stands on, built the one way the game builds them, for every host that
// plays a board: the desktop demo scene, the level tools' headless board, the test rigs and the
// benchmarks.
//
//   GameManager        the flow controller (and its world's GameHub) holding the configuration
//   SoundService       the game's sound template, when asked for
//   GameRingFactory    the game's formation, cut and connection templates and the ring look-up
//   the haptic hook    a ring entering its lock threshold taps the platform's haptics
//
// and then, as the level manager does before its first level, the root canvas is measured so the
// world's screen and section values are set (GameConfig::OnGameStarted). Everything lives in the
// given world and goes with it; nothing process-wide is set, so no host has anything to undo.

#include "core/GameRingConfigContainer.h"

namespace engine {
class World;
}
class GameConfig;
class GameManager;
class GameRingFactory;
class LevelObject;
class MapView;
class SoundService;

struct BoardSceneDef {
    // The game configuration the board plays by. Not owned: it must live as long as the objects.
    GameConfig* config = nullptr;
    // The ring look-up asset (the factory's copy); the shipped defaults unless set.
    GameRingConfigContainer ringConfig;
    // Build the sound service (not initialised: the caller wires it to the save when it has one).
    bool bSound = false;
};

struct BoardScene {
    GameManager* manager = nullptr;
    SoundService* sound = nullptr; // null unless asked for
    GameRingFactory* factory = nullptr;

    // Builds the objects above in `world` at its current canvas size and scale (World::SetCanvas
    // first). A def without a configuration logs an error and builds nothing.
    static BoardScene Build(engine::World& world, const BoardSceneDef& def);

    // A board from the game's template with `level` built and fitted to the screen, as the level
    // manager builds each level (LoadLevel, then Initialize). Its rings start on the next frame.
    static MapView& BuildBoard(engine::World& world, const LevelObject& level);
};
