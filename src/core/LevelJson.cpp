/*
 * Turns JSON text into levels, packages and lists of paths, and back again. The Read functions
 * parse into a local object, check it and only then move it into `out`, so a refused text leaves
 * `out` as it was and puts one message in `error`. The Load functions fetch the text from
 * resources, pass it to the matching Read function and log its message. An index names package
 * lists, a list names package files and a package holds levels, so LoadPackageLists works down
 * through LoadPackageList and LoadPackage to ReadPackage.
 */
#include "core/LevelJson.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>

#include "core/ArrayJsonCodec.h"
#include "engine/JsonConfigFile.h"
#include "engine/JsonRecord.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

using engine::OrderedJson;

// Reads every member of a package but its levels, which are read one by one afterwards, so that a
// level's message can give the level's number.
class PackageHeaderReader {
public:
    PackageHeaderReader(const OrderedJson& json, engine::JsonReadContext& context) : m_reader(json, context)
    {
    }
    template <class M> void operator()(std::string_view name, M& member)
    {
        // A package without m_levelObjects therefore raises no error here; ReadPackage looks for
        // that member itself.
        if (name != "m_levelObjects") m_reader(name, member);
    }
    bool Ok() const { return m_reader.Ok(); }

private:
    engine::detail::FieldReader m_reader;
};

constexpr const char* kPackagesKey = "m_packages";
constexpr const char* kPackageListsKey = "m_packageLists";

std::string Number(float value)
{
    return engine::JsonNumberText(value);
}

// The path of one ring slot for messages: Slot(2, 1) gives "m_tiles[2].m_tileArray[1]".
std::string Slot(std::size_t group, std::size_t slot)
{
    return "m_tiles[" + std::to_string(group) + "].m_tileArray[" + std::to_string(slot) + "]";
}

// Both ends are excluded: 359.5 and -359.5 pass, 360 and -360 do not. NaN fails both comparisons
// and is refused too.
bool IsRotation(float value)
{
    return value > -360.0f && value < 360.0f;
}

// "level 3 (m_levelObjects[2])": the global number and the index in the package.
std::string LevelName(const LevelObjectContainer& package, std::size_t index)
{
    // Widened to 64 bits before adding, because this runs before CheckHeader has judged
    // m_nStartLevelNo, which may still be any number the file gave. With a start of 11, index 2 is
    // level 13.
    const std::int64_t number =
        static_cast<std::int64_t>(package.m_nStartLevelNo) + static_cast<std::int64_t>(index);
    return "level " + std::to_string(number) + " (m_levelObjects[" + std::to_string(index) + "])";
}

// Returns the first fault found, or an empty string. `nLevels` is the count of entries read, empty
// ones included, so this can run only after the level loop.
std::string CheckHeader(const LevelObjectContainer& header, std::size_t nLevels)
{
    if (header.m_nStartLevelNo < 1)
        return "m_nStartLevelNo: " + std::to_string(header.m_nStartLevelNo) +
               " is not a level number (they start at 1)";
    // Both ends count, hence the + 1: levels 11 to 20 are 10 levels. An end one below the start
    // gives 0, which matches a package with no levels.
    const std::int64_t span = static_cast<std::int64_t>(header.m_nEndLevelNo) - header.m_nStartLevelNo + 1;
    if (span != static_cast<std::int64_t>(nLevels))
        return "m_nEndLevelNo: levels " + std::to_string(header.m_nStartLevelNo) + " to " +
               std::to_string(header.m_nEndLevelNo) + " are " + std::to_string(span) +
               " levels, but m_levelObjects holds " + std::to_string(nLevels);
    return engine::CheckColorFractions(header.m_color, "m_color");
}

// Parses the text and makes sure it is an object; on failure `error` is "<fileName>: <what is
// wrong>", naming no member.
bool ParseObject(std::string_view text, std::string_view fileName, OrderedJson& json, std::string& error)
{
    const engine::JsonReadResult parsed = engine::detail::ParseJsonText(text, json);
    if (!parsed) {
        error = std::string(fileName) + ": " + parsed.error;
        return false;
    }
    if (!json.is_object()) {
        error = std::string(fileName) + ": expected an object, got " + json.type_name();
        return false;
    }
    return true;
}

// Shared by the package list and the index, which differ only in `key`. Other members of the
// object are ignored, and an empty array is accepted.
bool ReadPaths(std::string_view text, std::string_view fileName, const char* key,
               std::vector<std::string>& out, std::string& error)
{
    try {
        OrderedJson json;
        if (!ParseObject(text, fileName, json, error)) return false;
        const auto it = json.find(key);
        if (it == json.end()) {
            error = std::string(fileName) + ": " + key + ": missing";
            return false;
        }
        std::vector<std::string> paths;
        if (const engine::JsonReadResult read = engine::FromJson(*it, paths); !read) {
            // read.error is taken to begin with read.path and ": ", which is cut off so that the
            // path can follow `key` instead. For the path "[2]", 3 + 2 = 5 characters go, and the
            // message reads "m_packages[2]: ..." after the file name. With an empty path nothing
            // is cut.
            error = std::string(fileName) + ": " + key + read.path + ": " +
                    read.error.substr(read.path.empty() ? 0 : read.path.size() + 2);
            return false;
        }
        for (std::size_t i = 0; i < paths.size(); ++i)
            if (paths[i].empty()) {
                error = std::string(fileName) + ": " + key + "[" + std::to_string(i) + "]: empty path";
                return false;
            }
        out = std::move(paths);
        return true;
    } catch (const std::exception& e) {
        error = std::string(fileName) + ": could not be read: " + e.what();
        return false;
    }
}

// Gives an empty text, after logging the reason, when the list cannot be written; a caller must
// test for that before saving.
std::string WritePaths(const char* key, const std::vector<std::string>& paths)
{
    try {
        OrderedJson json = OrderedJson::object();
        json[key] = engine::ToJson(paths);
        return engine::ToReadableJsonText(json);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Could not write a package list: ") + e.what());
        return {};
    }
}

// Reads a file of the data folder into `out` with `read` (one of the Read functions). False, with one
// error line that ends with `consequence` ("" or "; no levels"), when the file is missing ("<path>:
// <kind> missing or unreadable") or `read` refuses it (its message).
template <class T, class ReadFn>
bool LoadFile(std::string_view relativePath, const char* kind, const char* consequence, ReadFn read, T& out)
{
    const std::optional<std::string> text = engine::Resources::ReadText(relativePath);
    if (!text) {
        engine::Log::Error(std::string(relativePath) + ": " + kind + " missing or unreadable" + consequence);
        return false;
    }
    std::string error;
    // The path is passed on as the file name, so `error` already starts with it and only
    // `consequence` has to be added.
    if (!read(*text, relativePath, out, error)) {
        engine::Log::Error(error + consequence);
        return false;
    }
    return true;
}

// Warnings about content that loads but will not play well.
void WarnAboutLevel(const LevelObject& level, std::string_view where)
{
    if (level.m_connections.empty())
        engine::Log::Warning(std::string(where) +
                             ": m_connections: none; a level without connections is never won");
    // CheckLevel judges connections and hints by position in m_tiles and does not look at m_nID,
    // so a differing ID is only warned about and the level still loads.
    for (std::size_t g = 0; g < level.m_tiles.size(); ++g)
        if (level.m_tiles[g].m_nID != static_cast<int>(g))
            engine::Log::Warning(std::string(where) + ": m_tiles[" + std::to_string(g) +
                                 "].m_nID: " + std::to_string(level.m_tiles[g].m_nID) +
                                 " differs from its position " + std::to_string(g));
}

} // namespace

// Stops at the first fault and returns it as "<member>: <what is wrong>", without a file name,
// which the callers put in front; an empty string means the level passed. Formations are checked
// before the connections and hints that refer to them by index.
std::string LevelJson::CheckLevel(const LevelObject& level)
{
    if (level.m_introducesRing > RingTypes::eRingTypeTotal)
        return "m_introducesRing: " + std::to_string(level.m_introducesRing) +
               " is not a ring type (0..6, or 7 for none)";

    const std::size_t nGroups = level.m_tiles.size();
    for (std::size_t g = 0; g < nGroups; ++g) {
        const SerializedTileGroup& group = level.m_tiles[g];
        const std::string name = "m_tiles[" + std::to_string(g) + "]";
        const engine::Vec2 centre = group.m_centerPosition;
        if (std::fabs(centre.x) > c_fMaxCoordinate)
            return name + ".m_centerPosition.x: " + Number(centre.x) + " is off the board (limit " +
                   Number(c_fMaxCoordinate) + ")";
        if (std::fabs(centre.y) > c_fMaxCoordinate)
            return name + ".m_centerPosition.y: " + Number(centre.y) + " is off the board (limit " +
                   Number(c_fMaxCoordinate) + ")";
        // Written as a negated range so that NaN, which fails every comparison, is refused as
        // well.
        if (!(group.m_fStarScale >= 0.0f && group.m_fStarScale <= c_fMaxStarScale))
            return name + ".m_fStarScale: " + Number(group.m_fStarScale) + " is outside 0.." +
                   Number(c_fMaxStarScale);
        for (std::size_t s = 0; s < group.m_tileArray.size(); ++s) {
            const SerializedTile& tile = group.m_tileArray[s];
            // A slot without a ring is skipped whole, so leftover type, rotation or cuts in it
            // cannot refuse the level.
            if (!tile.m_bExists) continue;
            if (tile.m_type >= RingTypes::eRingTypeTotal)
                return Slot(g, s) + ".m_type: " + std::to_string(tile.m_type) + " is not a ring type (0..6)";
            if (!IsRotation(tile.m_fRotation))
                return Slot(g, s) + ".m_fRotation: " + Number(tile.m_fRotation) +
                       " is not within one turn (-360..360)";
            if (tile.m_cuts.size() > static_cast<std::size_t>(c_nMaxCutsPerRing))
                return Slot(g, s) + ".m_cuts: " + std::to_string(tile.m_cuts.size()) +
                       " cuts, more than a ring holds (" + std::to_string(c_nMaxCutsPerRing) + ")";
        }
    }

    // With 3 formations, 0 to 2 pass while -1 and 3 do not. A level with no formations has no
    // valid index, so any connection or hint in it is refused.
    const auto isGroup = [nGroups](int id) { return id >= 0 && static_cast<std::size_t>(id) < nGroups; };
    const std::string groups = "(the level has " + std::to_string(nGroups) + " formations)";
    for (std::size_t c = 0; c < level.m_connections.size(); ++c) {
        const ConnectionElement& connection = level.m_connections[c];
        const std::string name = "m_connections[" + std::to_string(c) + "]";
        if (!isGroup(connection.m_startID))
            return name + ".m_startID: " + std::to_string(connection.m_startID) +
                   " is not a formation index " + groups;
        if (!isGroup(connection.m_endID))
            return name + ".m_endID: " + std::to_string(connection.m_endID) + " is not a formation index " +
                   groups;
        if (connection.m_endID == connection.m_startID)
            return name + ".m_endID: " + std::to_string(connection.m_endID) +
                   " joins the formation to itself";
    }

    for (std::size_t h = 0; h < level.m_hints.size(); ++h) {
        const SerializedMove& move = level.m_hints[h];
        const std::string name = "m_hints[" + std::to_string(h) + "]";
        if (!isGroup(move.m_nFormationIdx))
            return name + ".m_nFormationIdx: " + std::to_string(move.m_nFormationIdx) +
                   " is not a formation index " + groups;
        if (move.m_nRingIdx < 0 || move.m_nRingIdx >= SerializedTileGroup::c_nNoOfSlots)
            return name + ".m_nRingIdx: " + std::to_string(move.m_nRingIdx) + " is not a ring slot (0..3)";
        // The two range checks above must stay ahead of these look-ups, which index the arrays
        // with the hint's own numbers.
        const SerializedTileGroup& group = level.m_tiles[static_cast<std::size_t>(move.m_nFormationIdx)];
        if (!group.m_tileArray[static_cast<std::size_t>(move.m_nRingIdx)].m_bExists)
            return name + ".m_nRingIdx: slot " + std::to_string(move.m_nRingIdx) + " of formation " +
                   std::to_string(move.m_nFormationIdx) + " holds no ring";
        if (!IsRotation(move.m_fStartRotation))
            return name + ".m_fStartRotation: " + Number(move.m_fStartRotation) +
                   " is not within one turn (-360..360)";
        if (!IsRotation(move.m_fEndRotation))
            return name + ".m_fEndRotation: " + Number(move.m_fEndRotation) +
                   " is not within one turn (-360..360)";
        // The unset value is far outside one turn, so it has to be let through before IsRotation
        // is asked.
        if (move.m_fAlternativeEndRotation != VelquorUtils::UNINITIALIZED_FLOAT &&
            !IsRotation(move.m_fAlternativeEndRotation))
            return name + ".m_fAlternativeEndRotation: " + Number(move.m_fAlternativeEndRotation) +
                   " is neither unset (-222222224) nor within one turn (-360..360)";
    }
    return {};
}

std::string LevelJson::WriteLevel(const LevelObject& level)
{
    return engine::WriteReadableRecord(level, "a level");
}

std::string LevelJson::WritePackage(const LevelObjectContainer& package)
{
    return engine::WriteReadableRecord(package, "a package");
}

// Writes under the same key that ReadPackageList looks for, so the text can be read back.
std::string LevelJson::WritePackageList(const std::vector<std::string>& packagePaths)
{
    return WritePaths(kPackagesKey, packagePaths);
}

std::string LevelJson::WritePackageListIndex(const std::vector<std::string>& listPaths)
{
    return WritePaths(kPackageListsKey, listPaths);
}

bool LevelJson::ReadLevel(std::string_view text, std::string_view fileName, LevelObject& out,
                          std::string& error)
{
    try {
        OrderedJson json;
        if (!ParseObject(text, fileName, json, error)) return false;
        LevelObject level;
        if (const engine::JsonReadResult read = engine::FromJson(json, level); !read) {
            error = std::string(fileName) + ": " + read.error;
            return false;
        }
        if (const std::string fault = CheckLevel(level); !fault.empty()) {
            error = std::string(fileName) + ": " + fault;
            return false;
        }
        // Warnings come after every check, so a refused file yields its error alone.
        WarnAboutLevel(level, fileName);
        out = std::move(level);
        return true;
    } catch (const std::exception& e) {
        error = std::string(fileName) + ": could not be read: " + e.what();
        return false;
    }
}

// Works in a fixed order: header members, then levels one by one, then the header against the
// level count. The first bad level refuses the whole package.
bool LevelJson::ReadPackage(std::string_view text, std::string_view fileName, LevelObjectContainer& out,
                            std::string& error)
{
    const std::string file(fileName);
    try {
        OrderedJson json;
        if (!ParseObject(text, fileName, json, error)) return false;
        LevelObjectContainer package;
        engine::JsonReadContext context;
        // Read before the levels because LevelName needs m_nStartLevelNo for their messages.
        PackageHeaderReader header(json, context);
        package.VisitFields(header);
        if (!header.Ok()) {
            error = file + ": " + context.Result().error;
            return false;
        }
        const auto levelsIt = json.find("m_levelObjects");
        if (levelsIt == json.end()) {
            error = file + ": m_levelObjects: missing";
            return false;
        }
        if (!levelsIt->is_array()) {
            error = file + ": m_levelObjects: expected array, got " + levelsIt->type_name();
            return false;
        }

        package.m_levelObjects.reserve(levelsIt->size());
        for (std::size_t k = 0; k < levelsIt->size(); ++k) {
            const OrderedJson& entry = (*levelsIt)[k];
            const std::string where = file + ": " + LevelName(package, k);
            if (entry.is_null()) {
                // A null entry becomes a default level, unchecked, instead of being dropped. It
                // keeps later levels at their index and number: in a package starting at 11, a
                // null at index 2 stands for level 13 and the next entry is still 14. It also
                // counts towards the total that CheckHeader compares.
                engine::Log::Warning(where + ": empty entry");
                package.m_levelObjects.emplace_back();
                continue;
            }
            LevelObject level;
            if (const engine::JsonReadResult read = engine::FromJson(entry, level); !read) {
                error = where + ": " + read.error;
                return false;
            }
            if (const std::string fault = CheckLevel(level); !fault.empty()) {
                error = where + ": " + fault;
                return false;
            }
            WarnAboutLevel(level, where);
            package.m_levelObjects.emplace_back(std::move(level));
        }
        if (const std::string fault = CheckHeader(package, package.m_levelObjects.size()); !fault.empty()) {
            error = file + ": " + fault;
            return false;
        }
        package.OnEnable();
        out = std::move(package);
        return true;
    } catch (const std::exception& e) {
        // Exceptions from parsing or allocation become an ordinary refusal, so callers have one
        // failure path to handle.
        error = file + ": could not be read: " + e.what();
        return false;
    }
}

bool LevelJson::ReadPackageList(std::string_view text, std::string_view fileName,
                                std::vector<std::string>& out, std::string& error)
{
    return ReadPaths(text, fileName, kPackagesKey, out, error);
}

bool LevelJson::ReadPackageListIndex(std::string_view text, std::string_view fileName,
                                     std::vector<std::string>& out, std::string& error)
{
    return ReadPaths(text, fileName, kPackageListsKey, out, error);
}

bool LevelJson::LoadPackage(std::string_view relativePath, LevelObjectContainer& out)
{
    return LoadFile(relativePath, "package file", "", ReadPackage, out);
}

// False has two meanings: the list itself could not be read and `out` is unchanged, or some
// packages were left out and `out` holds the others in list order.
bool LevelJson::LoadPackageList(std::string_view relativePath, PackageObjectContainer& out)
{
    std::vector<std::string> paths;
    if (!LoadFile(relativePath, "package list", "", ReadPackageList, paths)) return false;
    PackageObjectContainer list;
    bool bAll = true;
    for (const std::string& path : paths) {
        LevelObjectContainer package;
        if (!LoadPackage(path, package)) {
            // A second error line after LoadPackage's own, telling which list lost the package;
            // the loop then goes on with the rest.
            engine::Log::Error(std::string(relativePath) + ": left out " + path +
                               ", which could not be loaded");
            bAll = false;
            continue;
        }
        // Compares with the last package that loaded, not the last one listed. If 11 to 20 was
        // left out between 1 to 10 and 21 to 30, then 10 + 1 is not 21 and the warning appears for
        // the third package. The gap is only reported; the package is still added.
        if (!list.m_packages.empty()) {
            const LevelObjectContainer& previous = list.m_packages.back();
            // Widened so that adding 1 to the largest int cannot overflow.
            if (static_cast<std::int64_t>(previous.m_nEndLevelNo) + 1 != package.m_nStartLevelNo)
                engine::Log::Warning(path + ": m_nStartLevelNo: " + std::to_string(package.m_nStartLevelNo) +
                                     " does not follow the previous package's last level " +
                                     std::to_string(previous.m_nEndLevelNo));
        }
        list.m_packages.push_back(std::move(package));
    }
    out = std::move(list);
    return bAll;
}

// Returns an empty vector when the index cannot be read.
std::vector<PackageObjectContainer> LevelJson::LoadPackageLists(std::string_view indexPath)
{
    std::vector<PackageObjectContainer> lists;
    std::vector<std::string> paths;
    if (!LoadFile(indexPath, "package list index", "; no levels", ReadPackageListIndex, paths)) return lists;
    // Sized up front so that lists[i] always belongs to paths[i]: a list that fails to load stays
    // as an empty container and does not shift those after it. LoadPackageList's result can be
    // dropped because it has already logged each failure.
    lists.resize(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        LoadPackageList(paths[i], lists[i]);
    return lists;
}
