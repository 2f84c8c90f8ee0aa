#pragma once

// A small board for the ring tests: a headless runtime with the game manager, the game
// configuration, the ring factory (with a cut template) and the sound service, plus formations
// built slot by slot the way the formation template lays them out. Presses reach the formations
// through the engine's pointer routing: a stand-in for the board's press area sits under every
// formation and forwards pointer down / up to the formation nearest the press, and the four
// board-wide notices are carried to the other formations as the board carries them.
//
// Screen pixels are canvas units times kCanvasScale (0.5), so a mix-up of the two shows.

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ambience/SoundService.h"
#include "board/GameRing.h"
#include "board/GameRingContainer.h"
#include "board/GameRingCut.h"
#include "board/GameRingFactory.h"
#include "board/GameRingFormation.h"
#include "board/GameRingInputHandler.h"
#include "board/GameStar.h"
#include "board/HintRing.h"
#include "board/RippleAnim.h"
#include "core/GameConfig.h"
#include "core/SerializedTile.h"
#include "core/SerializedTileGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/PointerEvents.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "flow/GameManager.h"
#include "scenes/BoardTemplates.h"
#include "scenes/EffectsTemplates.h"
#include "scenes/SoundTemplate.h"

namespace ringtest {

inline constexpr float kCanvasScale = 0.5f;

// Shown slots of a formation: the ring's type, start rotation and cuts as solved angles relative
// to the ring (degrees); the rig turns them into the stored form a level carries.
struct Ring {
    GameRing::eRingTypes type = GameRing::eRingRotateFormationSame;
    float rotation = 0.0f;
    std::vector<float> relativeCuts;
};

// The stand-in for the board's press area: picks the formation whose outer ring is nearest the
// press and hands it the press distance in its canvas units.
class PressForwarder : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
public:
    std::vector<engine::WeakRef<GameRingFormation>>* m_formations = nullptr;
    int m_nForcedSelection = -1;
    engine::WeakRef<GameRingFormation> m_selected;
    bool m_bLastPressTaken = false;

    void OnPointerDown(engine::PointerEventData& eventData) override
    {
        m_selected.Reset();
        m_bLastPressTaken = false;
        const float scale = GetWorld().GetCanvasScale();
        float best = std::numeric_limits<float>::infinity();
        float fLen = 0.0f;
        for (const auto& ref : *m_formations) {
            GameRingFormation* formation = ref.Get();
            if (!formation || formation->m_bNoRingFormation) continue;
            const engine::Vec2 c = formation->GetActualPos();
            const float dist =
                std::fabs((eventData.position - c).Length() - formation->GetMaxInputSize() * scale);
            if (dist < best) {
                best = dist;
                m_selected = formation;
                fLen = (eventData.position - c).Length() / scale;
            }
        }
        if (GameRingFormation* formation = m_selected.Get())
            m_bLastPressTaken = formation->OnPointerDown(fLen, m_nForcedSelection);
        if (!m_bLastPressTaken) m_selected.Reset();
    }
    void OnPointerUp(engine::PointerEventData&) override
    {
        if (GameRingFormation* formation = m_selected.Get()) formation->OnPointerUp();
        m_selected.Reset();
    }

protected:
    void Awake() override { SetUpdateEnabled(false); }
};

struct Notice {
    std::string name;
    engine::WeakRef<GameRingFormation> from;
    float angle;
    GameRing::eRingTypes type;
};

class Rig {
public:
    engine::Runtime rt;
    GameConfig config;
    GameManager* manager = nullptr;
    GameRingFactory* factory = nullptr;
    SoundService* sound = nullptr;
    PressForwarder* area = nullptr;
    std::vector<engine::WeakRef<GameRingFormation>> formations;

    int haptics = 0;
    std::vector<bool> lockNotices;
    std::vector<Notice> notices;
    std::vector<std::pair<engine::WeakRef<GameRingFormation>, int>> moves;

    explicit Rig(float fSnap = 8.0f, float fLock = 4.0f)
    {
        engine::World& world = rt.GetWorld();
        world.SetCanvas(engine::World::kReferenceCanvas, kCanvasScale);
        config.m_nNoOfRingSections = 8;
        config.m_fSnapThresh = fSnap;
        config.m_fLockThresh = fLock;
        GameConfig::s_fSectionAngle = 45.0f;
        GameConfig::s_fHalfSectionAngle = 22.5f;

        engine::GameObject& managerObject = world.CreateObject("GameManager");
        manager = &managerObject.AddComponent<GameManager>();
        GameManager::SetInstance(manager);
        manager->m_gameConfig = &config;
        sound = &BuildSoundService(world);
        manager->m_soundService = sound;

        engine::GameObject& factoryObject = world.CreateObject("GameRingFactory");
        factory = &factoryObject.AddComponent<GameRingFactory>();
        factory->m_cutTemplate = [](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
            engine::GameObject& cut = w.CreateObject("Cut", parent);
            cut.AddComponent<GameRingCut>();
            return cut;
        };
        GameRingFactory::m_gameConfig = &config;
        GameRingFormation::s_greenRingRotationInfluence =
            factory->m_ringConfigContainer.m_fGreenRingInfluenceRatio;

        engine::GameObject& areaObject = world.CreateObject("BoardArea");
        areaObject.Transform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        areaObject.Transform().SetSizeDelta({0.0f, 0.0f});
        areaObject.AddComponent<engine::Image>();
        area = &areaObject.AddComponent<PressForwarder>();
        area->m_formations = &formations;

        GameRingContainer::s_onLightImpactHaptic = [this] { ++haptics; };
        GameRingFormation::s_onFormationLocked = [this](bool bLocked) { lockNotices.push_back(bLocked); };
        GameRingFormation::s_onRegisterMove = [this](GameRingFormation& formation, int slot) {
            moves.emplace_back(&formation, slot);
        };
        GameRingFormation::s_rotateAllRingsType = [this](GameRingFormation::FormationArgs& args,
                                                         GameRing::eRingTypes t) {
            Carry("rotateAllRingsType", args, t, &GameRingFormation::RotateAllRingsOfType);
        };
        GameRingFormation::s_snapAllRingsType = [this](GameRingFormation::FormationArgs& args,
                                                       GameRing::eRingTypes t) {
            Carry("snapAllRingsType", args, t, &GameRingFormation::SnapAllRingsOfType);
        };
        GameRingFormation::s_rotateAllRings = [this](GameRingFormation::FormationArgs& args,
                                                     GameRing::eRingTypes t) {
            Carry("rotateAllRings", args, t, &GameRingFormation::RotateAllRings);
        };
        GameRingFormation::s_snapAllRings = [this](GameRingFormation::FormationArgs& args,
                                                   GameRing::eRingTypes t) {
            Carry("snapAllRings", args, t, &GameRingFormation::SnapAllRings);
        };
    }

    // The stored cut angle that puts a cut at `relative` degrees on a ring starting at `rotation`.
    static float StoredCut(float relative, float rotation)
    {
        return relative + rotation - GameConfig::s_fCutRotateRatio;
    }

    static SerializedTile Tile(const Ring& ring)
    {
        std::vector<float> cuts;
        for (float relative : ring.relativeCuts)
            cuts.push_back(StoredCut(relative, ring.rotation));
        return SerializedTile(ring.type, true, ring.rotation, false, cuts);
    }

    // A formation with four slots of the given radii (canvas units, outermost first) at `centre`
    // (canvas units from the board's centre), loaded with `rings` (a slot without an entry, or past
    // the list, stays empty). Built before the next frame, as a level load does.
    // With `effects` the formation also gets its star, ripples and hint rings.
    GameRingFormation& AddFormation(engine::Vec2 centre, const std::vector<std::pair<int, Ring>>& rings,
                                    std::array<float, 4> radii = {300.0f, 200.0f, 100.0f, 50.0f},
                                    bool effects = false)
    {
        engine::World& world = rt.GetWorld();
        engine::GameObject& root =
            world.CreateObject("Formation" + std::to_string(formations.size()), &area->GetGameObject());
        root.Transform().SetSize({700.0f, 700.0f});
        GameRingFormation& formation = root.AddComponent<GameRingFormation>();
        static constexpr std::array<GameRing::eRingSize, 4> kSizes = {
            GameRing::eRingBig, GameRing::eRingMedium, GameRing::eRingSmall, GameRing::eRingMicro};
        for (int i = 0; i < 4; ++i) {
            const float r = radii[static_cast<std::size_t>(i)];
            engine::GameObject& slot = world.CreateObject("Slot" + std::to_string(i), &root);
            slot.Transform().SetSize({2.0f * r, 2.0f * r});
            engine::GameObject& picture = world.CreateObject("Ring", &slot);
            picture.Transform().SetSize({2.0f * r, 2.0f * r});
            picture.AddComponent<engine::Image>();
            GameRing& ring = picture.AddComponent<GameRing>();
            ring.m_eSize = kSizes[static_cast<std::size_t>(i)];
            GameRingInputHandler& input = slot.AddComponent<GameRingInputHandler>();
            GameRingContainer& container = slot.AddComponent<GameRingContainer>();
            container.m_ring = &ring;
            container.m_ringInput = &input;
            formation.m_gameRings[static_cast<std::size_t>(i)] = &container;
        }
        if (effects) {
            formation.m_star = &BuildStar(world, root);
            formation.m_rippleAnim = &BuildRipples(world, root);
            for (int i = 0; i < 4; ++i)
                formation.m_hintRings[static_cast<std::size_t>(i)] = &BuildHintRing(
                    world, root, kSizes[static_cast<std::size_t>(i)], radii[static_cast<std::size_t>(i)]);
        }
        SerializedTileGroup group(static_cast<int>(formations.size()), centre, 1.0f);
        for (const auto& [slot, ring] : rings)
            group.m_tileArray[static_cast<std::size_t>(slot)] = Tile(ring);
        formation.LoadLevel(group);
        formations.emplace_back(&formation);
        return formation;
    }

    // A formation made by the game's own factory from the game's formation template (which the
    // rig's factory is swapped for), loaded with `rings` like a level does.
    GameRingFormation& AddTemplateFormation(engine::Vec2 centre,
                                            const std::vector<std::pair<int, Ring>>& rings)
    {
        engine::World& world = rt.GetWorld();
        if (!m_bGameFactory) {
            world.DestroyImmediate(factory->GetGameObject());
            factory = &AddRingFactory(world, nullptr);
            GameRingFormation::s_greenRingRotationInfluence =
                factory->m_ringConfigContainer.m_fGreenRingInfluenceRatio;
            m_bGameFactory = true;
        }
        GameRingFormation& formation = *factory->CreateRingFormation();
        formation.GetGameObject().SetParent(&area->GetGameObject(), false);
        SerializedTileGroup group(static_cast<int>(formations.size()), centre, 1.0f);
        for (const auto& [slot, ring] : rings)
            group.m_tileArray[static_cast<std::size_t>(slot)] = Tile(ring);
        formation.LoadLevel(group);
        formations.emplace_back(&formation);
        return formation;
    }

    static GameRingContainer& Slot(GameRingFormation& formation, int i)
    {
        return *formation.GetRingContainer(i);
    }
    static float Rot(GameRingFormation& formation, int i) { return Slot(formation, i).GetRotation(); }

    engine::Vec2 ScreenCentre(GameRingFormation& formation) { return formation.GetActualPos(); }

    // Presses on the ring of slot i, at its radius to the right of the centre.
    void PressRing(GameRingFormation& formation, int i)
    {
        const float radius = Slot(formation, i).GetRingRadius();
        rt.Press(ScreenCentre(formation) + engine::Vec2{radius * kCanvasScale, 0.0f});
    }
    // Turns the pointer about the formation's centre (counter-clockwise positive), one frame per step.
    void Turn(GameRingFormation& formation, float degrees, float maxStep = 5.0f)
    {
        rt.TurnAround(ScreenCentre(formation), degrees, maxStep);
    }
    // Press on slot i, turn by `degrees`, release.
    void Drag(GameRingFormation& formation, int i, float degrees, float maxStep = 5.0f)
    {
        PressRing(formation, i);
        Turn(formation, degrees, maxStep);
        rt.Release();
    }

    // Degrees from a to b the short way, in (-180, 180].
    static float Delta(float from, float to)
    {
        float d = std::fmod(to - from, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (d <= -180.0f) d += 360.0f;
        return d;
    }

private:
    bool m_bGameFactory = false;

    void Carry(const char* name, GameRingFormation::FormationArgs& args, GameRing::eRingTypes type,
               void (GameRingFormation::*op)(float, GameRing::eRingTypes))
    {
        notices.push_back({name, args.first, args.second, type});
        for (const auto& ref : formations) {
            GameRingFormation* formation = ref.Get();
            if (!formation || formation == args.first.Get()) continue;
            (formation->*op)(args.second, type);
        }
    }
};

} // namespace ringtest
