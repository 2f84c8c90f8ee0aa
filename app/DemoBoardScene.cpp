/*
 * Builds the demo scene and then runs it from one endless coroutine. Build loads the
 * configuration, flattens the chosen package list into m_levels and sets up the shared board
 * objects; Start launches PlayLevels, which builds a board, waits for a win or a skip, removes the
 * board and moves on. The board's callback and SkipLevel merely set flags that the coroutine polls
 * each frame, while callers such as Autoplayer follow the counters and IsPlayable.
 */
#include "DemoBoardScene.h"

#include <algorithm>
#include <string>

#include "DemoBackdrop.h"
#include "ambience/SoundService.h"
#include "board/GameRingFactory.h"
#include "board/MapView.h"
#include "core/ConfigJson.h"
#include "core/LevelJson.h"
#include "core/VelquorUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "scenes/BoardScene.h"

namespace {

// The level label's place: a band across the top of the canvas, canvas units.
constexpr float kLabelHeight = 120.0f;
constexpr float kLabelTopMargin = 150.0f;
constexpr int kLabelFontSize = 56;

// The scene's start level for the next build (the builder takes no arguments).
int s_nStartLevel = 1;

} // namespace

void DemoBoardScene::Register(engine::World& world, int startLevel)
{
    // Kept in a static because the registered lambda captures nothing; a later rebuild of the
    // scene starts from this level again.
    s_nStartLevel = std::max(1, startLevel);
    world.Scenes().Register(c_nBuildIndex, c_szSceneName, [](engine::World& w) { Build(w, s_nStartLevel); });
}

DemoBoardScene* DemoBoardScene::Find(engine::World& world)
{
    return world.FindFirstComponent<DemoBoardScene>();
}

void DemoBoardScene::Build(engine::World& world, int startLevel)
{
    DemoBackdrop::Build(world);

    engine::GameObject& sceneObject = world.CreateObject("DemoBoardScene");
    sceneObject.Transform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    sceneObject.Transform().SetSizeDelta({0.0f, 0.0f});
    auto& scene = sceneObject.AddComponent<DemoBoardScene>();
    scene.m_config = ConfigJson::LoadGameConfig();
    scene.LoadLevels();
    // Turns the 1-based start level into an index inside the list: with 120 levels, 500 becomes
    // 119. The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs bounds
    // in order.
    scene.m_nLevel = std::clamp(startLevel - 1, 0, std::max(0, scene.GetLevelCount() - 1));

    BoardSceneDef def;
    // The board objects get a pointer to this component's own m_config, not a separate
    // configuration, which is why OnDestroy has to withdraw it.
    def.config = &scene.m_config;
    def.ringConfig = ConfigJson::LoadRingConfig();
    def.bSound = true;
    BoardScene::Build(world, def).sound->Initialize();

    // The level label across the top.
    engine::GameObject& label = world.CreateObject("LevelLabel", &sceneObject);
    label.Transform().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    label.Transform().SetPivot({0.5f, 1.0f});
    label.Transform().SetAnchoredPosition({0.0f, -kLabelTopMargin});
    label.Transform().SetSizeDelta({0.0f, kLabelHeight});
    auto& text = label.AddComponent<engine::Text>();
    text.SetFontSize(kLabelFontSize);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(engine::Color{0.82f, 0.88f, 1.0f, 0.9f});
    scene.m_label = &text;
}

void DemoBoardScene::LoadLevels()
{
    std::vector<PackageObjectContainer> lists = LevelJson::LoadPackageLists();
    if (lists.empty()) {
        engine::Log::Error("DemoBoard: no package list could be read; there is nothing to play");
        return;
    }
    int index = m_config.m_nCurrentPackageContainer;
    if (index < 0 || index >= static_cast<int>(lists.size())) {
        engine::Log::Error("DemoBoard: package list {} does not exist; playing list 0", index);
        index = 0;
    }
    // Null entries are dropped here, so level indices count the playable levels across all
    // packages of the list and can differ from positions in the package data.
    for (const LevelObjectContainer& package : lists[static_cast<std::size_t>(index)].m_packages)
        for (const auto& level : package.m_levelObjects)
            if (level) m_levels.push_back(*level);
    engine::Log::Info("DemoBoard: {} levels in package list {}", m_levels.size(), index);
}

MapView* DemoBoardScene::GetBoard() const
{
    return m_board.Get();
}

const LevelObject* DemoBoardScene::GetLevel() const
{
    if (m_nLevel < 0 || m_nLevel >= GetLevelCount()) return nullptr;
    return &m_levels[static_cast<std::size_t>(m_nLevel)];
}

void DemoBoardScene::Start()
{
    SetUpdateEnabled(false);
    // The check is essential: with no levels PlayLevels would never reach a co_await, and its
    // outer loop would spin forever without giving control back.
    if (!m_levels.empty()) StartRoutine(PlayLevels());
}

void DemoBoardScene::OnDestroy()
{
    // The shared pointers are cleared only while they still point at this scene's configuration,
    // so one that another scene has since put there survives.
    if (GameConfig*& config = GameRingFactory::m_gameConfig.In(GetWorld()); config == &m_config)
        config = nullptr;
    if (GameManager* manager = GameManager::GetInstance(); manager && manager->m_gameConfig == &m_config)
        manager->m_gameConfig = nullptr;
}

void DemoBoardScene::ShowLabel()
{
    if (engine::Text* text = m_label.Get()) text->SetText("Level " + std::to_string(m_nLevel + 1));
}

engine::Routine DemoBoardScene::PlayLevels()
{
    for (;;) {
        for (; m_nLevel < GetLevelCount(); ++m_nLevel) {
            ShowLabel();
            if (DemoBackdrop* backdrop = GetWorld().FindFirstComponent<DemoBackdrop>())
                backdrop->OnGoToNextLevel(m_nLevel);
            MapView& board = BoardScene::BuildBoard(GetWorld(), m_levels[static_cast<std::size_t>(m_nLevel)]);
            m_board = &board;
            m_bWon = false;
            // Both flags are cleared once the new board exists, so a skip asked for before this
            // point is lost, while one made during the entry animation ends the level as soon as
            // that finishes.
            m_bSkip = false;
            // The callback just sets a flag, so the board is not taken down from inside its own
            // win notification.
            board.RegisterOnGameplayWon([this] { m_bWon = true; }, this);
            board.AnimateSpawn();
            co_await engine::WaitForSeconds(VelquorUtils::TRANSITION_DURATION);

            m_bPlayable = true;
            while (!m_bWon && !m_bSkip)
                co_await engine::NextFrame();
            m_bPlayable = false;
            if (m_bWon) {
                // Counted before onLevelWon is raised, so listeners that call GetWins see this win
                // included. If a win and a skip fall in the same frame, the win counts.
                ++m_nWins;
                engine::Log::Info("DemoBoard: level {} won", m_nLevel + 1);
                onLevelWon.Invoke(m_nLevel);
                board.OnGameEnded();
                co_await engine::WaitForSeconds(c_fWinPause);
            }
            // The weak reference is read again after each wait, because the board may have been
            // destroyed while the coroutine was suspended.
            if (MapView* current = m_board.Get()) {
                current->AnimateDespawn();
                co_await engine::WaitForSeconds(VelquorUtils::TRANSITION_DURATION);
                if (MapView* leaving = m_board.Get()) GetWorld().Destroy(leaving->GetGameObject());
            }
            m_board.Reset();
        }
        // A pass runs to the end of the list, so a first pass begun at a later start level counts
        // as well; the passes after it begin at index 0.
        ++m_nPasses;
        m_nLevel = 0;
    }
}
