#pragma once

// The share sheet on a desktop computer, which has no apps to share into: the message is written
// to a small text file next to the picture ("shareScreenD.png" gets "shareScreenD_message.txt")
// and the picture is opened in the system's viewer, so the player can pass both on by hand. What
// was shared is logged.
//
// The picture must be a regular file inside the data folder (the game's own screenshot); any
// other path is refused with a log line, and nothing is written or opened. The message file is
// not written through a link, nor over something that is not a file. A share without a picture
// writes its message to "share_message.txt" in the data folder and opens nothing. Main thread.

#include <filesystem>
#include <string>

#include "platform/IShareSheet.h"

class DesktopUrlOpener;

class DesktopShareSheet : public IShareSheet {
public:
    static constexpr const char* c_strMessageSuffix = "_message.txt";
    static constexpr const char* c_strNoPictureMessageName = "share_message.txt";

    // Neither is owned; `opener` must outlive this sheet.
    DesktopShareSheet(std::filesystem::path dataFolder, DesktopUrlOpener& opener);

    // The message file's text: "Subject: <subject>" and a blank line when there is a subject,
    // then the body and the link, each followed by a line break (an empty link is left out).
    static std::string MessageText(const std::string& body, const std::string& link,
                                   const std::string& subject);

    // The message file of the last share that wrote one; empty before.
    const std::filesystem::path& GetLastMessagePath() const { return m_lastMessagePath; }

    void Share(const std::string& body, const std::filesystem::path& filePath, const std::string& link,
               const std::string& subject, const std::string& mimeType, bool showChooser,
               const std::string& chooserTitle) override;

private:
    // Writes the text to `path`; false (logged) when it is a link, not a file, or cannot be written.
    bool WriteMessage(const std::filesystem::path& path, const std::string& text);

    std::filesystem::path m_dataFolder;
    DesktopUrlOpener& m_opener;
    std::filesystem::path m_lastMessagePath;
};
