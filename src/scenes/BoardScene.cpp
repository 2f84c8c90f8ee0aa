/*
 * Sets up the objects a board needs in a world, then builds single boards on them. Build runs
 * first, once the canvas size is set: it hands the configuration to the manager and the ring
 * factory and measures the canvas. BuildBoard then makes a board fitted to the screen, so it comes
 * after.
 */
#include "scenes/BoardScene.h"

#include "board/GameRingContainer.h"
#include "board/GameRingFactory.h"
#include "board/MapView.h"
#include "core/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "platform/IHaptics.h"
#include "platform/Platform.h"
#include "scenes/BoardTemplates.h"
#include "scenes/MapViewTemplate.h"
#include "scenes/SoundTemplate.h"

BoardScene BoardScene::Build(engine::World& world, const BoardSceneDef& def)
{
    BoardScene scene;
    // Without a configuration the returned scene holds three null pointers and the world is left
    // untouched.
    if (!def.config) {
        engine::Log::Error("BoardScene: no game configuration given; nothing is built");
        return scene;
    }
    engine::GameObject& managerObject = world.CreateObject("GameManager");
    scene.manager = &managerObject.AddComponent<GameManager>();
    scene.manager->m_gameConfig = def.config;
    if (def.bSound) {
        scene.sound = &BuildSoundService(world);
        scene.manager->m_soundService = scene.sound;
    }
    scene.factory = &AddRingFactory(world, nullptr, def.ringConfig);
    GameRingFactory::m_gameConfig.In(world) = def.config;
    // A ring entering its lock threshold taps the platform's haptics, when the device has them.
    GameRingContainer::s_onLightImpactHaptic.In(world) = [] {
        // Looked up at each tap, so the hook holds no pointer; without haptics the tap does
        // nothing.
        if (IHaptics* haptics = Platform::Get().m_haptics) haptics->LightImpact();
    };

    // What the level manager does at its start: the root canvas's rectangle gives the screen and
    // section values.
    engine::GameObject& canvas = world.CreateObject("Canvas");
    // This canvas object serves the measurement alone; boards are not made as children of it.
    canvas.Transform().SetSize(world.GetCanvasSize());
    const float scale = world.GetCanvasScale();
    canvas.Transform().SetLocalScale({scale, scale, 1.0f});
    def.config->OnGameStarted(canvas.Transform());
    world.Destroy(canvas);
    return scene;
}

MapView& BoardScene::BuildBoard(engine::World& world, const LevelObject& level)
{
    MapView& board = CreateMapView(world);
    board.LoadLevel(level);
    board.Initialize();
    return board;
}
