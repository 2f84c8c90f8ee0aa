/*
 * Moves the save text between the device's settings store and one saved game, through asynchronous
 * opens. Open starts a request; OnSavedGameOpened then sends a read on to OnSavedGameDataRead, or
 * a write to SaveGame and Commit. Text that was read goes to the listener through
 * DeliverCloudText, after which MarkCloudDataLoaded lets later saves reach the cloud. When an open
 * meets a conflict, ConflictResolver leaves its merge in the shared OpenRequest for the completion
 * to commit.
 */
#include "save/AndroidCloudSaveService.h"

#include "engine/Log.h"
#include "save/CloudSaveData.h"
#include "save/SaveRecordText.h"
#include "save/SocialServices.h"

namespace {

const std::string kTag = "[BI.SaveService.AndroidCloudSaveService] ";

const char* Flag(bool value)
{
    return value ? "True" : "False";
}

// Null or empty data returns early and leaves `record` untouched. A failed decode still assigns
// `record`, so callers must go by the result and not by the record.
bool Readable(const IGamesService::Bytes* data, CloudSaveData& record)
{
    if (!data || data->empty()) return false;
    SaveRecordText::eReadStatus status = SaveRecordText::eReadStatus::eEmpty;
    record =
        SaveRecordText::Decode<CloudSaveData>(AndroidCloudSaveService::ByteArrayToString(*data), &status);
    return status == SaveRecordText::eReadStatus::eRead;
}

} // namespace

AndroidCloudSaveService::AndroidCloudSaveService(engine::SettingsStore& store, std::string saveName,
                                                 std::string prefsKey,
                                                 std::shared_ptr<SocialServices> socialService)
    : PrefsSaveService(store, std::move(prefsKey)), saveName(std::move(saveName)),
      m_socialService(std::move(socialService))
{
    engine::Log::Info(kTag + "Constructor");
    if (!m_socialService) {
        engine::Log::Error(kTag + "SocialService is null. Cloud save will not work properly.");
        return;
    }
    // `this` is also the owner key, which lets the destructor take the callbacks out again. They
    // capture a bare `this`, so they must not stay registered longer than the service lives.
    m_socialService->m_onAuthenticateSuccess.Add([this] { OnAuthenticated(); }, this);
    m_socialService->m_onAuthenticateError.Add([this] { OnCloudUnreachable("sign-in failed"); }, this);
    m_socialService->m_onSignOut.Add([this] { OnCloudUnreachable("signed out"); }, this);
    if (IsAuthenticated()) OpenSavedGame();
}

AndroidCloudSaveService::~AndroidCloudSaveService()
{
    if (!m_socialService) return;
    m_socialService->m_onAuthenticateSuccess.RemoveOwner(this);
    m_socialService->m_onAuthenticateError.RemoveOwner(this);
    m_socialService->m_onSignOut.RemoveOwner(this);
}

// The pointer is borrowed and looked up afresh for each use. It is null without a social service,
// so callers test it first.
IGamesService* AndroidCloudSaveService::GamesService() const
{
    return m_socialService ? m_socialService->GetGamesService() : nullptr;
}

bool AndroidCloudSaveService::IsAuthenticated() const
{
    return m_socialService && m_socialService->IsAuthenticated();
}

// Tells whether waiting for a cloud read is pointless. Being signed out counts only when no
// sign-in is under way, so a save made during sign-in can still be held.
bool AndroidCloudSaveService::IsCloudKnownUnreachable() const
{
    if (!m_socialService || !GamesService() || m_bCloudUnreachable) return true;
    return !IsAuthenticated() && !m_socialService->IsAuthenticating();
}

// --- Device copy -----------------------------------------------------------------------------------

void AndroidCloudSaveService::WriteDeviceCopy(const std::string& data)
{
    // The qualified call matters: a plain SetSave would dispatch to the override below, which
    // calls this method again.
    PrefsSaveService::SetSave(data);
    m_bHeldWrite = false;
    m_bDeviceCopyUnreadable = false;
}

// Besides keeping the text aside, this arms the hold in SetSave; the next WriteDeviceCopy disarms
// it.
void AndroidCloudSaveService::KeepUnreadableCopy(const std::string& data)
{
    PrefsSaveService::KeepUnreadableCopy(data);
    m_bDeviceCopyUnreadable = true;
}

// Remembers the text, writes the device copy, then opens the saved game if the cloud is loaded and
// the player is signed in. The open carries no text: SaveGame takes m_strLatest when the open
// completes, so a save made in between is included.
void AndroidCloudSaveService::SetSave(const std::string& data)
{
    m_strLatest = data;
    // Held only while a cloud read may still arrive; MarkCloudDataLoaded or OnCloudUnreachable
    // releases it. Further saves during the hold just replace m_strLatest, so the newest one is
    // written, and the message is logged once per hold.
    if (m_bDeviceCopyUnreadable && !isCloudDataLoaded && !IsCloudKnownUnreachable()) {
        if (!m_bHeldWrite)
            engine::Log::Info(
                kTag + "SaveGame(), the device copy could not be read; it is written once the cloud copy "
                       "has been read");
        m_bHeldWrite = true;
        return;
    }
    WriteDeviceCopy(data);
    if (!isCloudDataLoaded) {
        engine::Log::Info(kTag + "SaveGame(), Cloud data not loaded yet!");
        return;
    }
    engine::Log::Info(kTag + "SaveGame(), authenticated: " + Flag(IsAuthenticated()));
    if (IsAuthenticated())
        Open(ePurpose::eWrite);
    else
        engine::Log::Warning(kTag + "Cannot open saved game. Authenticated: " + Flag(IsAuthenticated()));
}

// Skips the hold: a write that waits for a cloud answer might never happen once the app is
// closing. The cloud write is still started when possible, but the device copy does not depend on
// it.
void AndroidCloudSaveService::SetSaveBeforeExit(const std::string& data)
{
    m_strLatest = data;
    WriteDeviceCopy(data);
    if (isCloudDataLoaded && IsAuthenticated()) Open(ePurpose::eWrite);
}

// --- Sign-in -------------------------------------------------------------------------------------

void AndroidCloudSaveService::OnAuthenticated()
{
    // Cleared before the open, so that a failure reported during the call itself is not wiped out
    // afterwards.
    m_bCloudUnreachable = false;
    OpenSavedGame();
}

// Ends the wait of a held write, since no cloud text is coming to be combined with it.
// isCloudDataLoaded is left alone: a cloud that was read earlier still counts as loaded.
void AndroidCloudSaveService::OnCloudUnreachable(const char* why)
{
    m_bCloudUnreachable = true;
    if (!m_bHeldWrite) return;
    engine::Log::Info(kTag + "The cloud copy cannot be read (" + why + "); writing the device copy");
    WriteDeviceCopy(m_strLatest);
}

// --- Opening -------------------------------------------------------------------------------------

void AndroidCloudSaveService::OpenSavedGame()
{
    if (!IsAuthenticated()) {
        engine::Log::Warning(kTag + "Cannot open saved game. Authenticated: " + Flag(IsAuthenticated()));
        return;
    }
    engine::Log::Info(kTag + "OpenSavedGame(), authenticated: " + Flag(IsAuthenticated()));
    Open(ePurpose::eRead);
}

void AndroidCloudSaveService::Open(ePurpose purpose)
{
    IGamesService* games = GamesService();
    if (!games) return;
    // Both callbacks share this request, so a merge stored during the conflict is there when the
    // open completes, and overlapping opens do not mix their purposes or merges.
    auto request = std::make_shared<OpenRequest>();
    request->m_ePurpose = purpose;
    // The callbacks may run after the service is destroyed. They lock this token before touching
    // `this`, and once the token is gone they do nothing.
    std::weak_ptr<char> alive = m_lifeToken;
    games->OpenWithManualConflictResolution(
        saveName, IGamesService::DataSource::ReadCacheOrNetwork, true,
        [this, alive,
         request](IGamesService::IConflictResolver& resolver, const IGamesService::SavedGame& original,
                  const IGamesService::Bytes* originalData, const IGamesService::SavedGame& unmerged,
                  const IGamesService::Bytes* unmergedData) {
            if (alive.lock())
                ConflictResolver(*request, resolver, original, originalData, unmerged, unmergedData);
        },
        [this, alive, request](IGamesService::SavedGameRequestStatus status,
                               const IGamesService::SavedGame& game) {
            if (alive.lock()) OnSavedGameOpened(*request, status, game);
        });
}

void AndroidCloudSaveService::OnSavedGameOpened(OpenRequest& request,
                                                IGamesService::SavedGameRequestStatus status,
                                                const IGamesService::SavedGame& game)
{
    engine::Log::Info(kTag + "OnSavedGameOpened(), status: " + IGamesService::ToString(status));
    if (status != IGamesService::SavedGameRequestStatus::Success) {
        // A failed write is only reported, while a failed read also releases a held device write.
        if (request.m_ePurpose == ePurpose::eWrite)
            RaiseRemoteWrite(false);
        else
            OnCloudUnreachable("the saved game could not be opened");
        return;
    }
    if (request.m_ePurpose == ePurpose::eWrite) {
        SaveGame(request, game);
        return;
    }
    if (request.m_strMergedText) {
        // Two versions met and were merged: the merge is the cloud's text now. Commit it, so the
        // cloud holds both sides' progress, and hand it over as the read's result.
        Commit(game, *request.m_strMergedText);
        DeliverCloudText(*request.m_strMergedText);
        MarkCloudDataLoaded();
        return;
    }
    IGamesService* games = GamesService();
    if (!games) return;
    std::weak_ptr<char> alive = m_lifeToken;
    games->ReadBinaryData(game, [this, alive](IGamesService::SavedGameRequestStatus readStatus,
                                              const IGamesService::Bytes& data) {
        if (alive.lock()) OnSavedGameDataRead(readStatus, data);
    });
}

// --- Writing -------------------------------------------------------------------------------------

void AndroidCloudSaveService::SaveGame(const OpenRequest& request, const IGamesService::SavedGame& game)
{
    // m_strLatest is empty until something has been saved in this run; the stored device copy is
    // used then.
    std::string text = m_strLatest.empty() ? GetSave() : m_strLatest;
    if (request.m_strMergedText) {
        // The open met a conflict: what is committed must hold the device's record and both versions.
        SaveRecordText::eReadStatus status = SaveRecordText::eReadStatus::eEmpty;
        CloudSaveData record = SaveRecordText::Decode<CloudSaveData>(text, &status);
        if (status == SaveRecordText::eReadStatus::eRead) {
            // The device's record is the base and the conflict's merge goes into it, so fields
            // that are not merged keep the device's values.
            record.Merge(SaveRecordText::Decode<CloudSaveData>(*request.m_strMergedText));
            text = SaveRecordText::Encode(record);
        } else {
            // The device text does not decode, so the conflict's merge is committed alone.
            text = *request.m_strMergedText;
        }
        // The listener gets the cloud side's progress too, not just the saved game. `text` is a
        // local copy, so a SetSave made by the listener does not alter what is committed below.
        DeliverCloudText(*request.m_strMergedText);
    }
    Commit(game, text);
}

// Serves both ordinary writes and the merge found by a read, so either one reports its outcome
// through OnSavedGameWritten.
void AndroidCloudSaveService::Commit(const IGamesService::SavedGame& game, const std::string& text)
{
    IGamesService* games = GamesService();
    IGamesService::Bytes bytes = StringToByteArray(text);
    if (!games || bytes.empty()) return; // never blank the saved game
    std::weak_ptr<char> alive = m_lifeToken;
    games->CommitUpdate(
        game, IGamesService::SavedGameMetadataUpdate{}, std::move(bytes),
        [this, alive](IGamesService::SavedGameRequestStatus status, const IGamesService::SavedGame& written) {
            if (alive.lock()) OnSavedGameWritten(status, written);
        });
}

void AndroidCloudSaveService::OnSavedGameWritten(IGamesService::SavedGameRequestStatus status,
                                                 const IGamesService::SavedGame& /*game*/)
{
    engine::Log::Info(kTag + "OnSavedGameWritten(), status: " + IGamesService::ToString(status));
    RaiseRemoteWrite(status == IGamesService::SavedGameRequestStatus::Success);
}

// --- Reading -------------------------------------------------------------------------------------

void AndroidCloudSaveService::OnSavedGameDataRead(IGamesService::SavedGameRequestStatus status,
                                                  const IGamesService::Bytes& data)
{
    engine::Log::Info(kTag + "OnSavedGameDataRead(), status: " + IGamesService::ToString(status));
    if (status != IGamesService::SavedGameRequestStatus::Success) {
        OnCloudUnreachable("the saved game could not be read");
        return;
    }
    if (!data.empty()) {
        const std::string text = ByteArrayToString(data);
        engine::Log::Info(kTag + "Saved data retrived.");
        DeliverCloudText(text);
    } else {
        engine::Log::Info(kTag + "Saved data is empty.");
        // Nothing comes back to be merged and written, so what the device kept while the cloud was
        // out of reach goes up now rather than at the next change.
        const std::string upload = m_strLatest.empty() && !m_bDeviceCopyUnreadable ? GetSave() : m_strLatest;
        // The device copy stands in for an empty m_strLatest only if it was readable. For example,
        // with nothing saved yet and a readable copy "X", "X" is marked as held and goes up
        // through SetSave.
        if (!upload.empty()) {
            m_strLatest = upload;
            m_bHeldWrite = true; // written by MarkCloudDataLoaded, now that the cloud counts as read
        }
    }
    MarkCloudDataLoaded();
}

// Text that finds no listener waits in m_strPendingCloudText, where a later undelivered text
// replaces it.
void AndroidCloudSaveService::DeliverCloudText(const std::string& text)
{
    if (HasSaveSyncListener()) {
        RaiseSaveSync(text, std::string(c_strCloudSource));
        return;
    }
    engine::Log::Info(kTag + "Saved data kept until the save listens.");
    m_strPendingCloudText = text;
}

// Call this after DeliverCloudText, because a text still pending postpones the loaded state.
// OnSaveSyncListenerAdded calls it again once the text is handed over.
void AndroidCloudSaveService::MarkCloudDataLoaded()
{
    if (m_strPendingCloudText) {
        // Loaded only once the save has the text: until then a write would go out without it.
        m_bLoadedWhenDelivered = true;
        return;
    }
    isCloudDataLoaded = true;
    m_bCloudUnreachable = false;
    // isCloudDataLoaded is already true, so this SetSave passes the hold test, writes the device
    // copy and, when signed in, opens the saved game for writing. If the listener saved during
    // delivery, m_strLatest is that newer text.
    if (m_bHeldWrite) SetSave(m_strLatest);
}

void AndroidCloudSaveService::OnSaveSyncListenerAdded()
{
    if (!m_strPendingCloudText) return;
    const std::string text = std::move(*m_strPendingCloudText);
    // A moved-from optional still holds a value. Without this reset MarkCloudDataLoaded would see
    // a pending text and postpone the loaded state again.
    m_strPendingCloudText.reset();
    RaiseSaveSync(text, std::string(c_strCloudSource));
    // Not set when the text came from a conflict met by a write, since SaveGame delivers without
    // marking the cloud as loaded.
    if (m_bLoadedWhenDelivered) {
        m_bLoadedWhenDelivered = false;
        MarkCloudDataLoaded();
    }
}

// --- Conflicts -----------------------------------------------------------------------------------

void AndroidCloudSaveService::ConflictResolver(OpenRequest& request,
                                               IGamesService::IConflictResolver& resolver,
                                               const IGamesService::SavedGame& original,
                                               const IGamesService::Bytes* originalData,
                                               const IGamesService::SavedGame& unmerged,
                                               const IGamesService::Bytes* unmergedData)
{
    CloudSaveData originalRecord;
    CloudSaveData unmergedRecord;
    const bool originalReadable = Readable(originalData, originalRecord);
    const bool unmergedReadable = Readable(unmergedData, unmergedRecord);

    // Whatever is readable is kept: the result is the merge of the readable versions (the newer,
    // competing one merged into the current one), with any earlier round's merge, carried to the
    // commit that follows the open, so no side's progress is lost.
    std::optional<CloudSaveData> merged;
    if (request.m_strMergedText) merged = SaveRecordText::Decode<CloudSaveData>(*request.m_strMergedText);
    // With both readable and no earlier merge, the original is copied first and the unmerged
    // version merged into it; with just one readable, that one is the result. An unreadable
    // version is a null pointer here and is skipped.
    for (const CloudSaveData* readable :
         {originalReadable ? &originalRecord : nullptr, unmergedReadable ? &unmergedRecord : nullptr}) {
        if (!readable) continue;
        if (merged)
            merged->Merge(*readable);
        else
            merged = *readable; // the first one is "own": its not-merged fields are the ones kept
    }
    // If nothing was readable in this or an earlier round, the request stays without a merge, and
    // a read goes on to load the chosen version's bytes.
    if (merged) request.m_strMergedText = SaveRecordText::Encode(*merged);

    bool chooseUnmerged = true;
    if (originalReadable && unmergedReadable) {
        // A package number of 12 in the unmerged version beats 10 in the original, and a tie also
        // goes to the unmerged one.
        chooseUnmerged = unmergedRecord.m_nLastPackagePlayed >= originalRecord.m_nLastPackagePlayed;
        engine::Log::Info(kTag + "ConflictResolver(), merging both versions; keeping the " +
                          (chooseUnmerged ? "unmerged" : "original") + " one as the base");
    } else {
        // An unreadable version never wins; with neither readable the newer one is kept, and the
        // device's record replaces it at the next write.
        chooseUnmerged = !originalReadable;
        engine::Log::Warning(kTag + "ConflictResolver(), the " + (chooseUnmerged ? "original" : "unmerged") +
                             " version cannot be read; choosing the " +
                             (chooseUnmerged ? "unmerged" : "original"));
    }
    // This settles only which version the open continues with. The merged text is not passed here;
    // it waits in the request until the open completes.
    resolver.ChooseMetadata(chooseUnmerged ? unmerged : original);
}

// --- Bytes ---------------------------------------------------------------------------------------

IGamesService::Bytes AndroidCloudSaveService::StringToByteArray(const std::string& s)
{
    if (s.empty()) {
        engine::Log::Warning(kTag + "Cannot convert null/empty string to byteArray.");
        return {};
    }
    return IGamesService::Bytes(s.begin(), s.end());
}

std::string AndroidCloudSaveService::ByteArrayToString(const IGamesService::Bytes& bytes)
{
    if (bytes.empty()) {
        engine::Log::Warning(kTag + "Cannot convert null/empty byteArray to string.");
        return {};
    }
    // Copied byte for byte with no UTF-8 check or conversion, so StringToByteArray restores the
    // same bytes. The iterators set the length, so a zero byte inside does not cut the text short.
    return std::string(bytes.begin(), bytes.end());
}
