/*
 * Decides where a screenshot may be written and holds at most one accepted path until the frame
 * loop asks for it. CaptureScreenshot passes a request through Resolve and stores the resolved
 * path in m_pending; TakePending empties that slot and runs Resolve once more before handing the
 * path over. Resolve only reads the file system, so a refusal changes nothing on disk.
 */
#include "app/platform/DesktopScreenshotWriter.h"

#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace fs = std::filesystem;

DesktopScreenshotWriter::DesktopScreenshotWriter(fs::path dataFolder) : m_dataFolder(std::move(dataFolder)) {}

std::optional<fs::path> DesktopScreenshotWriter::Resolve(const fs::path& path, std::string& reason) const
{
    std::error_code error;
    fs::path folder = fs::weakly_canonical(fs::absolute(m_dataFolder, error), error);
    if (error) {
        reason = "the data folder cannot be resolved (" + error.message() + ")";
        return std::nullopt;
    }
    // weakly_canonical follows the links of every part that exists and drops "." and "..".
    fs::path file = fs::weakly_canonical(path.is_absolute() ? path : folder / path, error);
    if (error) {
        reason = "the path cannot be resolved (" + error.message() + ")";
        return std::nullopt;
    }
    // Compares whole path parts, not text: with the folder /data, /data/a/b.png gives a/b.png,
    // while /database/b.png gives ../database/b.png and is refused.
    fs::path relative = file.lexically_relative(folder);
    if (relative.empty() || relative == "." || *relative.begin() == "..") {
        reason = "it is not inside the data folder";
        return std::nullopt;
    }
    std::string extension = file.extension().string();
    // Lowercased for the comparison alone: "A.PNG" passes and the returned path keeps its
    // spelling.
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (extension != ".png") {
        reason = "it is not a .png file";
        return std::nullopt;
    }
    // Every link that exists was followed above, so one still standing points nowhere: writing
    // through it would create its target, wherever that is.
    fs::path prefix = folder;
    for (const fs::path& part : relative) {
        prefix /= part;
        // symlink_status looks at the link itself; status would follow it and report the missing
        // target.
        if (fs::is_symlink(fs::symlink_status(prefix, error))) {
            reason = "a link that points nowhere is in the way";
            return std::nullopt;
        }
    }
    fs::file_status status = fs::status(file, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        reason = "something other than a file is there";
        return std::nullopt;
    }
    return file;
}

void DesktopScreenshotWriter::CaptureScreenshot(const fs::path& path)
{
    std::string reason;
    std::optional<fs::path> file = Resolve(path, reason);
    // A refused request leaves an earlier waiting one in place.
    if (!file) {
        engine::Log::Warning("Screenshot refused, {}: {}", reason, engine::LogText::Escape(path.string()));
        return;
    }
    if (m_pending && *m_pending != *file)
        engine::Log::Info("Screenshot {} replaces the waiting {}", engine::LogText::Escape(file->string()),
                          engine::LogText::Escape(m_pending->string()));
    m_pending = std::move(file);
}

std::optional<fs::path> DesktopScreenshotWriter::TakePending()
{
    // exchange empties the slot, where a plain move would leave the optional holding a moved-from
    // path. It happens before the check, so a dropped request is not tried again next frame.
    std::optional<fs::path> file = std::exchange(m_pending, std::nullopt);
    if (!file) return std::nullopt;
    // Checked again: the folder may have changed since the request.
    std::string reason;
    if (!Resolve(*file, reason)) {
        engine::Log::Warning("Screenshot dropped, {}: {}", reason, engine::LogText::Escape(file->string()));
        return std::nullopt;
    }
    return file;
}
