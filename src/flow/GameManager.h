#pragma once

// The flow controller: the one living instance that holds, for the whole run, the objects every
// subsystem shares. This is its first, small form: the board reaches the sound service and the
// game configuration through it (as the GameHub of its world); the game flow (states, scene
// changes, services) grows here later. Kept light, since everything includes it.

#include "core/GameHub.h"
#include "engine/Component.h"

class GameManager : public engine::Component, public GameHub {
public:
    // The living instance of the current world, or nullptr (with a log line) before one exists.
    static GameManager* GetInstance();
    static void SetInstance(GameManager* instance);

protected:
    void Awake() override;
    void OnDestroy() override;
};
