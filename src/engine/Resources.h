#pragma once

// Read-only authored content (levels, configuration assets, text tables) loaded by a path
// relative to the data folder, as a game engine loads its resources. Paths come from content
// (a package list names its packages), so they are confined to the data folder: absolute paths
// and ".." steps are refused with a log line.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    // The folder that holds `data/`'s content. Defaults to the ORBITRA_DATA_DIR the build knows.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The whole file as text, or nothing (with a log line) when it is missing, unreadable, not a
    // plain file (a folder in its place) or the
    // path is not a plain relative path inside the root.
    static std::optional<std::string> ReadText(std::string_view relativePath);
    static bool Exists(std::string_view relativePath);
    // Files directly in a folder of the root whose names end with `extension` (".json"), sorted.
    static std::vector<std::string> List(std::string_view relativeFolder, std::string_view extension);
    // The full path for a relative one, or nothing when it would leave the root.
    static std::optional<std::filesystem::path> Resolve(std::string_view relativePath);
};

} // namespace engine
