#pragma once

// The board scene the app opens into until the game flow lands: it loads the shipped package list
// and plays its levels one after another (board in, play until won, ripples, board out, next level),
// the way the level manager will. Small on purpose: the real flow replaces it.
//
// Scene tree (build index 0, "DemoBoard"):
//   Backdrop          DemoBackdrop: the level's background, its four planets, twinkling stars
//   GameManager       the shared objects' holder (configuration, sound)
//   SoundService      the sound service with its sources and mixer
//   GameRingFactory   templates and look-up for the board
//   DemoBoardScene    this component, with the level label; the board (MapView) of the level in play

#include <cstdint>
#include <vector>

#include "core/GameConfig.h"
#include "core/LevelObject.h"
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Text;
class World;
} // namespace engine
class MapView;

class DemoBoardScene : public engine::Component {
public:
    static constexpr int c_nBuildIndex = 0;
    static constexpr const char* c_szSceneName = "DemoBoard";
    // Seconds the won board stays for its ripples before it leaves.
    static constexpr float c_fWinPause = 2.0f;

    // Registers the scene; `startLevel` is 1-based over the package list's levels.
    static void Register(engine::World& world, int startLevel);
    // The live scene component, or nullptr.
    static DemoBoardScene* Find(engine::World& world);

    // The board of the level in play (nullptr between levels) and its level.
    MapView* GetBoard() const;
    const LevelObject* GetLevel() const;
    int GetLevelIndex() const { return m_nLevel; } // 0-based over the package list
    int GetLevelCount() const { return static_cast<int>(m_levels.size()); }
    // The board is in place and waiting for moves (its entry animation done, not won).
    bool IsPlayable() const { return m_bPlayable; }
    // Levels won since the start, and whole passes through every level.
    int GetWins() const { return m_nWins; }
    int GetPasses() const { return m_nPasses; }
    // Gives up on the level in play: it leaves as if won, without the win.
    void SkipLevel() { m_bSkip = true; }

    // Raised with the 0-based level index when its board reports the win.
    engine::Multicast<int> onLevelWon;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static void Build(engine::World& world, int startLevel);
    void LoadLevels();
    engine::Routine PlayLevels();
    void ShowLabel();

    GameConfig m_config;
    std::vector<LevelObject> m_levels;
    int m_nLevel = 0;
    int m_nWins = 0;
    int m_nPasses = 0;
    bool m_bPlayable = false;
    bool m_bWon = false;
    bool m_bSkip = false;
    engine::WeakRef<MapView> m_board;
    engine::WeakRef<engine::Text> m_label;
};
