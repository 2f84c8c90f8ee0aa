/*
 * Copies the configuration's values, derives the screen and section figures for one world, and
 * takes over tunable values from a remote source. Initialize only registers a listener; the fields
 * change later, when the notice calls OnRemoteConfigFetched. The registration belongs to one
 * object: copies never take it, and replacing the source or destroying the object removes it.
 */
#include "core/GameConfig.h"

#include "core/VelquorUtils.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"

// Members are listed by hand here and in operator=, so a new field must be added to both or copies
// will silently miss it. The package count is copied too, although it is not a stored JSON field.
GameConfig::GameConfig(const GameConfig& other)
    : m_nHintFreeMaxLevel(other.m_nHintFreeMaxLevel), m_nRateWindowLevel(other.m_nRateWindowLevel),
      m_nCurrentPackageContainer(other.m_nCurrentPackageContainer), m_bEnableTooltip(other.m_bEnableTooltip),
      m_nNoOfRingSections(other.m_nNoOfRingSections), m_fSectionFill(other.m_fSectionFill),
      m_fConnectionHeight(other.m_fConnectionHeight), m_fSnapThresh(other.m_fSnapThresh),
      m_fLockThresh(other.m_fLockThresh), m_connectionMadeColor(other.m_connectionMadeColor),
      m_connectionColor(other.m_connectionColor), m_nPackageContainerCount(other.m_nPackageContainerCount)
{
    // The remote registration captures `other`; a copy carries the values only.
}

GameConfig& GameConfig::operator=(const GameConfig& other)
{
    if (this == &other) return *this;
    m_nHintFreeMaxLevel = other.m_nHintFreeMaxLevel;
    m_nRateWindowLevel = other.m_nRateWindowLevel;
    m_nCurrentPackageContainer = other.m_nCurrentPackageContainer;
    m_bEnableTooltip = other.m_bEnableTooltip;
    m_nNoOfRingSections = other.m_nNoOfRingSections;
    m_fSectionFill = other.m_fSectionFill;
    m_fConnectionHeight = other.m_fConnectionHeight;
    m_fSnapThresh = other.m_fSnapThresh;
    m_fLockThresh = other.m_fLockThresh;
    m_connectionMadeColor = other.m_connectionMadeColor;
    m_connectionColor = other.m_connectionColor;
    m_nPackageContainerCount = other.m_nPackageContainerCount;
    return *this; // this object's own registration, if any, stays
}

// The listener captures this object's address, so it has to be removed before the object goes.
GameConfig::~GameConfig()
{
    StopListening();
}

void GameConfig::OnGameStarted(const engine::RectTransform& transfR)
{
    // The values go to the world of the canvas that was measured.
    engine::World& world = transfR.GetGameObject().GetWorld();
    const engine::Vec2 size = transfR.GetSize();
    const engine::Vec3 scale = transfR.GetLocalScale();
    s_canvasSize.In(world) = size;
    s_canvasScale.In(world) = {scale.x, scale.y};
    // Canvas units times scale give pixels: a 1080 x 1920 canvas at scale 0.5 is 540 x 960.
    const engine::Vec2 resolution{size.x * scale.x, size.y * scale.y};
    s_resolution.In(world) = resolution;
    engine::Log::Info("Size " + VelquorUtils::ToString(size) + " scale " +
                      VelquorUtils::ToString(resolution));

    // A local copy, so the fallback below leaves the configured field unchanged.
    int nSections = m_nNoOfRingSections;
    if (nSections < 1) {
        // A configuration loaded through ConfigJson cannot get here; one filled in by hand can.
        engine::Log::Error("[Config] m_nNoOfRingSections is " + std::to_string(nSections) +
                           "; using 8 sections");
        nSections = 8;
    }
    // Eight sections give 45 degrees, and 22.5 for the half.
    const float fSection = 360.0f / static_cast<float>(nSections);
    s_fSectionAngle.In(world) = fSection;
    s_fHalfSectionAngle.In(world) = fSection * 0.5f;
}

void GameConfig::Initialize(RemoteSource source)
{
    // Must run before m_remote is replaced, since removing the old listener needs the old source's
    // notice.
    StopListening();
    m_remote = std::move(source);
    if (m_remote.onChange)
        m_nRemoteListener = m_remote.onChange->Add([this] { OnRemoteConfigFetched(); }, this);
}

void GameConfig::OnRemoteConfigFetched()
{
    // The two readers are tested separately, so a source offering just one of them still updates
    // the fields it can.
    if (m_remote.getInt) {
        m_nHintFreeMaxLevel = m_remote.getInt(c_strHintFreeLevelKey, m_nHintFreeMaxLevel);
        m_nRateWindowLevel = m_remote.getInt(c_strRateWindowLevelKey, m_nRateWindowLevel);
        const int nContainer = m_remote.getInt(c_strPackageContainerKey, m_nCurrentPackageContainer);
        // With three lists, 0 to 2 are accepted and 3 is refused. A count of 0 refuses every
        // index, while a negative count means unknown and leaves only the test for negative
        // indices.
        if (nContainer < 0 || (m_nPackageContainerCount >= 0 && nContainer >= m_nPackageContainerCount)) {
            // Checked here, where it is stored, so no reader of the field meets an index out of range.
            engine::Log::Error("[Config] remote " + std::string(c_strPackageContainerKey) + " " +
                               std::to_string(nContainer) + " names no package list" +
                               (m_nPackageContainerCount >= 0
                                    ? " (there are " + std::to_string(m_nPackageContainerCount) + ")"
                                    : std::string()) +
                               "; keeping " + std::to_string(m_nCurrentPackageContainer));
        } else {
            m_nCurrentPackageContainer = nContainer;
        }
    }
    if (m_remote.getBool) m_bEnableTooltip = m_remote.getBool(c_strTooltipEnabledKey, m_bEnableTooltip);
}

void GameConfig::StopListening()
{
    if (m_remote.onChange && m_nRemoteListener != 0) m_remote.onChange->Remove(m_nRemoteListener);
    // Zero stands for "not registered", which makes a second call do nothing. The source itself
    // stays in m_remote.
    m_nRemoteListener = 0;
}
