#pragma once

// A screenshot writer for tests: records every requested path, in order, and writes nothing.

#include <filesystem>
#include <vector>

#include "platform/IScreenshotWriter.h"

class FakeScreenshotWriter : public IScreenshotWriter {
public:
    std::vector<std::filesystem::path> m_requests;

    void CaptureScreenshot(const std::filesystem::path& path) override { m_requests.push_back(path); }
};
