#pragma once

// Where a save record's stored text is kept. The pipeline (BasePlayerSave) reads the text once at
// start, writes it after every scheduled change, and listens for text that arrives later from
// elsewhere (a cloud read) and for the outcome of writes that leave the device.
//
// Main thread only. Listeners are added and removed by their owner (the pipeline, which removes
// itself when destroyed).

#include <string>
#include <string_view>

#include "engine/Callback.h"

class ISaveService {
public:
    using SaveSyncFunction = std::function<void(const std::string& data, const std::string& source)>;

    // The sources OnSaveSync names: text read back from this device, and text from the cloud.
    static constexpr std::string_view c_strLocalSource = "local";
    static constexpr std::string_view c_strCloudSource = "cloud";

    virtual ~ISaveService() = default;

    // The stored text, or the empty string when nothing is stored.
    virtual std::string GetSave() = 0;
    // Stores the text. False when it could not be stored on the device (a full disk, a folder that
    // cannot be written): the text is then still due, and the caller writes it again later.
    virtual bool SetSave(const std::string& data) = 0;
    // The app is being paused or closed: store the text now, also where SetSave would hold it back.
    virtual bool SetSaveBeforeExit(const std::string& data) { return SetSave(data); }
    // The app is closing: give writes that leave the device (a saved-game commit already started)
    // up to `maxSeconds` of real time to finish, delivering their callbacks meanwhile. Nothing by
    // default.
    virtual void FinishWritesBeforeExit(double /*maxSeconds*/) {}
    // Whether a write that leaves the device has been started and has not finished yet.
    virtual bool IsRemoteWriteInFlight() const { return false; }
    // The text GetSave returned could not be read: keep it somewhere aside, so that writing the next
    // record does not destroy what may still be recovered. Nothing by default.
    virtual void KeepUnreadableCopy(const std::string& /*data*/) {}
    // Whether a text given to SetSave is being held back rather than stored (see the cloud service);
    // the pipeline then writes it with SetSaveBeforeExit when the app is paused or closed.
    virtual bool HasHeldWrite() const { return false; }

    // OnSaveSync: raised when text arrives from elsewhere after start, with its source ("cloud").
    engine::ListenerId AddOnSaveSync(SaveSyncFunction function)
    {
        const engine::ListenerId id = m_onSaveSync.Add(std::move(function));
        OnSaveSyncListenerAdded();
        return id;
    }
    void RemoveOnSaveSync(engine::ListenerId id) { m_onSaveSync.Remove(id); }
    bool HasSaveSyncListener() const { return !m_onSaveSync.IsEmpty(); }

    // Raised when a write that leaves the device (a saved-game commit) has finished: true when it
    // succeeded. A failed one is for the caller to retry.
    engine::ListenerId AddOnRemoteWrite(std::function<void(bool success)> function)
    {
        return m_onRemoteWrite.Add(std::move(function));
    }
    void RemoveOnRemoteWrite(engine::ListenerId id) { m_onRemoteWrite.Remove(id); }

protected:
    void RaiseSaveSync(const std::string& data, const std::string& source)
    {
        m_onSaveSync.Invoke(data, source);
    }
    void RaiseRemoteWrite(bool success) { m_onRemoteWrite.Invoke(success); }
    // Called after a SaveSync listener was added.
    virtual void OnSaveSyncListenerAdded() {}

private:
    engine::Multicast<const std::string&, const std::string&> m_onSaveSync;
    engine::Multicast<bool> m_onRemoteWrite;
};
