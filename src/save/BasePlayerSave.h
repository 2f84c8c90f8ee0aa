#pragma once

// The save pipeline: keeps a cloud record and a local record (both BaseSaveData) on their storage
// services. It loads both at start, writes a record after the game has changed it (the local one on
// the next frame, the cloud one at most once per CLOUD_SAVE_DELAY of real time, changes in between
// written together), and merges cloud text that a service reports later, raising OnNewerSave when
// that text held progress this device lacked. PlayerSave is its one concrete form.
//
// Lifetime: a scene component that survives scene loads. Before Initialize both records hold
// defaults and the per-frame step only warns (once). Initialize runs once. The update switch is on
// only while a write is due.
//
// Loading takes the stored values as they are (BaseSaveData::Load), so nothing the player set is
// reset by a restart; stored text that cannot be read is handed back to its service to keep aside
// (KeepUnreadableCopy) and the record starts from defaults. Text arriving later from the cloud is
// merged (BaseSaveData::Merge). A failed write (of the device copy, or of the cloud) stays due and
// is retried on its own, waiting twice as long after each failure in a row (from CLOUD_SAVE_DELAY up
// to c_fMaxCloudRetryDelay), so a win made while the disk was full reaches it once space returns;
// OnApplicationPause(true) and OnApplicationQuit write whatever is due at once, and quitting then
// gives a cloud commit under way up to c_fQuitCloudWait seconds to finish.

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "save/ISaveService.h"
#include "save/NullSaveService.h"
#include "save/SaveRecordText.h"

template <class TCloud, class TLocal> class BasePlayerSave : public engine::Component {
public:
    // Least real time, in seconds, between two cloud writes.
    static constexpr float CLOUD_SAVE_DELAY = 1.0f;
    // Longest wait, in seconds, before retrying a failed cloud write.
    static constexpr float c_fMaxCloudRetryDelay = 64.0f;
    // Longest wait, in real seconds, for the cloud commit of the last write when the app closes.
    static constexpr double c_fQuitCloudWait = 2.0;

    // Called once by the start-up code before the game reads or changes the records. The services
    // are shared with their creator; a missing one is logged and replaced by a NullSaveService.
    void Initialize(std::shared_ptr<ISaveService> cloudSaveService,
                    std::shared_ptr<ISaveService> localSaveService)
    {
        if (initialized) {
            engine::Log::Error("[BI.SaveService] BasePlayerSave.Initialize called again; ignored");
            return;
        }
        engine::Log::Info("[BI.SaveService] Initializing BasePlayerSave...");
        if (!cloudSaveService || !localSaveService)
            engine::Log::Error(
                "[BI.SaveService] A save service is missing; that record is kept in memory only");
        cloudSave = cloudSaveService ? std::move(cloudSaveService) : std::make_shared<NullSaveService>();
        cloudSaveData.InitializeData();
        localSave = localSaveService ? std::move(localSaveService) : std::make_shared<NullSaveService>();
        localSaveData.InitializeData();
        engine::Log::Info("OnInitilization");

        LoadStored(*localSave, localSaveData);
        LoadStored(*cloudSave, cloudSaveData);
        SyncCloud(); // the loaded record goes back to storage (and to the cloud once that has been read)

        initialized = true;
        m_nSaveSyncListener = cloudSave->AddOnSaveSync(
            [this](const std::string& data, const std::string& source) { OnCloudSaveSync(data, source); });
        m_nRemoteWriteListener =
            cloudSave->AddOnRemoteWrite([this](bool success) { OnRemoteWrite(success); });
        SetUpdateEnabled(true);
    }
    bool IsInitialized() const { return initialized; }

    // Raised after every write of either record.
    engine::Multicast<> OnChange;
    // Raised when text from the cloud held progress this device did not have.
    engine::Multicast<> OnNewerSave;

    // Mark a record for writing (see the top of this file for when it happens).
    void SyncLocal()
    {
        isLocalSaveScheduled = true;
        SetUpdateEnabled(true);
    }
    void SyncCloud()
    {
        isCloudSaveScheduled = true;
        SetUpdateEnabled(true);
    }

    // The app went to the background, or is about to close (the engine's lifecycle notices):
    // whatever is due is written at once, without waiting for the cloud delay.
    void OnApplicationPause(bool paused) override
    {
        if (paused) WriteDueNow();
    }
    void OnApplicationQuit() override
    {
        WriteDueNow();
        // The last win goes to the cloud too, not only to the device copy.
        if (initialized) cloudSave->FinishWritesBeforeExit(c_fQuitCloudWait);
    }

    // Read access for tools and tests; the game goes through PlayerSave's operations.
    const TCloud& GetCloudSaveData() const { return cloudSaveData; }
    const TLocal& GetLocalSaveData() const { return localSaveData; }
    bool IsCloudSaveScheduled() const { return isCloudSaveScheduled; }
    bool IsLocalSaveScheduled() const { return isLocalSaveScheduled; }

protected:
    void Awake() override { GetGameObject().MarkSurvivesSceneChange(); }

    void Update() override
    {
        if (!initialized) {
            if (!m_bWarnedNotInitialized)
                engine::Log::Warning("[BI.SaveService] PlayerSave not initialized.");
            m_bWarnedNotInitialized = true;
            SetUpdateEnabled(false);
            return;
        }
        if (isLocalSaveScheduled &&
            (m_fLocalRetryDelay == 0.0f ||
             GetTime().RealtimeSinceStartup() - m_fLocalFailTime > m_fLocalRetryDelay))
            DoSyncLocal();
        if (isCloudSaveScheduled && GetTime().RealtimeSinceStartup() - cloudSaveTime > m_fCloudWriteDelay)
            DoCloudSync(false);
        if (!isLocalSaveScheduled && !isCloudSaveScheduled) SetUpdateEnabled(false);
    }

    void OnDestroy() override
    {
        engine::Log::Info("OnDestroy");
        if (cloudSave) {
            cloudSave->RemoveOnSaveSync(m_nSaveSyncListener);
            cloudSave->RemoveOnRemoteWrite(m_nRemoteWriteListener);
        }
    }

    std::shared_ptr<ISaveService> cloudSave;
    std::shared_ptr<ISaveService> localSave;
    TCloud cloudSaveData;
    TLocal localSaveData;
    bool isCloudSaveScheduled = false;
    double cloudSaveTime = 0.0; // real seconds since start-up of the last cloud write
    bool isLocalSaveScheduled = false;
    bool initialized = false;

private:
    template <class W> static void LoadStored(ISaveService& service, W& record)
    {
        const std::string text = service.GetSave();
        SaveRecordText::eReadStatus status = SaveRecordText::eReadStatus::eEmpty;
        const W stored = SaveRecordText::Decode<W>(text, &status);
        if (status == SaveRecordText::eReadStatus::eUnreadable) service.KeepUnreadableCopy(text);
        if (status == SaveRecordText::eReadStatus::eRead) record.Load(stored);
    }

    void OnCloudSaveSync(const std::string& data, const std::string& source)
    {
        SaveRecordText::eReadStatus status = SaveRecordText::eReadStatus::eEmpty;
        const TCloud incoming = SaveRecordText::Decode<TCloud>(data, &status);
        if (status == SaveRecordText::eReadStatus::eUnreadable)
            engine::Log::Error("[BI.SaveService] The save from " + source +
                               " could not be read; nothing taken from it");
        const bool newer = status == SaveRecordText::eReadStatus::eRead && cloudSaveData.Merge(incoming);
        if (newer && source == ISaveService::c_strCloudSource) OnNewerSave.Invoke();
        SyncCloud();
    }

    void OnRemoteWrite(bool success)
    {
        if (success) {
            // While the device copy keeps failing its own back-off stands.
            if (!m_bCloudDeviceWriteFailed) m_fCloudWriteDelay = CLOUD_SAVE_DELAY;
            return;
        }
        m_fCloudWriteDelay = std::min(m_fCloudWriteDelay * 2.0f, c_fMaxCloudRetryDelay);
        engine::Log::Warning("[BI.SaveService] Cloud write failed; retrying in {} s", m_fCloudWriteDelay);
        SyncCloud();
    }

    void DoSyncLocal()
    {
        isLocalSaveScheduled = false;
        const bool stored = localSave->SetSave(SaveRecordText::Encode(localSaveData));
        if (stored) {
            m_fLocalRetryDelay = 0.0f;
        } else {
            // Still due: tried again after a wait that doubles while the failures go on.
            isLocalSaveScheduled = true;
            m_fLocalFailTime = GetTime().RealtimeSinceStartup();
            m_fLocalRetryDelay = std::clamp(m_fLocalRetryDelay * 2.0f, static_cast<float>(CLOUD_SAVE_DELAY),
                                            c_fMaxCloudRetryDelay);
            engine::Log::Warning("[BI.SaveService] The local save could not be stored; retrying in {} s",
                                 m_fLocalRetryDelay);
        }
        DispatchOnChange();
    }

    void DoCloudSync(bool bBeforeExit)
    {
        // Cleared before the write: a service may report back (and ask for another write) at once.
        isCloudSaveScheduled = false;
        cloudSaveTime = GetTime().RealtimeSinceStartup();
        const std::string text = SaveRecordText::Encode(cloudSaveData);
        const bool stored = bBeforeExit ? cloudSave->SetSaveBeforeExit(text) : cloudSave->SetSave(text);
        if (stored && m_bCloudDeviceWriteFailed) {
            m_bCloudDeviceWriteFailed = false;
            m_fCloudWriteDelay = CLOUD_SAVE_DELAY;
        }
        if (!stored) {
            // The device copy was not written: the record stays due, with the cloud's back-off.
            isCloudSaveScheduled = true;
            m_bCloudDeviceWriteFailed = true;
            m_fCloudWriteDelay = std::min(m_fCloudWriteDelay * 2.0f, c_fMaxCloudRetryDelay);
            engine::Log::Warning("[BI.SaveService] The cloud save could not be stored on the device; "
                                 "retrying in {} s",
                                 m_fCloudWriteDelay);
        }
        DispatchOnChange();
    }

    void WriteDueNow()
    {
        if (!initialized) return;
        if (isLocalSaveScheduled) DoSyncLocal();
        if (isCloudSaveScheduled || cloudSave->HasHeldWrite()) DoCloudSync(true);
    }

    void DispatchOnChange()
    {
        engine::Log::Info("[BasePlayerSave] OnChange");
        OnChange.Invoke();
    }

    float m_fCloudWriteDelay = CLOUD_SAVE_DELAY; // grows after failed cloud writes
    bool m_bCloudDeviceWriteFailed = false;      // the last cloud record write missed the device copy
    float m_fLocalRetryDelay = 0.0f;             // 0 while local writes succeed; grows after failures
    double m_fLocalFailTime = 0.0;               // real seconds since start-up of the last failed one
    engine::ListenerId m_nSaveSyncListener = 0;
    engine::ListenerId m_nRemoteWriteListener = 0;
    bool m_bWarnedNotInitialized = false;
};
