#pragma once

// The game configuration: the shared numbers of the board (sections of a turn, snap and lock
// thresholds, connection thickness and colours), four values the remote configuration may tune,
// and the screen and section statics worked out when a level first starts. One instance, loaded
// from data/config/game_config.json (see ConfigJson) and held by the flow controller.

#include <functional>
#include <string>

#include "engine/Callback.h"
#include "engine/Math.h"
#include "engine/WorldLocal.h"

namespace engine {
class RectTransform;
}

class GameConfig {
public:
    // The keys of the remote configuration that tune this asset, read in this order.
    static constexpr const char* c_strHintFreeLevelKey = "hintFreeLevelNumber";
    static constexpr const char* c_strRateWindowLevelKey = "showRateWindowLevel";
    static constexpr const char* c_strPackageContainerKey = "packageContainerID";
    static constexpr const char* c_strTooltipEnabledKey = "tooltipEnabled";

    // Defaults are the shipped values, so a missing or broken file still gives a playable game.
    int m_nHintFreeMaxLevel = 10;       // level number from which the free-hint flag is cleared
    int m_nRateWindowLevel = 20;        // levels above this number offer the rate prompt
    int m_nCurrentPackageContainer = 0; // index of the package list in use
    bool m_bEnableTooltip = true;       // show the ring-type tooltip on a level that introduces one
    int m_nNoOfRingSections = 8;        // equal sections of a full turn, 1..360
    float m_fSectionFill = 0.95f;       // fill ratio of the ring pictures, (0, 1]; sets the cut offset
    float m_fConnectionHeight = 10.0f;  // thickness of a connection bar, canvas units
    float m_fSnapThresh = 10.0f;        // snap threshold, degrees; below half a section
    float m_fLockThresh = 5.0f;         // lock threshold, degrees
    engine::Color m_connectionMadeColor{0.62f, 0.93f, 1.0f, 1.0f}; // the fill of a made connection
    engine::Color m_connectionColor{0.32f, 0.38f, 0.52f, 0.7f};    // a connection not made

    // --- Statics -------------------------------------------------------------------------------
    // The screen and section values belong to the world whose level manager started the game
    // (OnGameStarted), so two worlds in one process each keep their own.
    static inline engine::WorldLocal<engine::Vec2> s_resolution{{1080.0f, 1920.0f}}; // screen size, pixels
    static inline engine::WorldLocal<engine::Vec2> s_canvasSize{
        {1080.0f, 1920.0f}};                                                    // root canvas, canvas units
    static inline engine::WorldLocal<engine::Vec2> s_canvasScale{{1.0f, 1.0f}}; // root canvas scale (x, y)
    // 360 / m_nNoOfRingSections and half of it, degrees. Set by OnGameStarted; they start at the
    // shipped eight sections so that nothing divides by zero before the first level starts.
    static inline engine::WorldLocal<float> s_fSectionAngle{45.0f};
    static inline engine::WorldLocal<float> s_fHalfSectionAngle{22.5f};
    // Degrees added to every stored cut angle when a ring is built: (1 - 0.95) * 360 * 0.5 in
    // single precision. This and the three below are never changed while the game runs.
    static inline float s_fCutRotateRatio = 9.000002f;
    static inline float s_ratioThreshold = 0.5625f; // the reference width-to-height ratio, 9:16
    static inline float s_flyingObjSpeed = 7.0f;    // speed of the background's flying objects
    static inline bool s_bLoadLevelEditor = false;  // cleared by the editor; read by no rule

    GameConfig() = default;
    GameConfig(const GameConfig& other);
    GameConfig& operator=(const GameConfig& other);
    ~GameConfig();

    // Called once by the level manager with the root canvas's rectangle, before the board is
    // initialised: fills the screen statics, logs "Size (w, h) scale (W, H)" and sets the section
    // angles.
    void OnGameStarted(const engine::RectTransform& transfR);

    // What the configuration needs of the remote configuration: its change notice and typed reads
    // that return the given default for a key without a value. The remote-configuration service
    // hands these over at start-up.
    struct RemoteSource {
        engine::Multicast<>* onChange = nullptr; // must outlive this configuration
        std::function<int(const std::string& key, int defaultValue)> getInt;
        std::function<bool(const std::string& key, bool defaultValue)> getBool;
    };
    // Listens to the remote configuration's changes (once; a second call replaces the first);
    // the listener goes when this configuration is destroyed.
    void Initialize(RemoteSource source);
    // Re-reads the four tunable values, each with its current value as the default, so an absent
    // key leaves its field alone. Only stores plain values. A "packageContainerID" that names no
    // package list (negative, or not below the count given to SetPackageContainerCount) is
    // refused with a log line, and the list in use stays.
    void OnRemoteConfigFetched();
    // How many package lists the game has loaded (LevelJson::LoadPackageLists), so a remote
    // package-list index can be checked where it is stored. Until it is told, only a negative
    // index is refused: the configuration does not read the content itself.
    void SetPackageContainerCount(int nCount) { m_nPackageContainerCount = nCount; }

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_nHintFreeMaxLevel", m_nHintFreeMaxLevel);
        f("m_nRateWindowLevel", m_nRateWindowLevel);
        f("m_nCurrentPackageContainer", m_nCurrentPackageContainer);
        f("m_bEnableTooltip", m_bEnableTooltip);
        f("m_nNoOfRingSections", m_nNoOfRingSections);
        f("m_fSectionFill", m_fSectionFill);
        f("m_fConnectionHeight", m_fConnectionHeight);
        f("m_fSnapThresh", m_fSnapThresh);
        f("m_fLockThresh", m_fLockThresh);
        f("m_connectionMadeColor", m_connectionMadeColor);
        f("m_connectionColor", m_connectionColor);
    }

private:
    void StopListening();

    // The remote source and our registration with it; not copied with the values.
    RemoteSource m_remote;
    engine::ListenerId m_nRemoteListener = 0;
    int m_nPackageContainerCount = -1; // negative: not known
};
