#pragma once

// The screenshot writer on a desktop computer. A request is only recorded; the app's frame loop
// takes it after drawing the frame and writes what it drew (app/render/Screenshot) before
// presenting, so the picture is the frame that follows the request, as on a phone.
//
// The game only ever writes its own pictures into its data folder, so anything else is refused
// with a log line and nothing is recorded: a path that leads outside the data folder (through
// "..", a link, or an absolute path elsewhere), the folder itself, a name not ending in ".png"
// (a PNG written over "settings.json" would lose the player's settings), or a path that exists
// and is not a regular file. A relative path is taken inside the data folder. Main thread.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/IScreenshotWriter.h"

class DesktopScreenshotWriter : public IScreenshotWriter {
public:
    explicit DesktopScreenshotWriter(std::filesystem::path dataFolder);

    // The file to write after this frame is drawn, if a request is waiting (checked again now);
    // taking it clears it. The app calls it once per frame, after drawing and before presenting.
    std::optional<std::filesystem::path> TakePending();

    // The absolute file `path` stands for, when the rules above allow it; else nothing, with
    // `reason` set.
    std::optional<std::filesystem::path> Resolve(const std::filesystem::path& path,
                                                 std::string& reason) const;

    void CaptureScreenshot(const std::filesystem::path& path) override;

private:
    std::filesystem::path m_dataFolder;
    std::optional<std::filesystem::path> m_pending;
};
