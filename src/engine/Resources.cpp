/*
 * Finds and reads files under one process-wide root folder. Paths from callers pass through
 * Resolve, which judges the text of the path without touching the disk; only an empty folder name
 * in List skips it and means the root itself. Failures come back as an empty optional, false or an
 * empty list.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Log.h"

#ifndef ORBITRA_DATA_DIR
// Without a build setting, the root is relative to the working directory.
#define ORBITRA_DATA_DIR "data"
#endif

namespace engine {

namespace {
std::filesystem::path& RootStorage()
{
    // Built on first use, so code running during static initialisation can already call it.
    static std::filesystem::path root = ORBITRA_DATA_DIR;
    return root;
}
} // namespace

void Resources::SetRoot(std::filesystem::path root)
{
    RootStorage() = std::move(root);
}

const std::filesystem::path& Resources::Root()
{
    return RootStorage();
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view relativePath)
{
    const std::filesystem::path relative(relativePath);
    // On Windows "C:file" counts as relative yet names a drive, hence the root name test.
    bool plain = !relative.empty() && relative.is_relative() && !relative.has_root_name();
    // Compares whole path steps: "a..b" passes, while "a/../b" is refused even though it would end
    // up inside.
    for (const auto& part : relative)
        if (part == "..") plain = false;
    if (!plain) {
        Log::Error("Resource path refused (not inside the data folder): " + LogText::Escape(relativePath));
        return std::nullopt;
    }
    return Root() / relative;
}

std::optional<std::string> Resources::ReadText(std::string_view relativePath)
{
    const auto path = Resolve(relativePath);
    if (!path) return std::nullopt;
    // A folder (or a device) where a file should be opens, reads as nothing and would pass for an
    // empty, malformed file: say what it is instead.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(*path, error);
    // A missing file falls through to the failed open below, which logs it as not found.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        Log::Error(
            "Resource could not be read: " + LogText::Escape(path->string()) +
            (std::filesystem::is_directory(status) ? " is a folder, not a file" : " is not a plain file"));
        return std::nullopt;
    }
    // Binary mode keeps line endings as stored.
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        Log::Error("Resource not found: " + LogText::Escape(path->string()));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        Log::Error("Resource could not be read: " + LogText::Escape(path->string()));
        return std::nullopt;
    }
    return text.str();
}

bool Resources::Exists(std::string_view relativePath)
{
    const auto path = Resolve(relativePath);
    std::error_code error;
    // A missing file is silent here, but a refused path still logs.
    return path && std::filesystem::is_regular_file(*path, error);
}

std::vector<std::string> Resources::List(std::string_view relativeFolder, std::string_view extension)
{
    std::vector<std::string> names;
    const auto folder = relativeFolder.empty() ? std::optional(Root()) : Resolve(relativeFolder);
    if (!folder) return names;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(*folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) && name.ends_with(extension)) names.push_back(name);
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace engine
