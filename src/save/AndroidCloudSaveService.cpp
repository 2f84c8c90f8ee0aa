/*
 * Keeps one save in two places, the device copy written through PrefsSaveService and a saved game
 * behind the social service's games service. A sign-in opens the saved game for reading, hands its
 * text to the save's sync listener and then marks the cloud as loaded. From then on a signed-in
 * SetSave also opens it for writing: the cloud's version is read, merged with the device's record
 * and committed. m_strLatest holds the newest text, m_bHeldWrite tells that the device copy still
 * lacks it, and m_nWritesInFlight counts the writes that closing may wait for. Replies arrive
 * through callbacks, which check a life token before touching the service.
 */
#include "save/AndroidCloudSaveService.h"

#include <chrono>
#include <thread>

#include "engine/Log.h"
#include "save/CloudSaveData.h"
#include "save/SaveRecordText.h"
#include "save/SocialServices.h"

namespace {

// A std::string rather than a literal, so that kTag + "text" at the log calls joins strings; two
// literals cannot be added.
const std::string kTag = "[BI.SaveService.AndroidCloudSaveService] ";

const char* Flag(bool value)
{
    return value ? "True" : "False";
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
    // The handlers capture a bare this and are registered under it as owner, which is what lets
    // the destructor take them off again.
    m_socialService->m_onAuthenticateSuccess.Add([this] { OnAuthenticated(); }, this);
    m_socialService->m_onAuthenticateError.Add([this] { OnCloudUnreachable("sign-in failed"); }, this);
    m_socialService->m_onSignOut.Add([this] { OnCloudUnreachable("signed out"); }, this);
    // A player who signed in before this service was built would bring no success event here, so
    // the read is started directly.
    if (IsAuthenticated()) OpenSavedGame();
}

AndroidCloudSaveService::~AndroidCloudSaveService()
{
    // The social service is shared and may outlive this object, so its events must let go of the
    // handlers. Calls already under way at the games service are not cancelled; their callbacks
    // find the life token expired and do nothing.
    if (!m_socialService) return;
    m_socialService->m_onAuthenticateSuccess.RemoveOwner(this);
    m_socialService->m_onAuthenticateError.RemoveOwner(this);
    m_socialService->m_onSignOut.RemoveOwner(this);
}

// Asked anew at each use instead of being stored. The result can be null, and the callers test it,
// also between the steps of one open.
IGamesService* AndroidCloudSaveService::GamesService() const
{
    return m_socialService ? m_socialService->GetGamesService() : nullptr;
}

bool AndroidCloudSaveService::IsAuthenticated() const
{
    return m_socialService && m_socialService->IsAuthenticated();
}

// Tells SetSave whether waiting for the cloud copy still makes sense. While a sign-in is running
// the answer is false unless an earlier failure set the flag, so a text may be held; with nobody
// signed in and no attempt running it is true, and the text is written at once.
bool AndroidCloudSaveService::IsCloudKnownUnreachable() const
{
    if (!m_socialService || !GamesService() || m_bCloudUnreachable) return true;
    return !IsAuthenticated() && !m_socialService->IsAuthenticating();
}

// --- Device copy -----------------------------------------------------------------------------------

bool AndroidCloudSaveService::WriteDeviceCopy(const std::string& data)
{
    // On failure the text stays held: the pipeline retries it, and pause or quit writes it too.
    if (!PrefsSaveService::SetSave(data)) return false;
    // Once a text is stored nothing is held any more, and the unreadable copy has been replaced,
    // so later SetSave calls no longer wait for the cloud.
    m_bHeldWrite = false;
    m_bDeviceCopyUnreadable = false;
    return true;
}

void AndroidCloudSaveService::KeepUnreadableCopy(const std::string& data)
{
    PrefsSaveService::KeepUnreadableCopy(data);
    // From here SetSave holds its text back until the cloud copy has been read or is known to be
    // out of reach, or until a write before exit replaces the device copy.
    m_bDeviceCopyUnreadable = true;
}

bool AndroidCloudSaveService::SetSave(const std::string& data)
{
    // Remembered before any early return, because the held write, the upload after a read and the
    // merge in SaveGame all take their text from here.
    m_strLatest = data;
    if (m_bDeviceCopyUnreadable && !isCloudDataLoaded && !IsCloudKnownUnreachable()) {
        if (!m_bHeldWrite)
            engine::Log::Info(
                kTag + "SaveGame(), the device copy could not be read; it is written once the cloud copy "
                       "has been read");
        m_bHeldWrite = true;
        // True here means the text was accepted, not stored: it sits in m_strLatest until
        // MarkCloudDataLoaded or OnCloudUnreachable writes it.
        return true;
    }
    // Set before the attempt and cleared by WriteDeviceCopy on success, so a failed write leaves
    // the text marked as held.
    m_bHeldWrite = true;
    const bool stored = WriteDeviceCopy(data);
    // No upload before the cloud has been read. The returned value speaks for the device copy
    // alone; the cloud's result comes later through RaiseRemoteWrite.
    if (!isCloudDataLoaded) {
        engine::Log::Info(kTag + "SaveGame(), Cloud data not loaded yet!");
        return stored;
    }
    engine::Log::Info(kTag + "SaveGame(), authenticated: " + Flag(IsAuthenticated()));
    if (IsAuthenticated())
        Open(ePurpose::eWrite);
    else
        engine::Log::Warning(kTag + "Cannot open saved game. Authenticated: " + Flag(IsAuthenticated()));
    return stored;
}

// Unlike SetSave this does not wait for the cloud when the device copy was unreadable, since no
// later moment to write may come. The upload it starts is asynchronous; FinishWritesBeforeExit
// gives it time to end.
bool AndroidCloudSaveService::SetSaveBeforeExit(const std::string& data)
{
    m_strLatest = data;
    m_bHeldWrite = true;
    const bool stored = WriteDeviceCopy(data);
    if (isCloudDataLoaded && IsAuthenticated()) Open(ePurpose::eWrite);
    return stored;
}

// Waits by running the games service's callbacks on the calling thread, as the write's steps
// (open, read, commit) follow one another through them. It returns as soon as the count reaches
// zero and otherwise gives up at the deadline.
void AndroidCloudSaveService::FinishWritesBeforeExit(double maxSeconds)
{
    IGamesService* games = GamesService();
    if (!games || m_nWritesInFlight == 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    for (;;) {
        // Dispatched before the deadline is looked at, so even a maxSeconds of 0 gives waiting
        // replies one chance to run.
        games->DispatchCallbacks();
        if (m_nWritesInFlight == 0) return;
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine::Log::Warning(kTag + "The cloud commit did not finish before closing; the device copy holds the "
                                "save and goes up after the next sign-in");
}

// --- Sign-in -------------------------------------------------------------------------------------

void AndroidCloudSaveService::OnAuthenticated()
{
    // Cleared before the open, so that a SetSave during the read may hold its text again instead
    // of taking the cloud for lost.
    m_bCloudUnreachable = false;
    OpenSavedGame();
}

// Ends the wait for the cloud copy after a failed sign-in, a sign-out, or a read that could not
// open or load the saved game. Without it a held text would stay in memory until the next write.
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

// Starts one open for either purpose. Both callbacks share one request: the conflict callback
// leaves its merged text there, and the opened callback picks it up.
void AndroidCloudSaveService::Open(ePurpose purpose)
{
    IGamesService* games = GamesService();
    if (!games) return;
    auto request = std::make_shared<OpenRequest>();
    request->m_ePurpose = purpose;
    // Counted after the null check, so an open that never starts is not counted. Each path of a
    // write then counts down once, in FinishWrite or in the commit's callback.
    if (purpose == ePurpose::eWrite) ++m_nWritesInFlight;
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
    // A failed write just reports its result, as SetSave has already tried the device copy. A
    // failed read must also release a held text, hence OnCloudUnreachable.
    if (status != IGamesService::SavedGameRequestStatus::Success) {
        if (request.m_ePurpose == ePurpose::eWrite)
            FinishWrite(false);
        else
            OnCloudUnreachable("the saved game could not be opened");
        return;
    }
    IGamesService* games = GamesService();
    if (request.m_ePurpose == ePurpose::eWrite) {
        if (!games) return FinishWrite(false);
        // Read what the opened version holds first: the commit replaces it, so it must carry it.
        std::weak_ptr<char> alive = m_lifeToken;
        // The lambda takes its own copy of the request, merged text included, because the
        // reference passed in need not last until the read replies.
        games->ReadBinaryData(game,
                              [this, alive, request, game](IGamesService::SavedGameRequestStatus readStatus,
                                                           const IGamesService::Bytes& data) {
                                  if (alive.lock()) SaveGame(request, game, readStatus, data);
                              });
        return;
    }
    if (request.m_strMergedText) {
        // Two versions met and were merged: the merge is the cloud's text now. Commit it, so the
        // cloud holds both sides' progress, and hand it over as the read's result.
        Commit(game, *request.m_strMergedText, false);
        DeliverCloudText(*request.m_strMergedText);
        // Must follow the delivery: if the text had to be kept for a later listener, this call
        // sees it pending and puts off the loaded mark.
        MarkCloudDataLoaded();
        return;
    }
    if (!games) return;
    std::weak_ptr<char> alive = m_lifeToken;
    games->ReadBinaryData(game, [this, alive](IGamesService::SavedGameRequestStatus readStatus,
                                              const IGamesService::Bytes& data) {
        if (alive.lock()) OnSavedGameDataRead(readStatus, data);
    });
}

// --- Writing -------------------------------------------------------------------------------------

void AndroidCloudSaveService::SaveGame(const OpenRequest& request, const IGamesService::SavedGame& game,
                                       IGamesService::SavedGameRequestStatus readStatus,
                                       const IGamesService::Bytes& data)
{
    if (readStatus != IGamesService::SavedGameRequestStatus::Success) {
        engine::Log::Warning(kTag + "SaveGame(), the saved game could not be read before writing, status: " +
                             IGamesService::ToString(readStatus));
        // Without knowing what the cloud holds, a commit could wipe progress made elsewhere, so
        // the write ends here as failed.
        return FinishWrite(false);
    }
    // What is committed is the cloud's version (and both versions of a conflict the open met) with
    // the device's record merged in, the device's record as the incoming one: its progress adds to
    // the cloud's, and its newest values of the fields an incoming record replaces are kept.
    std::optional<CloudSaveData> merged = ReadCloudBytes(&data);
    if (request.m_strMergedText) {
        const CloudSaveData both = SaveRecordText::Decode<CloudSaveData>(*request.m_strMergedText);
        if (merged)
            merged->Merge(both);
        else
            merged = both;
    }
    // Taken now and not when the write was asked for, so a save made while the open and read were
    // running goes up with this commit.
    const std::string deviceText = m_strLatest.empty() ? GetSave() : m_strLatest;
    SaveRecordText::eReadStatus deviceStatus = SaveRecordText::eReadStatus::eEmpty;
    const CloudSaveData device = SaveRecordText::Decode<CloudSaveData>(deviceText, &deviceStatus);
    const bool deviceReadable = deviceStatus == SaveRecordText::eReadStatus::eRead;
    if (!merged && !deviceReadable) return FinishWrite(true); // nothing to write
    // Noted before the device's record can fill merged; afterwards a value there would no longer
    // tell that the cloud had one.
    const bool cloudHeldSomething = merged.has_value();
    if (!merged)
        merged = device;
    else if (deviceReadable)
        merged->Merge(device);
    // The check below compares this with the device record encoded afresh rather than with
    // deviceText, so a stored text that merely spells the same record differently does not count
    // as news from the cloud.
    const std::string text = SaveRecordText::Encode(*merged);
    // The save hears of what the cloud had that the device lacked, and writes it to the device copy.
    if (cloudHeldSomething && (!deviceReadable || text != SaveRecordText::Encode(device)))
        DeliverCloudText(text);
    // The text was fixed before the delivery above: a listener that saves in reply starts a write
    // of its own and does not alter what is committed here.
    Commit(game, text, true);
}

// bWrite tells whether this commit ends a counted write. The commit of a merge met while reading
// passes false, since its open was never counted, and so must leave the count alone.
void AndroidCloudSaveService::Commit(const IGamesService::SavedGame& game, const std::string& text,
                                     bool bWrite)
{
    IGamesService* games = GamesService();
    IGamesService::Bytes bytes = StringToByteArray(text);
    if (!games || bytes.empty()) { // never blank the saved game
        if (bWrite) FinishWrite(false);
        return;
    }
    std::weak_ptr<char> alive = m_lifeToken;
    games->CommitUpdate(game, IGamesService::SavedGameMetadataUpdate{}, std::move(bytes),
                        [this, alive, bWrite](IGamesService::SavedGameRequestStatus status,
                                              const IGamesService::SavedGame& written) {
                            if (!alive.lock()) return;
                            // Counted down here and not through FinishWrite, because
                            // OnSavedGameWritten raises the result for both kinds of commit and
                            // listeners would otherwise hear it twice.
                            if (bWrite) --m_nWritesInFlight;
                            OnSavedGameWritten(status, written);
                        });
}

// Ends a counted write that stops before its commit is sent. It must run once per such write: a
// missed or a doubled call keeps the count from resting at zero, and FinishWritesBeforeExit would
// then wait out its whole time.
void AndroidCloudSaveService::FinishWrite(bool success)
{
    --m_nWritesInFlight;
    RaiseRemoteWrite(success);
}

void AndroidCloudSaveService::OnSavedGameWritten(IGamesService::SavedGameRequestStatus status,
                                                 const IGamesService::SavedGame& /*game*/)
{
    engine::Log::Info(kTag + "OnSavedGameWritten(), status: " + IGamesService::ToString(status));
    RaiseRemoteWrite(status == IGamesService::SavedGameRequestStatus::Success);
}

void AndroidCloudSaveService::KeepCloudCopyAside(const std::string& text)
{
    if (const std::optional<std::string> asideKey = StoreAside(text, ".cloud-unreadable-"))
        engine::Log::Error(kTag + "The saved game in the cloud could not be read; it is kept under \"" +
                           *asideKey + "\" and replaced by this device's save");
}

// Gives the record, or nothing both for absent or empty data and for data that cannot be decoded;
// the latter is first put aside under a key of its own. A caller that must tell the two apart has
// to test for empty data itself.
std::optional<CloudSaveData> AndroidCloudSaveService::ReadCloudBytes(const IGamesService::Bytes* data)
{
    if (!data || data->empty()) return std::nullopt;
    const std::string text(data->begin(), data->end());
    SaveRecordText::eReadStatus status = SaveRecordText::eReadStatus::eEmpty;
    CloudSaveData record = SaveRecordText::Decode<CloudSaveData>(text, &status, false);
    if (status == SaveRecordText::eReadStatus::eRead) return record;
    KeepCloudCopyAside(text);
    return std::nullopt;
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
    // An empty saved game counts as readable, as there is nothing damaged in it. It still takes
    // the second branch below, where the device's save is sent up.
    const bool readable = data.empty() || ReadCloudBytes(&data).has_value();
    if (!data.empty() && readable) {
        const std::string text = ByteArrayToString(data);
        engine::Log::Info(kTag + "Saved data retrived.");
        DeliverCloudText(text);
    } else {
        if (readable) engine::Log::Info(kTag + "Saved data is empty.");
        // Nothing comes back to be merged and written (or what came cannot be read and has been
        // kept aside), so what the device kept while the cloud was out of reach goes up now rather
        // than at the next change, replacing a damaged version.
        const std::string upload = m_strLatest.empty() && !m_bDeviceCopyUnreadable ? GetSave() : m_strLatest;
        // Empty when this run has saved nothing and the device copy was unreadable, or when there
        // is no save at all. Then nothing is uploaded, and damaged text from the device does not
        // reach the cloud.
        if (!upload.empty()) {
            m_strLatest = upload;
            m_bHeldWrite = true; // written by MarkCloudDataLoaded, now that the cloud counts as read
        }
    }
    MarkCloudDataLoaded();
}

// Hands cloud text to the save, or keeps it until a listener is added. There is room for one text,
// so a later one replaces an earlier one still waiting.
void AndroidCloudSaveService::DeliverCloudText(const std::string& text)
{
    if (HasSaveSyncListener()) {
        RaiseSaveSync(text, std::string(c_strCloudSource));
        return;
    }
    engine::Log::Info(kTag + "Saved data kept until the save listens.");
    m_strPendingCloudText = text;
}

void AndroidCloudSaveService::MarkCloudDataLoaded()
{
    if (m_strPendingCloudText) {
        // Loaded only once the save has the text: until then a write would go out without it.
        m_bLoadedWhenDelivered = true;
        return;
    }
    // Set before the SetSave below, which would otherwise stop at the device copy, or hold the
    // text once more, and never open the cloud for writing.
    isCloudDataLoaded = true;
    m_bCloudUnreachable = false;
    // SetSave receives m_strLatest itself and assigns it to itself, which leaves the string as it
    // is. This one call writes the held text to the device and, when signed in, to the cloud.
    if (m_bHeldWrite) SetSave(m_strLatest);
}

void AndroidCloudSaveService::OnSaveSyncListenerAdded()
{
    if (!m_strPendingCloudText) return;
    const std::string text = std::move(*m_strPendingCloudText);
    // Moving the text out leaves the optional engaged, so it is reset explicitly. Otherwise
    // MarkCloudDataLoaded below would still see a pending text and put off the loaded mark again.
    m_strPendingCloudText.reset();
    RaiseSaveSync(text, std::string(c_strCloudSource));
    // Set if a read finished while its text was waiting. A text kept by a write does not set it,
    // as the cloud already counts as loaded then.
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
    // Does two separate things: it gathers the readable progress into the request's merged text,
    // and it picks the version the resolver goes on with. The resolver is given the choice alone;
    // the merged text reaches the cloud with the commit after the open.
    const std::optional<CloudSaveData> originalRead = ReadCloudBytes(originalData);
    const std::optional<CloudSaveData> unmergedRead = ReadCloudBytes(unmergedData);
    const bool originalReadable = originalRead.has_value();
    const bool unmergedReadable = unmergedRead.has_value();
    // An unreadable side becomes a default record here, so the flags above, not the records,
    // decide what may be merged or compared.
    const CloudSaveData originalRecord = originalRead.value_or(CloudSaveData{});
    const CloudSaveData unmergedRecord = unmergedRead.value_or(CloudSaveData{});

    // Whatever is readable is kept: the result is the merge of the readable versions (the newer,
    // competing one merged into the current one), with any earlier round's merge, carried to the
    // commit that follows the open, so no side's progress is lost.
    std::optional<CloudSaveData> merged;
    if (request.m_strMergedText) merged = SaveRecordText::Decode<CloudSaveData>(*request.m_strMergedText);
    for (const CloudSaveData* readable :
         {originalReadable ? &originalRecord : nullptr, unmergedReadable ? &unmergedRecord : nullptr}) {
        if (!readable) continue;
        if (merged)
            merged->Merge(*readable);
        else
            merged = *readable; // the first one is "own": its not-merged fields are the ones kept
    }
    // Set even when a single version was readable. An open for reading then commits and delivers
    // this text without reading the saved game again.
    if (merged) request.m_strMergedText = SaveRecordText::Encode(*merged);

    bool chooseUnmerged = true;
    // With both readable, the higher m_nLastPackagePlayed becomes the base and a tie goes to the
    // unmerged one: 12 against an original 12 picks unmerged, 11 against 12 picks original. With
    // one readable, that one is picked; with neither, unmerged.
    if (originalReadable && unmergedReadable) {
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
    resolver.ChooseMetadata(chooseUnmerged ? unmerged : original);
}

// --- Bytes ---------------------------------------------------------------------------------------

IGamesService::Bytes AndroidCloudSaveService::StringToByteArray(const std::string& s)
{
    // The empty result is what Commit recognises as a text it must not send.
    if (s.empty()) {
        engine::Log::Warning(kTag + "Cannot convert null/empty string to byteArray.");
        return {};
    }
    // Copied byte for byte with no terminator or change of encoding, so ByteArrayToString gives
    // back the same text.
    return IGamesService::Bytes(s.begin(), s.end());
}

std::string AndroidCloudSaveService::ByteArrayToString(const IGamesService::Bytes& bytes)
{
    if (bytes.empty()) {
        engine::Log::Warning(kTag + "Cannot convert null/empty byteArray to string.");
        return {};
    }
    return std::string(bytes.begin(), bytes.end());
}
