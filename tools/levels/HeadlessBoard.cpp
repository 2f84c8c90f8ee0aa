/*
 * Builds the board scene once in a runtime that advances only when stepped, then swaps levels in
 * and out of that world. Load replaces the current board and restarts the win count, and the
 * accessors look through m_board, giving null or false when nothing is loaded. Formation and
 * container pointers belong to the current board and must not be kept across Load or Unload.
 */
#include "HeadlessBoard.h"

#include "board/GameRingContainer.h"
#include "board/GameRingFormation.h"
#include "board/MapView.h"
#include "core/LevelObject.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "rules/WinRules.h"
#include "scenes/BoardScene.h"

HeadlessBoard::HeadlessBoard(const GameConfig& config, const GameRingConfigContainer& ringConfig,
                             float canvasScale, float fixedStep)
    : m_config(config), m_runtime(fixedStep)
{
    engine::World& world = m_runtime.GetWorld();
    world.SetCanvas(engine::World::kReferenceCanvas, canvasScale);
    // No sound service: the rings ask for their loop sounds only when there is one.
    BoardSceneDef def;
    def.config = &m_config;
    def.ringConfig = ringConfig;
    m_manager = BoardScene::Build(world, def).manager;
    m_runtime.Step();
}

HeadlessBoard::~HeadlessBoard()
{
    Unload();
}

MapView& HeadlessBoard::Load(const LevelObject& level, int framesAfterLoad)
{
    Unload();
    m_nWins = 0;
    MapView& board = BoardScene::BuildBoard(m_runtime.GetWorld(), level);
    m_board = &board;
    // Registered before the frames are stepped, so a win during loading is counted too.
    board.RegisterOnGameplayWon([this] { ++m_nWins; });
    m_runtime.Step(framesAfterLoad);
    return board;
}

void HeadlessBoard::Unload()
{
    // Makes repeated calls harmless, as Load and the destructor both call this unconditionally.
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
    // No board means not won, and the guard protects the dereference below. A missing formation
    // likewise counts as unlocked.
    if (!m_board) return false;
    return WinRules::IsWon(m_board->GetRingsAvailable(), [this](int f) {
        const GameRingFormation* formation = Formation(f);
        return formation && formation->IsFormationLocked();
    });
}
