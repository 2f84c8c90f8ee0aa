/*
 * Follows the package list index to its lists and from those to the package files, storing a
 * message for each failure and carrying on with the next item. Only an index failure ends the load
 * early, since it leaves no lists to follow. A package refused as a whole goes to
 * ReadLevelByLevel, which fills the same vector of levels from the raw JSON. The two counts are
 * taken from what was stored.
 */
#include "LevelLibrary.h"

#include <algorithm>

#include "core/LevelJson.h"
#include "engine/JsonRecord.h"
#include "engine/Resources.h"

namespace {

// The game's reader refused the package: read what can be read level by level.
void ReadLevelByLevel(const std::string& path, const std::string& text, LevelLibrary::Package& package)
{
    engine::OrderedJson json;
    try {
        json = engine::OrderedJson::parse(text);
    } catch (const std::exception&) {
        return; // the whole-package message already says why
    }
    if (!json.is_object()) return;
    // Stays 0 when the field is absent or not an integer, which leaves the levels numbered 0 and
    // shown as "?" in messages. With a start of 41, the entry at k = 2 gets number 43.
    int nStart = 0;
    if (const auto it = json.find("m_nStartLevelNo"); it != json.end() && it->is_number_integer())
        nStart = it->get<int>();
    const auto levels = json.find("m_levelObjects");
    if (levels == json.end() || !levels->is_array()) return;
    for (std::size_t k = 0; k < levels->size(); ++k) {
        LevelLibrary::Level entry;
        entry.nIndex = static_cast<int>(k);
        entry.nNumber = nStart > 0 ? nStart + static_cast<int>(k) : 0;
        const engine::OrderedJson& value = (*levels)[k];
        // A null entry is kept with neither level nor error, so a position in package.levels still
        // equals nIndex and neither count includes it.
        if (value.is_null()) {
            package.levels.push_back(std::move(entry));
            continue;
        }
        const std::string name = path + ": level " +
                                 (entry.nNumber > 0 ? std::to_string(entry.nNumber) : "?") +
                                 " (m_levelObjects[" + std::to_string(k) + "])";
        LevelObject level;
        std::string error;
        // The element is turned back into text so that ReadLevel sees this level alone; a failure
        // costs one entry and the loop goes on.
        if (LevelJson::ReadLevel(value.dump(), name, level, error))
            entry.level = std::move(level);
        else
            entry.error = error;
        package.levels.push_back(std::move(entry));
    }
}

} // namespace

LevelLibrary LevelLibrary::Load()
{
    LevelLibrary library;
    const char* indexPath = LevelJson::c_strPackageListsPath;
    const std::optional<std::string> indexText = engine::Resources::ReadText(indexPath);
    if (!indexText) {
        library.m_indexError = std::string(indexPath) + ": missing or unreadable";
        return library;
    }
    if (std::string error;
        !LevelJson::ReadPackageListIndex(*indexText, indexPath, library.m_listPaths, error)) {
        library.m_indexError = error;
        return library;
    }
    // Sized before the loop so that each list has a slot at its own index, left empty when the
    // list reads.
    library.m_listErrors.resize(library.m_listPaths.size());
    for (std::size_t l = 0; l < library.m_listPaths.size(); ++l) {
        const std::string& listPath = library.m_listPaths[l];
        const std::optional<std::string> listText = engine::Resources::ReadText(listPath);
        std::vector<std::string> packagePaths;
        std::string error;
        if (!listText) {
            library.m_listErrors[l] = listPath + ": missing or unreadable";
            continue;
        }
        if (!LevelJson::ReadPackageList(*listText, listPath, packagePaths, error)) {
            library.m_listErrors[l] = error;
            continue;
        }
        for (std::size_t p = 0; p < packagePaths.size(); ++p) {
            const std::string& path = packagePaths[p];
            // The search covers packages that failed too, so a repeated path is neither read nor
            // reported twice and keeps the nList and nInList of its first mention.
            if (std::any_of(library.m_packages.begin(), library.m_packages.end(),
                            [&path](const Package& known) { return known.path == path; }))
                continue;
            Package package;
            package.path = path;
            package.nList = static_cast<int>(l);
            package.nInList = static_cast<int>(p);
            const std::optional<std::string> text = engine::Resources::ReadText(path);
            if (!text) {
                package.error = path + ": package file missing or unreadable";
                library.m_packages.push_back(std::move(package));
                continue;
            }
            LevelObjectContainer container;
            if (LevelJson::ReadPackage(*text, path, container, error)) {
                // The entries are filled before the container is moved into package.package,
                // because its levels must not be read after the move.
                for (std::size_t k = 0; k < container.m_levelObjects.size(); ++k) {
                    Level entry;
                    entry.nIndex = static_cast<int>(k);
                    entry.nNumber = container.m_nStartLevelNo + static_cast<int>(k);
                    entry.level = container.m_levelObjects[k];
                    package.levels.push_back(std::move(entry));
                }
                package.package = std::move(container);
            } else {
                package.error = error;
                // package.error is kept even if each level then reads, so the refusal stays
                // visible beside the recovered levels.
                ReadLevelByLevel(path, *text, package);
            }
            library.m_packages.push_back(std::move(package));
        }
    }
    return library;
}

int LevelLibrary::LevelCount() const
{
    int n = 0;
    for (const Package& package : m_packages)
        for (const Level& level : package.levels)
            if (level.level) ++n;
    return n;
}

// A refused package with one bad level adds two here: one for the package's message and one for
// the level's.
int LevelLibrary::ErrorCount() const
{
    int n = m_indexError.empty() ? 0 : 1;
    for (const std::string& error : m_listErrors)
        if (!error.empty()) ++n;
    for (const Package& package : m_packages) {
        if (!package.error.empty()) ++n;
        for (const Level& level : package.levels)
            if (!level.error.empty()) ++n;
    }
    return n;
}
