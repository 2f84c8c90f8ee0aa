#pragma once

// Writes a picture of the screen to a file, for sharing a won board. Main thread.

#include <filesystem>

class IScreenshotWriter {
public:
    virtual ~IScreenshotWriter() = default;

    // Asks for the screen to be written as a PNG file at `path` (in the app's data folder) once
    // the current frame has been drawn, so the file appears a frame or more after the call: a
    // caller gives it time before reading it. A later request before that frame replaces this one.
    // A path the writer refuses (outside the data folder) is logged and nothing is written; so is
    // a write that fails. There is no answer either way.
    virtual void CaptureScreenshot(const std::filesystem::path& path) = 0;
};
