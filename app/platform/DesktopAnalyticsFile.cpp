#include "app/platform/DesktopAnalyticsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "engine/FileDescriptor.h"
#include "engine/Log.h"

namespace {

using engine::FileDescriptor;

std::string Failure(const char* what, const std::filesystem::path& path, int error)
{
    return std::string(what) + " " + engine::LogText::Escape(path.string()) + ": " + std::strerror(error);
}

// The size of the file up to the end of its last whole line: a line cut short earlier (a write
// that ran out of room, a process killed mid-write) ends at no line break, and the next line must
// not be glued onto it.
off_t WholeLinesEnd(int fd, off_t size)
{
    char last = '\n';
    if (size == 0 || ::pread(fd, &last, 1, size - 1) != 1 || last == '\n') return size;
    char block[4096];
    off_t end = size;
    while (end > 0) {
        const off_t start =
            end > static_cast<off_t>(sizeof block) ? end - static_cast<off_t>(sizeof block) : 0;
        const ssize_t nRead = ::pread(fd, block, static_cast<std::size_t>(end - start), start);
        if (nRead <= 0) return size; // cannot look: leave the file as it is
        for (ssize_t i = nRead; i > 0; --i)
            if (block[i - 1] == '\n') return start + i;
        end = start;
    }
    return 0;
}

} // namespace

void DesktopAnalyticsFile::Append(const engine::OrderedJson& record)
{
    // Invalid UTF-8 in a name or value is replaced rather than refused: the event still counts.
    const std::string line =
        record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    std::lock_guard lock(m_mutex);
    // O_APPEND, so another process appending to the same file (a second instance) never writes
    // over these bytes, nor these over its.
    const FileDescriptor file(::open(m_path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (file.Get() < 0) throw std::runtime_error(Failure("cannot open", m_path, errno) + " for appending");
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) throw std::runtime_error(Failure("cannot look at", m_path, errno));
    const off_t start = WholeLinesEnd(file.Get(), status.st_size);
    if (start != status.st_size && ::ftruncate(file.Get(), start) != 0)
        throw std::runtime_error(Failure("cannot cut the broken last line of", m_path, errno));

    // The line goes in whole or not at all: on a short write (a full disk, a size limit) the file
    // is cut back to where the line began.
    std::size_t nWritten = 0;
    int error = 0;
    while (nWritten < line.size()) {
        const ssize_t n = ::write(file.Get(), line.data() + nWritten, line.size() - nWritten);
        if (n > 0) {
            nWritten += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
    }
    if (error != 0) {
        if (::ftruncate(file.Get(), start) != 0)
            engine::Log::Error(Failure("cannot cut back the unfinished line of", m_path, errno));
        throw std::runtime_error(Failure("cannot write to", m_path, error));
    }
}

bool DesktopAnalyticsFile::CanAppend() const
{
    std::lock_guard lock(m_mutex);
    const FileDescriptor file(::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    return file.Get() >= 0;
}

engine::OrderedJson DesktopAnalyticsFile::ToJson(const AnalyticsValue& value)
{
    return std::visit(
        [](const auto& held) -> engine::OrderedJson {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else
                return engine::ToJson(held); // floats with the fewest digits that read back the same
        },
        value);
}
