#pragma once

// Opens addresses in the desktop's browser or mail program (through SDL_OpenURL). The addresses
// come from settings and remote configuration, which is outside input, so each one is checked
// first and anything but a plain web or mail address is refused with a log line:
//   - http and https with a host (letters, digits, '-', '.', or [IPv6]) and an optional port;
//     no user name or password before the host (a known way to dress one site up as another);
//   - mailto with something after the colon;
//   - the app store's "market://details?id=<package>" links, which no PC can follow, become the
//     store's web page of that package (https://play.google.com/store/apps/details?id=<package>,
//     the id percent-encoded; the link's other parameters are dropped).
// The whole address must be printable ASCII made of the characters addresses are written with
// (RFC 3986, '%' only before two hex digits), and at most c_nMaxAddressBytes long (the web page
// a store link becomes, too): no spaces,
// control characters, quotes, backslashes or non-ASCII bytes. file:, javascript:, data:, intent:,
// bare paths and everything else are refused.
//
// OpenFile is the one way to a local file, for the share sheet: a regular file that lies in a
// given folder (after following links), opened as a file:// address built here.
//
// Main thread. The handler is a seam: tests give one that records instead of starting a browser.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/IUrlOpener.h"

class DesktopUrlOpener : public IUrlOpener {
public:
    static constexpr std::size_t c_nMaxAddressBytes = 2048;
    static constexpr const char* c_strStoreWebPage = "https://play.google.com/store/apps/details?id=";

    // Hands a checked address to the system; false when it could not (logged by the handler).
    using Handler = std::function<bool(const std::string& address)>;

    // The outcome of checking an address: when allowed, the address to open (the translated one
    // for a store link); when refused, why, in a few words for the log.
    struct Check {
        bool allowed = false;
        std::string address;
        std::string reason;
    };

    // `handler`: SdlHandler() in the app, LogOnlyHandler() for a run that must not start programs
    // (scripted or headless runs), a recording one in tests.
    explicit DesktopUrlOpener(Handler handler = SdlHandler());

    // SDL_OpenURL; logs SDL's error when it fails.
    static Handler SdlHandler();
    // Logs the address and reports success without opening anything.
    static Handler LogOnlyHandler();

    // The rules at the top of this file; no side effects.
    static Check CheckAddress(std::string_view url);
    // "file://" and the absolute path with every byte but unreserved ones and '/' percent-encoded.
    static std::string FileAddress(const std::filesystem::path& absolutePath);

    // IUrlOpener: checks `url` and opens it; a refusal is logged and returns false.
    bool OpenUrl(const std::string& url) override;

    // The absolute, link-free path of `file` when it is a regular file inside `folder` (both
    // resolved through links and ".."; the folder itself is not inside); else nothing, with
    // `reason` set.
    static std::optional<std::filesystem::path> ResolveOwnFile(const std::filesystem::path& file,
                                                               const std::filesystem::path& folder,
                                                               std::string& reason);
    // Opens `file` as a file:// address when ResolveOwnFile allows it; otherwise logs and returns
    // false.
    bool OpenFile(const std::filesystem::path& file, const std::filesystem::path& folder);

private:
    Handler m_handler;
};
