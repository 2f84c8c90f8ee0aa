#include "HeadlessBoard.h"

#include "board/GameRingContainer.h"
#include "board/GameRingFactory.h"
#include "board/GameRingFormation.h"
#include "core/LevelObject.h"
#include "board/MapView.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "scenes/BoardTemplates.h"
#include "scenes/MapViewTemplate.h"

HeadlessBoard::HeadlessBoard(const GameConfig& config, const GameRingConfigContainer& ringConfig,
                             float canvasScale, float fixedStep)
    : m_saved{GameConfig::s_resolution, GameConfig::s_canvasSize, GameConfig::s_canvasScale,
              GameConfig::s_fSectionAngle, GameConfig::s_fHalfSectionAngle},
      m_config(config), m_runtime(fixedStep)
{
    engine::World& world = m_runtime.GetWorld();
    world.MakeCurrent();
    world.SetCanvas(engine::World::kReferenceCanvas, canvasScale);

    // No sound service: the rings ask for their loop sounds only when there is one.
    engine::GameObject& managerObject = world.CreateObject("GameManager");
    m_manager = &managerObject.AddComponent<GameManager>();
    GameManager::SetInstance(m_manager);
    m_manager->m_gameConfig = &m_config;
    AddRingFactory(world, nullptr, ringConfig);
    GameRingFactory::m_gameConfig = &m_config;

    // The level manager's start: the root canvas's rectangle gives the screen and section statics.
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.Transform().SetSize(engine::World::kReferenceCanvas);
    canvas.Transform().SetLocalScale({canvasScale, canvasScale, 1.0f});
    m_config.OnGameStarted(canvas.Transform());
    world.Destroy(canvas);
    m_runtime.Step();
}

HeadlessBoard::~HeadlessBoard()
{
    Unload();
    GameRingFactory::m_gameConfig = nullptr;
    if (GameManager::GetInstance() == m_manager) GameManager::SetInstance(nullptr);
    GameRingFormation::s_onFormationLocked.Clear();
    GameRingFormation::s_rotateAllRingsType.Clear();
    GameRingFormation::s_snapAllRingsType.Clear();
    GameRingFormation::s_rotateAllRings.Clear();
    GameRingFormation::s_snapAllRings.Clear();
    GameRingFormation::s_onRegisterMove.Clear();
    GameConfig::s_resolution = m_saved.resolution;
    GameConfig::s_canvasSize = m_saved.canvasSize;
    GameConfig::s_canvasScale = m_saved.canvasScale;
    GameConfig::s_fSectionAngle = m_saved.fSectionAngle;
    GameConfig::s_fHalfSectionAngle = m_saved.fHalfSectionAngle;
}

MapView& HeadlessBoard::Load(const LevelObject& level, int framesAfterLoad)
{
    Unload();
    m_nWins = 0;
    MapView& board = CreateMapView(m_runtime.GetWorld());
    m_board = &board;
    board.RegisterOnGameplayWon([this] { ++m_nWins; });
    board.LoadLevel(level);
    board.Initialize();
    m_runtime.Step(framesAfterLoad);
    return board;
}

void HeadlessBoard::Unload()
{
    if (!m_board) return;
    m_runtime.GetWorld().DestroyImmediate(m_board->GetGameObject());
    m_board = nullptr;
}

GameRingFormation* HeadlessBoard::Formation(int f) const
{
    return m_board ? m_board->GetRingFormationAt(f) : nullptr;
}

GameRingContainer* HeadlessBoard::Container(int f, int s) const
{
    const GameRingFormation* formation = Formation(f);
    return formation ? formation->GetRingContainer(s) : nullptr;
}

bool HeadlessBoard::IsShown(int f, int s) const
{
    const GameRingFormation* formation = Formation(f);
    return formation && formation->IsSlotShown(s);
}

bool HeadlessBoard::AllFormationsLocked() const
{
    if (!m_board) return false;
    for (int f = 0; f < m_board->GetRingsAvailable(); ++f) {
        const GameRingFormation* formation = Formation(f);
        if (!formation || !formation->IsFormationLocked()) return false;
    }
    return true;
}
