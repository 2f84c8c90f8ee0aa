#pragma once

// Keeps the cloud record in a saved game of the platform games service, with a copy on the device
// (under the cloud copy key of the settings store, which is what GetSave returns).
//
// States: not loaded (writes go to the device copy only) -> a read is requested (on sign-in, or at
// construction when already signed in) -> loaded (after the first successful read, empty or not;
// every later SetSave also opens and commits the saved game while the player is signed in).
//
// What it guarantees, beyond storing text:
// - Each open keeps its own purpose (read or write), so overlapping opens never turn a read into a
//   write over another device's newer saved game.
// - A cloud read that completes before the save pipeline listens is kept and handed over when it
//   does, and the cloud counts as loaded only from then on.
// - A conflict between two versions is settled by merging them by the record's own rules and
//   committing the merge; a version that cannot be read never wins.
// - When the device copy could not be read at start, it is kept aside (KeepUnreadableCopy) and the
//   device copy is written only once the cloud has been read, or is known to be unreachable (no
//   games service, sign-in failed or not under way, the saved game could not be opened or read),
//   or the app is paused or closed.
// - A write never commits over cloud progress it has not seen: it opens the saved game, reads the
//   version it opened, merges the device's record into it by the record's own rules and commits the
//   merge; what the cloud held that the device lacked is handed to the save as cloud text. So a
//   service whose commit replaces the current version (a phone's) loses nothing either.
// - A saved-game version that cannot be read (damaged bytes) is kept aside in the settings store,
//   under "<cloud copy key>.cloud-unreadable-<n>", with one error line, and replaced by the merged
//   record; it never blocks cloud sync.
// - A failed open, read or commit of a write is reported (OnRemoteWrite false) so the pipeline
//   retries; a failed write of the device copy makes SetSave return false, for the same reason.
// - When the app closes, a commit under way is given a bounded time to finish
//   (FinishWritesBeforeExit), the games service's callbacks being delivered meanwhile.
//
// Log lines begin with "[BI.SaveService.AndroidCloudSaveService] "; flags print as True/False and
// statuses by the games service's names.

#include <memory>
#include <optional>
#include <string>

#include "platform/IGamesService.h"
#include "save/CloudSaveData.h"
#include "save/PrefsSaveService.h"

class SocialServices;

class AndroidCloudSaveService : public PrefsSaveService {
public:
    // `socialService` may be null: the service then works as a device-only store (with an error
    // line). It joins the social services' sign-in callbacks and leaves them when destroyed.
    AndroidCloudSaveService(engine::SettingsStore& store, std::string saveName, std::string prefsKey,
                            std::shared_ptr<SocialServices> socialService);
    ~AndroidCloudSaveService() override;

    bool SetSave(const std::string& data) override;
    bool SetSaveBeforeExit(const std::string& data) override;
    void FinishWritesBeforeExit(double maxSeconds) override;
    bool IsRemoteWriteInFlight() const override { return m_nWritesInFlight > 0; }
    void KeepUnreadableCopy(const std::string& data) override;
    bool HasHeldWrite() const override { return m_bHeldWrite; }

    // "authenticated": the platform's local player is signed in.
    bool IsAuthenticated() const;
    bool IsCloudDataLoaded() const { return isCloudDataLoaded; }
    // Opens the saved game to read it (on sign-in); warns and does nothing when signed out.
    void OpenSavedGame();

    // UTF-8 bytes of the text; empty (with a warning) for empty text.
    static IGamesService::Bytes StringToByteArray(const std::string& s);
    // The text of UTF-8 bytes; empty (with a warning) for no bytes.
    static std::string ByteArrayToString(const IGamesService::Bytes& bytes);

protected:
    void OnSaveSyncListenerAdded() override;

private:
    enum class ePurpose { eRead, eWrite };
    // One open of the saved game: what it is for, and the merge of a conflict it met.
    struct OpenRequest {
        ePurpose m_ePurpose = ePurpose::eRead;
        std::optional<std::string> m_strMergedText;
    };

    void Open(ePurpose purpose);
    void OnAuthenticated();
    void OnCloudUnreachable(const char* why);
    void OnSavedGameOpened(OpenRequest& request, IGamesService::SavedGameRequestStatus status,
                           const IGamesService::SavedGame& game);
    void SaveGame(const OpenRequest& request, const IGamesService::SavedGame& game,
                  IGamesService::SavedGameRequestStatus readStatus, const IGamesService::Bytes& data);
    void OnSavedGameWritten(IGamesService::SavedGameRequestStatus status,
                            const IGamesService::SavedGame& game);
    void OnSavedGameDataRead(IGamesService::SavedGameRequestStatus status, const IGamesService::Bytes& data);
    void ConflictResolver(OpenRequest& request, IGamesService::IConflictResolver& resolver,
                          const IGamesService::SavedGame& original, const IGamesService::Bytes* originalData,
                          const IGamesService::SavedGame& unmerged, const IGamesService::Bytes* unmergedData);
    // `bWrite`: the commit ends a write open (counted in m_nWritesInFlight).
    void Commit(const IGamesService::SavedGame& game, const std::string& text, bool bWrite);
    void FinishWrite(bool success);
    // Keeps cloud text that cannot be read aside in the settings store, logging it once.
    void KeepCloudCopyAside(const std::string& text);
    // The record of cloud bytes: nothing when they are empty; when they cannot be read, nothing
    // either, and they are kept aside.
    std::optional<CloudSaveData> ReadCloudBytes(const IGamesService::Bytes* data);
    // Hands cloud text to the pipeline, or keeps it until the pipeline listens.
    void DeliverCloudText(const std::string& text);
    void MarkCloudDataLoaded();
    bool IsCloudKnownUnreachable() const;
    bool WriteDeviceCopy(const std::string& data);
    IGamesService* GamesService() const;

    std::string saveName;
    bool isCloudDataLoaded = false;
    std::shared_ptr<SocialServices> m_socialService;
    std::string m_strLatest;                          // the newest text given to SetSave
    bool m_bDeviceCopyUnreadable = false;             // the stored device copy could not be read at start
    bool m_bHeldWrite = false;                        // m_strLatest has not reached the device copy yet
    bool m_bCloudUnreachable = false;                 // the last sign-in, open or read failed
    std::optional<std::string> m_strPendingCloudText; // read before anyone listened
    bool m_bLoadedWhenDelivered = false;              // the read that brought the pending text succeeded
    int m_nWritesInFlight = 0;                        // write opens whose commit has not finished
    std::shared_ptr<char> m_lifeToken = std::make_shared<char>();
};
