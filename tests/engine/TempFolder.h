#pragma once

// A fresh, empty folder under the system's temporary folder for one test, removed with everything in
// it when the test ends. Names hold the process id and a counter, so parallel test processes never
// share one.

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace engine::test {

class TempFolder {
public:
    explicit TempFolder(const std::string& purpose = "test")
    {
        static std::atomic<int> s_nextId{0};
        m_path = std::filesystem::temp_directory_path() /
                 ("orbitra-" + purpose + "-" + std::to_string(::getpid()) + "-" + std::to_string(s_nextId++));
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace engine::test
