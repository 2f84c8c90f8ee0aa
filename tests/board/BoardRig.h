#pragma once

// A whole board for the board tests: a headless runtime with the game manager, the game
// configuration, the sound service and the ring factory with the game's templates, and a board
// built from the game's board template, so presses travel the real input path (pointer driver,
// pointer router, the board's press area, the formation, the ring).
//
// Screen pixels are canvas units times kCanvasScale (2), so a mix-up of the two shows: the board's
// 496.8-pixel pick limit is 248.4 canvas units here.
//
// Levels are written as the editor writes them: solved, with each ring's scrambled start rotation
// and its cuts stored relative to the board (see StoredCut).

#include <cmath>
#include <string>
#include <vector>

#include "ambience/SoundService.h"
#include "board/GameConnection.h"
#include "board/GameRingContainer.h"
#include "board/GameRingFactory.h"
#include "board/GameRingFormation.h"
#include "board/MapView.h"
#include "core/ConnectionElement.h"
#include "core/GameConfig.h"
#include "core/LevelObject.h"
#include "core/SerializedTile.h"
#include "core/SerializedTileGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "scenes/BoardScene.h"
#include "scenes/BoardTemplates.h"
#include "scenes/MapViewTemplate.h"
#include "scenes/SoundTemplate.h"

namespace boardtest {

inline constexpr float kCanvasScale = 2.0f;

// One shown ring of a formation: slot, type, start rotation and its cuts as angles relative to the
// ring when solved (degrees; 0 points up, -90 right).
struct Ring {
    int slot = 0;
    GameRing::eRingTypes type = GameRing::eRingRotateFormationSame;
    float rotation = 0.0f;
    std::vector<float> relativeCuts;
};

// The stored cut angle that puts a cut at `relative` degrees on a ring that starts at `rotation`.
inline float StoredCut(float relative, float rotation)
{
    return relative + rotation - GameConfig::s_fCutRotateRatio;
}

// A formation record at `centre` (canvas units from the board's centre) with the given rings.
inline SerializedTileGroup Formation(int id, engine::Vec2 centre, const std::vector<Ring>& rings)
{
    SerializedTileGroup group(id, centre, 1.0f);
    for (const Ring& ring : rings) {
        std::vector<float> cuts;
        for (float relative : ring.relativeCuts)
            cuts.push_back(StoredCut(relative, ring.rotation));
        group.m_tileArray[static_cast<std::size_t>(ring.slot)] =
            SerializedTile(ring.type, true, ring.rotation, false, cuts);
    }
    return group;
}

class BoardRig {
public:
    GameConfig config;
    engine::Runtime rt;
    GameManager* manager = nullptr;
    GameRingFactory* factory = nullptr;
    MapView* board = nullptr;
    int nWon = 0;
    std::vector<std::int64_t> wonFrames;

    BoardRig()
    {
        engine::World& world = rt.GetWorld();
        world.SetCanvas(engine::World::kReferenceCanvas, kCanvasScale);
        config.m_nNoOfRingSections = 8;
        config.m_fSnapThresh = 10.0f;
        config.m_fLockThresh = 5.0f;

        BoardSceneDef def;
        def.config = &config;
        def.bSound = true;
        const BoardScene scene = BoardScene::Build(world, def);
        manager = scene.manager;
        factory = scene.factory;
        rt.Step();
    }

    // A new board with `level` loaded and fitted, as the level manager builds the first level, and
    // one frame run so it and its rings have started.
    MapView& Load(const LevelObject& level)
    {
        board = &BoardScene::BuildBoard(rt.GetWorld(), level);
        board->RegisterOnGameplayWon([this] {
            ++nWon;
            wonFrames.push_back(rt.GetWorld().GetTime().FrameCount());
        });
        rt.Step();
        return *board;
    }

    GameRingFormation& FormationAt(int i) const { return *board->GetRingFormationAt(i); }
    GameRingContainer& Slot(int formation, int slot) const
    {
        return *FormationAt(formation).GetRingContainer(slot);
    }
    float Rotation(int formation, int slot) const { return Slot(formation, slot).GetRotation(); }

    // The formation's centre on the screen, pixels.
    engine::Vec2 CentreOnScreen(int formation) const { return FormationAt(formation).GetActualPos(); }
    // A point on the screen at `canvasDistance` canvas units from the formation's centre, in the
    // direction `degrees` (counter-clockwise from +x).
    engine::Vec2 AroundFormation(int formation, float canvasDistance, float degrees) const
    {
        const float rad = degrees * engine::kDegToRad;
        return CentreOnScreen(formation) +
               engine::Vec2{std::cos(rad), std::sin(rad)} * (canvasDistance * board->m_fRatioMultiplier);
    }
    // The point of slot `slot`'s ring straight above the formation's centre, on the screen.
    engine::Vec2 OnRing(int formation, int slot) const
    {
        return AroundFormation(formation, Slot(formation, slot).GetRingRadius(), 90.0f);
    }

    // One move as a hand makes it: press on the ring, turn about the formation's centre, release.
    void Turn(int formation, int slot, float degrees)
    {
        rt.Press(OnRing(formation, slot));
        rt.TurnAround(CentreOnScreen(formation), degrees);
        rt.Release();
    }

    int MovingRings() const
    {
        int n = 0;
        for (int f = 0; f < board->GetRingsAvailable(); ++f)
            for (int s = 0; s < GameRingFormation::c_nSlotCount; ++s)
                if (const GameRingContainer* c = FormationAt(f).GetRingContainer(s);
                    c && FormationAt(f).IsSlotShown(s) && c->m_eRingState == GameRingContainer::eMoving)
                    ++n;
        return n;
    }
};

} // namespace boardtest
