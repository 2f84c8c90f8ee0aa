/*
 * Creates formations, connections and cuts from templates and answers the board's look-ups for
 * thresholds, colours and pictures. Awake puts the component in a per-world slot that GetInstance
 * reads, Start copies tuning values into per-world statics of the container and the formation, and
 * OnDestroy empties the slot. Creation goes through Build, after which the caller checks that the
 * result carries the component it needs. The getters read either the configuration given by Config
 * or the ring look-up asset.
 */
#include "board/GameRingFactory.h"

#include "board/GameConnection.h"
#include "board/GameRingContainer.h"
#include "board/GameRingCut.h"
#include "board/GameRingFormation.h"
#include "core/GameHub.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace {

const engine::WorldLocal<engine::WeakRef<GameRingFactory>> s_instance;

const std::string& SkinOrEmpty(const GameRingConfig* config, bool bLit)
{
    // The result is a reference, so the empty fallback must outlive the call; a function static
    // does.
    static const std::string kNone;
    if (!config) return kNone;
    return bLit ? config->m_litSkin : config->m_lockedSkin;
}

} // namespace

GameRingFactory* GameRingFactory::GetInstance(engine::World* world)
{
    return (world ? s_instance.In(*world) : s_instance.Get()).Get();
}

const GameConfig& GameRingFactory::Config(engine::World* world)
{
    // Static because a reference to it is handed out. It answers while the world's pointer is
    // null, for instance before Start has run.
    static const GameConfig kShipped;
    const GameConfig* config = world ? m_gameConfig.In(*world) : m_gameConfig.Get();
    return config ? *config : kShipped;
}

void GameRingFactory::Awake()
{
    engine::WeakRef<GameRingFactory>& instance = s_instance.In(GetWorld());
    if (GameRingFactory* other = instance.Get(); other && other != this)
        engine::Log::Warning("GameRingFactory: a second factory was created; the newest one is used");
    // The later factory replaces the earlier one even while that one still lives, which is why
    // OnDestroy compares before it clears.
    instance = this;
}

void GameRingFactory::Start()
{
    SetUpdateEnabled(false);
    engine::World& world = GetWorld();
    // Without a hub, or with a hub that has no configuration, the world's pointer keeps its value
    // and Config goes on deciding from that.
    if (GameHub* hub = GameHub::Of(world); hub && hub->m_gameConfig)
        m_gameConfig.In(world) = hub->m_gameConfig;
    GameRingContainer::s_purpleRingRotation.In(world) = m_ringConfigContainer.m_fPurpleRingRotationSpeed;
    GameRingContainer::s_purpleRingRotationTime.In(world) = m_ringConfigContainer.m_fPurpleRingRotationTime;
    // Until this line has run, a formation of this world reads the static's initial influence of
    // 0.5.
    GameRingFormation::s_greenRingRotationInfluence.In(world) =
        m_ringConfigContainer.m_fGreenRingInfluenceRatio;
}

void GameRingFactory::OnDestroy()
{
    // When a replaced factory dies after its successor has registered, the slot must keep pointing
    // at the successor.
    if (engine::WeakRef<GameRingFactory>& instance = s_instance.In(GetWorld()); instance.Get() == this)
        instance.Reset();
}

engine::GameObject* GameRingFactory::Build(const TemplateBuilder& builder, const char* what)
{
    // Calling an empty std::function throws std::bad_function_call, so an unset template is caught
    // here and becomes a null result that each caller tests for.
    if (!builder) {
        engine::Log::Error(std::string("GameRingFactory: no ") + what + " template");
        return nullptr;
    }
    return &builder(GetWorld(), nullptr);
}

GameRingFormation* GameRingFactory::CreateRingFormation()
{
    engine::GameObject* object = Build(m_formationTemplate, "formation");
    if (!object) return nullptr;
    GameRingFormation* formation = object->GetComponent<GameRingFormation>();
    if (!formation) {
        engine::Log::Error("GameRingFactory: the formation template has no GameRingFormation");
        // The template has already put the object into the world, so it must be destroyed before
        // giving up, or it would stay behind at the root.
        GetWorld().Destroy(*object);
        return nullptr;
    }
    const float x = engine::Random::Range(200.0f, 500.0f);
    const float y = engine::Random::Range(200.0f, 1000.0f);
    object->Transform().SetAnchoredPosition({x, y});
    return formation;
}

GameConnection* GameRingFactory::CreateConnection()
{
    engine::GameObject* object = Build(m_connectionTemplate, "connection");
    if (!object) return nullptr;
    GameConnection* connection = object->GetComponent<GameConnection>();
    if (!connection) {
        engine::Log::Error("GameRingFactory: the connection template has no GameConnection");
        GetWorld().Destroy(*object);
    }
    return connection;
}

GameRingCut* GameRingFactory::CreateGameRingCutAlreadyRot(engine::GameObject& ring, float fRotationSection)
{
    // 1. A cut from the template.
    engine::GameObject* object = Build(m_cutTemplate, "cut");
    if (!object) return nullptr;
    GameRingCut* cut = object->GetComponent<GameRingCut>();
    if (!cut) {
        engine::Log::Error("GameRingFactory: the cut template has no GameRingCut");
        GetWorld().Destroy(*object);
        return nullptr;
    }
    // 2. Turned to its angle.
    cut->InitializeWithRotation(fRotationSection);
    // 3. The ring's place among its siblings.
    const int nSiblingIndex = ring.GetSiblingIndex();
    // Read before any reparenting: once the ring sits under the cut, its sibling index and local
    // position relate to the cut and no longer to the old parent.
    const engine::Vec3 localPosition = ring.Transform().GetLocalPosition();
    // 4. The cut takes that place, keeping its world placement (its turn).
    object->SetParent(ring.GetParent(), true);
    object->SetSiblingIndex(nSiblingIndex);
    // Must come before step 5. The ring is then already where it should be and keeps its world
    // placement; moving the cut afterwards would carry the ring along.
    object->Transform().SetLocalPosition({localPosition.x, localPosition.y, 0.0f});
    // 5. The ring goes inside the cut, keeping its world placement.
    ring.SetParent(object, true);
    return cut;
}

GameRingCut* GameRingFactory::CreateGameRingCut(engine::GameObject& ring, float fRotationSection)
{
    // Half the gap, turned backwards: a fill of 0.95 gives 0.05 * -360 * 0.5 = -9 degrees, so a
    // section asked for at 90 is built at 81.
    const float fOffset = (1.0f - Config(&GetWorld()).m_fSectionFill) * -360.0f * 0.5f;
    return CreateGameRingCutAlreadyRot(ring, fRotationSection + fOffset);
}

float GameRingFactory::GetConnectionHeight() const
{
    return Config(&GetWorld()).m_fConnectionHeight;
}

const std::string& GameRingFactory::GetNormalSpriteForRing(eRingSize size, eRingTypes type) const
{
    return SkinOrEmpty(m_ringConfigContainer.GetConfigForRing(type, size), false);
}

const std::string& GameRingFactory::GetLockedSpriteForRing(eRingSize size, eRingTypes type) const
{
    return SkinOrEmpty(m_ringConfigContainer.GetConfigForRing(type, size), false);
}

const std::string& GameRingFactory::GetGlowSpriteForRing(eRingSize size, eRingTypes type) const
{
    return SkinOrEmpty(m_ringConfigContainer.GetConfigForRing(type, size), true);
}

engine::Color GameRingFactory::GetColorForRing(eRingTypes type) const
{
    return m_ringConfigContainer.GetColorForRing(type);
}

const std::string& GameRingFactory::GetHintSprite(eRingTypes type) const
{
    return m_ringConfigContainer.GetHintRing(type);
}

const std::string& GameRingFactory::GetRingFunctionalityString(eRingTypes type) const
{
    return m_ringConfigContainer.GetDescription(type);
}

float GameRingFactory::GetSnapThreshold() const
{
    return Config(&GetWorld()).m_fSnapThresh;
}

float GameRingFactory::GetLockThreshold() const
{
    return Config(&GetWorld()).m_fLockThresh;
}

engine::Color GameRingFactory::GetConnectionLockedColor() const
{
    return Config(&GetWorld()).m_connectionMadeColor;
}

engine::Color GameRingFactory::GetConnectionUnlockedColor() const
{
    return Config(&GetWorld()).m_connectionColor;
}
