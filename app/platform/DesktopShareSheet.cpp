/*
 * Writes the text of a share to a message file and, if there is a picture, opens that through the
 * URL opener. Share first builds the text, then picks the place: a fixed name in the data folder
 * without a picture, or beside the picture once ResolveOwnFile has accepted it. Writing and
 * opening are independent, so a failed message does not keep the picture from being shown.
 */
#include "app/platform/DesktopShareSheet.h"

#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "app/platform/DesktopLogText.h"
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
    // Body "Hi" with subject "Score" and no link gives "Subject: Score", a blank line and "Hi".
    if (!subject.empty()) text += "Subject: " + subject + "\n\n";
    text += body + "\n";
    if (!link.empty()) text += link + "\n";
    return text;
}

bool DesktopShareSheet::WriteMessage(const fs::path& path, const std::string& text)
{
    std::error_code error;
    // Looks at the link itself. Following it would make a link to a regular file look like a plain
    // file. A path with nothing there passes.
    fs::file_status status = fs::symlink_status(path, error);
    if (fs::is_symlink(status) || (fs::exists(status) && !fs::is_regular_file(status))) {
        engine::Log::Warning("Share: not writing the message over {}: it is not a plain file", path.string());
        return false;
    }
    // Binary mode keeps line feeds as they are on every system; an earlier message is replaced.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Forces buffered text out, so that a failed write shows in the test below.
    file.flush();
    if (!file) {
        engine::Log::Error("Share: could not write the message to {}", path.string());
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
            engine::Log::Info("Shared a message without a picture: {}", messagePath.string());
        return;
    }

    std::string reason;
    std::optional<fs::path> picture = DesktopUrlOpener::ResolveOwnFile(filePath, m_dataFolder, reason);
    if (!picture) {
        engine::Log::Warning("Share refused for {}: {}", DesktopLogText::Printable(filePath.string()),
                             DesktopLogText::Printable(reason));
        return;
    }
    // `picture` has its links followed, so the message lands in the picture's real folder. Only
    // the last extension is cut: "a.b.png" gives "a.b_message.txt".
    fs::path messagePath = picture->parent_path() / (picture->stem().string() + c_strMessageSuffix);
    bool written = WriteMessage(messagePath, text);
    bool opened = m_opener.OpenFile(*picture, m_dataFolder);
    // The type, chooser flag and title have no effect beyond this log line.
    engine::Log::Info("Shared {} as \"{}\" (chooser {}, title \"{}\"): message {}, picture {}",
                      picture->string(), mimeType, showChooser ? "on" : "off", chooserTitle,
                      written ? messagePath.string() : std::string("not written"),
                      opened ? "opened" : "not opened");
}
