#pragma once

// What the flow controller shares with the subsystems below it: the game configuration, the sound
// service and the player save. The flow controller (GameManager) is a GameHub and registers itself
// with its world, so the board and the ambience reach these without including the flow layer.
// Not owned here; each pointer may be null (tools, tests and a game without sound run without).

namespace engine {
class World;
}
class GameConfig;
class PlayerSave;
class SoundService;

class GameHub {
public:
    GameConfig* m_gameConfig = nullptr;     // the configuration asset
    SoundService* m_soundService = nullptr; // a component of the start scene
    PlayerSave* m_save = nullptr;           // the player save component (survives scene loads)

    // The hub registered with `world`, or nullptr when there is none.
    static GameHub* Of(engine::World& world);
    // Registers `hub` for `world` (nullptr: none); the hub unregisters itself when it goes.
    static void Register(engine::World& world, GameHub* hub);

protected:
    GameHub() = default;
    ~GameHub() = default;
};
