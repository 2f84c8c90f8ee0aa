#pragma once

// The system's share sheet: hands a picture and a message to another app (a messenger, mail, a
// social network) that the player picks. Main thread. On a phone the sheet takes the focus, so
// the game is paused while it is open.

#include <filesystem>
#include <string>

class IShareSheet {
public:
    virtual ~IShareSheet() = default;

    // Opens the sheet. `body`: the message; `filePath`: the file to attach, empty for none (it
    // must exist when the call is made); `link`: an address to share beside the message, empty
    // for none; `subject`: the subject line where the target app has one (mail); `mimeType`: the
    // file's type, "image/png"; `showChooser`: whether the player picks the target app every time;
    // `chooserTitle`: the picker's title, empty for the system's. Nothing comes back: whether the
    // player completes the share is not reported. A failure is logged.
    virtual void Share(const std::string& body, const std::filesystem::path& filePath,
                       const std::string& link, const std::string& subject, const std::string& mimeType,
                       bool showChooser, const std::string& chooserTitle) = 0;
};
