#pragma once

// Opens a web address in the system's handler: the browser, the mail program or the app store.
// The game opens its store page, its terms of service and its privacy policy this way. Main thread.

#include <string>

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;

    // Hands `url` to the system. True when it was handed over (whether the handler then shows it
    // is up to the system); false when the address was refused or the system could not take it,
    // which is logged and leaves the game as it was.
    virtual bool OpenUrl(const std::string& url) = 0;
};
