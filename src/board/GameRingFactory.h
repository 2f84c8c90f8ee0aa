#pragma once

// The one scene component through which the board creates formations, cuts and connections from
// their templates, and through which it reads its thresholds, colours and pictures (from the game
// configuration and the ring look-up asset).
//
// Lifetime: exactly one in a scene that shows a board; it registers itself on creation (Awake) and
// before its first frame (Start) takes the configuration from the flow controller and fills the
// ring statics from the look-up asset. BoardTemplates::AddRingFactory builds it with the game's
// templates. Until a configuration is known the getters answer with the shipped defaults.

#include <functional>
#include <string>

#include "core/GameConfig.h"
#include "core/GameRingConfigContainer.h"
#include "core/RingTypes.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/WorldLocal.h"

namespace engine {
class GameObject;
class World;
} // namespace engine
class GameConnection;
class GameRingCut;
class GameRingFormation;

class GameRingFactory : public engine::Component, public RingTypes {
public:
    // Builds one object from a template under `parent` (nullptr: at the root) and returns it.
    using TemplateBuilder =
        std::function<engine::GameObject&(engine::World& world, engine::GameObject* parent)>;

    GameRingConfigContainer m_ringConfigContainer; // the look-up asset
    TemplateBuilder m_formationTemplate;           // must give a GameRingFormation on its root
    TemplateBuilder m_cutTemplate;                 // must give a GameRingCut on its root
    TemplateBuilder m_connectionTemplate;          // must give a GameConnection on its root

    // The game configuration, taken from the flow controller before the first frame; not owned.
    // One per world.
    static inline engine::WorldLocal<GameConfig*> m_gameConfig{nullptr};

    // The factory of `world` registered last, while it lives; else nullptr. Without a world: the
    // current world's.
    static GameRingFactory* GetInstance(engine::World* world = nullptr);

    // A formation from the template, at the root, at a random anchored position (x 200..500,
    // y 200..1000); a level load moves it to its stored centre. nullptr without a template.
    GameRingFormation* CreateRingFormation();
    // A connection from the template, at the root. nullptr without a template.
    GameConnection* CreateConnection();
    // Wraps `ring` in a new cut turned by fRotationSection degrees: the cut takes the ring's place
    // among its siblings (same parent, sibling index and local x, y) and the ring moves under the
    // cut keeping its world placement, so several cuts on one ring nest. nullptr without a template.
    GameRingCut* CreateGameRingCutAlreadyRot(engine::GameObject& ring, float fRotationSection);
    // As above at fRotationSection + (1 - m_fSectionFill) * (-360) * 0.5: the editor's way, which
    // centres the ring picture's gap on the angle.
    GameRingCut* CreateGameRingCut(engine::GameObject& ring, float fRotationSection);

    float GetConnectionHeight() const;
    // Pictures of a ring; note the order (size, type), the reverse of the look-up's.
    const std::string& GetNormalSpriteForRing(eRingSize size, eRingTypes type) const;
    const std::string& GetLockedSpriteForRing(eRingSize size, eRingTypes type) const;
    const std::string& GetGlowSpriteForRing(eRingSize size, eRingTypes type) const;
    engine::Color GetColorForRing(eRingTypes type) const;
    const std::string& GetHintSprite(eRingTypes type) const;
    const std::string& GetRingFunctionalityString(eRingTypes type) const;
    float GetSnapThreshold() const;
    float GetLockThreshold() const;
    engine::Color GetConnectionLockedColor() const;
    engine::Color GetConnectionUnlockedColor() const;

    // The configuration in use: m_gameConfig, or the shipped defaults while there is none.
    static const GameConfig& Config(engine::World* world = nullptr);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::GameObject* Build(const TemplateBuilder& builder, const char* what);
};
