#pragma once

// The real board standing headless, as the tools use it: a fixed-step runtime with the game
// manager, the game configuration and the ring factory with the game's own templates, and one
// board at a time built from the game's board template. Presses go through the runtime's pointer
// driver, the pointer router, the board, the formation and the ring, exactly as in the game.
//
// Its board's notices and configuration values belong to its own world, so several may live side
// by side.

#include <cstdint>
#include <memory>

#include "core/GameConfig.h"
#include "core/GameRingConfigContainer.h"
#include "engine/Math.h"
#include "engine/Runtime.h"

class GameManager;
class GameRingContainer;
class GameRingFormation;
class LevelObject;
class MapView;

class HeadlessBoard {
public:
    // `config` and `ringConfig` as the game loads them from data/config (ConfigJson). `canvasScale`:
    // screen pixels per canvas unit (1: a 1080 x 1920 screen). `fixedStep`: seconds per frame.
    HeadlessBoard(const GameConfig& config, const GameRingConfigContainer& ringConfig,
                  float canvasScale = 1.0f, float fixedStep = 1.0f / 60.0f);
    ~HeadlessBoard();
    HeadlessBoard(const HeadlessBoard&) = delete;
    HeadlessBoard& operator=(const HeadlessBoard&) = delete;

    engine::Runtime& Runtime() { return m_runtime; }
    const GameConfig& Config() const { return m_config; }

    // Destroys the previous board, if any, and builds `level` on a new one as the level manager
    // does (LoadLevel, Initialize), then runs `framesAfterLoad` frames so everything has started.
    MapView& Load(const LevelObject& level, int framesAfterLoad = 1);
    // Destroys the board now (between frames).
    void Unload();
    MapView* Board() const { return m_board; }

    // Win notices since the last Load.
    int WinCount() const { return m_nWins; }

    // The formation `f` of the board and the container of its slot `s`, or nullptr.
    GameRingFormation* Formation(int f) const;
    GameRingContainer* Container(int f, int s) const;
    // The slot exists on the template and holds a shown ring.
    bool IsShown(int f, int s) const;
    // Every formation of the board reports locked.
    bool AllFormationsLocked() const;

private:
    GameConfig m_config; // before the runtime: its world's objects point at it until they go
    engine::Runtime m_runtime;
    GameManager* m_manager = nullptr;
    MapView* m_board = nullptr;
    int m_nWins = 0;
};
