/*
 * Turns a share into a text file on disk and, when there is a picture, a request to the URL opener
 * to show it. Share builds the text with MessageText, settles the folder and file name, and lets
 * WriteMessage replace the file in one step. The picture is checked before the first write, so a
 * refused one leaves no message behind. The MIME type and the chooser settings only reach the log.
 */
#include "app/platform/DesktopShareSheet.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

#include "app/platform/DesktopUrlOpener.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

DesktopShareSheet::DesktopShareSheet(fs::path dataFolder, DesktopUrlOpener& opener)
    : m_dataFolder(std::move(dataFolder)), m_opener(opener)
{
}

std::string DesktopShareSheet::MessageText(const std::string& body, const std::string& link,
                                           const std::string& subject)
{
    std::string text;
    if (!subject.empty()) text += "Subject: " + subject + "\n\n";
    // The body's line break is added even when the body is empty, so the text is never empty.
    text += body + "\n";
    if (!link.empty()) text += link + "\n";
    return text;
}

bool DesktopShareSheet::WriteMessage(const fs::path& path, const std::string& text)
{
    std::error_code error;
    // symlink_status does not follow a link, so the link itself is seen here. A path where nothing
    // exists yet passes.
    fs::file_status status = fs::symlink_status(path, error);
    if (fs::is_symlink(status) || (fs::exists(status) && !fs::is_regular_file(status))) {
        engine::Log::Warning("Share: not writing the message over {}: it is not a plain file",
                             engine::LogText::Escape(path.string()));
        return false;
    }
    // Written beside it and renamed over it once whole, so a full disk leaves the earlier message
    // or none, never a cut one.
    fs::path temporary = path;
    // The same folder keeps the rename within one file system; the process id keeps two running
    // copies of the app off each other's temporary file.
    temporary += ".tmp-" + std::to_string(::getpid());
    // O_TRUNC discards what an earlier run may have left under this name, O_NOFOLLOW makes the
    // open fail on a link, and O_CLOEXEC keeps the descriptor out of programs started later.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    int failure = fd < 0 ? errno : 0;
    // write may take only part of the text, so the loop goes on from nWritten. EINTR simply tries
    // again, and a result of 0 counts as a full disk so that the loop cannot spin forever.
    for (std::size_t nWritten = 0; failure == 0 && nWritten < text.size();) {
        const ssize_t n = ::write(fd, text.data() + nWritten, text.size() - nWritten);
        if (n > 0)
            nWritten += static_cast<std::size_t>(n);
        else if (n == 0)
            failure = ENOSPC;
        else if (errno != EINTR)
            failure = errno;
    }
    // close can report a write error late, so it is checked before the rename; the first failure
    // is the one kept for the log.
    if (fd >= 0 && ::close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
    // The error number was saved in failure, so the unlink cannot change what is logged.
    if (failure != 0) {
        ::unlink(temporary.c_str());
        engine::Log::Error("Share: could not write the message to {}: {}",
                           engine::LogText::Escape(path.string()), std::strerror(failure));
        return false;
    }
    m_lastMessagePath = path;
    return true;
}

void DesktopShareSheet::Share(const std::string& body, const fs::path& filePath, const std::string& link,
                              const std::string& subject, const std::string& mimeType, bool showChooser,
                              const std::string& chooserTitle)
{
    std::string text = MessageText(body, link, subject);
    if (filePath.empty()) {
        fs::path messagePath = m_dataFolder / c_strNoPictureMessageName;
        if (WriteMessage(messagePath, text))
            engine::Log::Info("Shared a message without a picture: {}",
                              engine::LogText::Escape(messagePath.string()));
        return;
    }

    std::string reason;
    // A relative filePath is resolved against the working directory, not the data folder.
    std::optional<fs::path> picture = DesktopUrlOpener::ResolveOwnFile(filePath, m_dataFolder, reason);
    if (!picture) {
        engine::Log::Warning("Share refused for {}: {}", engine::LogText::Escape(filePath.string()),
                             engine::LogText::Escape(reason));
        return;
    }
    // Built from the resolved picture, so when filePath is a link the message lands beside the
    // real file.
    fs::path messagePath = picture->parent_path() / (picture->stem().string() + c_strMessageSuffix);
    bool written = WriteMessage(messagePath, text);
    // The picture is opened even when the message could not be written; the log line reports the
    // two results separately.
    bool opened = m_opener.OpenFile(*picture, m_dataFolder);
    engine::Log::Info("Shared {} as \"{}\" (chooser {}, title \"{}\"): message {}, picture {}",
                      engine::LogText::Escape(picture->string()), engine::LogText::Escape(mimeType),
                      showChooser ? "on" : "off", engine::LogText::Escape(chooserTitle),
                      written ? engine::LogText::Escape(messagePath.string()) : std::string("not written"),
                      opened ? "opened" : "not opened");
}
