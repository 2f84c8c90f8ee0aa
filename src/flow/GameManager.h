#pragma once

// The flow controller: the one living instance that holds, for the whole run, the objects every
// subsystem shares. This is its first, small form: the board reaches the sound service and the
// game configuration through it; the game flow (states, scene changes, services) grows here later.
// Kept light, since everything includes it.

#include "engine/Component.h"

class GameConfig;
class PlayerSave;
class SoundService;

class GameManager : public engine::Component {
public:
    // The living instance, or nullptr (with a log line) before one exists.
    static GameManager* GetInstance();
    static void SetInstance(GameManager* instance);

    GameConfig* m_gameConfig = nullptr;     // not owned; the configuration asset
    SoundService* m_soundService = nullptr; // not owned; a component of the start scene
    PlayerSave* m_save = nullptr;           // not owned; the player save component (survives scene loads)

protected:
    void Awake() override;
    void OnDestroy() override;
};
