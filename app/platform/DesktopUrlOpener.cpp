/*
 * Checks an address, rewrites it where needed and passes the result to a replaceable handler.
 * OpenUrl goes through CheckAddress, which tests the characters first, then splits off the scheme
 * and leaves hosts to CheckAuthority and store links to CheckStoreLink. OpenFile takes a separate
 * path: ResolveOwnFile settles the real file and FileAddress builds the address, without
 * CheckAddress, which refuses file addresses. Both end in m_handler, whose result they return.
 */
#include "app/platform/DesktopUrlOpener.h"

#include <string_view>
#include <system_error>
#include <utility>

#include <SDL.h>

#include "engine/Log.h"

namespace {

namespace fs = std::filesystem;

// Compares ASCII ranges directly, so the answer depends neither on the locale nor on whether char
// is signed.
bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsUnreserved(char c)
{
    return IsLetter(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
// The characters of RFC 3986: unreserved, general and sub-delimiters, and '%'.
bool IsAddressCharacter(char c)
{
    return IsUnreserved(c) || std::string_view(":/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}
// The caller must have checked c with IsHexDigit; another character gives a meaningless number.
// For example 'f' gives 5 + 10 = 15.
int HexValue(char c)
{
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Every byte but the unreserved ones (and those in `keep`) as %XX.
std::string PercentEncode(std::string_view text, std::string_view keep = {})
{
    static constexpr char c_hex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        if (IsUnreserved(c) || keep.find(c) != std::string_view::npos) {
            out.push_back(c);
        } else {
            // Where char is signed, a byte from 0x80 up is negative, and shifting it would index
            // outside c_hex. As unsigned, 0xE9 becomes "%E9".
            auto byte = static_cast<unsigned char>(c);
            out.push_back('%');
            out.push_back(c_hex[byte >> 4]);
            out.push_back(c_hex[byte & 0x0F]);
        }
    }
    return out;
}
// `text` with its %XX escapes decoded; the caller has checked that each '%' has two hex digits.
std::string PercentDecode(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bounds test comes before the two reads, and a '%' without two hex digits is copied
        // as it stands.
        if (text[i] == '%' && i + 2 < text.size() && IsHexDigit(text[i + 1]) && IsHexDigit(text[i + 2])) {
            // "%2F" gives 2 * 16 + 15 = 47, which is '/'. The output is not decoded again, so
            // "%2541" becomes "%41".
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

DesktopUrlOpener::Check Refuse(std::string reason)
{
    return {false, {}, std::move(reason)};
}
DesktopUrlOpener::Check Allow(std::string address)
{
    return {true, std::move(address), {}};
}

// The "host[:port]" of a web address; empty when it is fine, else the reason to refuse it.
std::string CheckAuthority(std::string_view authority)
{
    // Looked for before the split at the colon, which would otherwise take "name:password@host"
    // for a host and a port.
    if (authority.find('@') != std::string_view::npos) return "a user name or password before the host";
    // An empty port means that none was given, so a colon with nothing after it has to be refused
    // where it is found.
    std::string_view host = authority;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') { // an IPv6 address
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return "an unclosed [ in the host";
        // For "[::1]:8080" close is 4, so the host is the 3 characters "::1" and the port is
        // "8080". Only the host's characters are checked, not the grouping of an IPv6 address.
        host = authority.substr(1, close - 1);
        for (char c : host)
            if (!IsHexDigit(c) && c != ':' && c != '.') return "a bad IPv6 host";
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return "text after the host";
            port = after.substr(1);
            if (port.empty()) return "an empty port";
        }
    } else {
        // Splits at the first colon; a second one ends up in the port and fails the digit test
        // below.
        std::size_t colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            if (port.empty()) return "an empty port";
        }
        for (char c : host)
            if (!IsLetter(c) && !IsDigit(c) && c != '-' && c != '.') return "a character hosts do not use";
    }
    if (host.empty()) return "no host";
    if (!port.empty()) {
        // Five digits keep value at 99999 or less, so the sum cannot overflow before the range
        // test. Leading zeros count towards the five: "00080" passes as 80, "000080" does not.
        if (port.size() > 5) return "a bad port";
        int value = 0;
        for (char c : port) {
            if (!IsDigit(c)) return "a bad port";
            value = value * 10 + (c - '0');
        }
        if (value == 0 || value > 65535) return "a bad port";
    }
    return {};
}

// `rest` is what follows "market:". CheckAddress has already tested its characters and escapes,
// which PercentDecode relies on.
DesktopUrlOpener::Check CheckStoreLink(std::string_view rest)
{
    constexpr std::string_view c_details = "//details?";
    if (rest.substr(0, c_details.size()) != c_details) return Refuse("a store link other than details?id=");
    std::string_view query = rest.substr(c_details.size());
    // Without a '#', find returns npos and substr keeps the whole query.
    query = query.substr(0, query.find('#'));
    // Takes one parameter per turn: "a=1&id=com.x" skips "a=1", then finds the id "com.x".
    while (!query.empty()) {
        std::size_t end = query.find('&');
        std::string_view parameter = query.substr(0, end);
        if (parameter.substr(0, 3) == "id=") {
            std::string id = PercentDecode(parameter.substr(3));
            // An empty id ends the search, even if another id parameter follows.
            if (id.empty()) break;
            // Decoding and encoding again keeps the id a single value: "a%26b" is read as "a&b"
            // and written back as "a%26b", so it cannot start a second parameter, and a bare '/'
            // becomes "%2F".
            return Allow(DesktopUrlOpener::c_strStoreWebPage + PercentEncode(id));
        }
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    return Refuse("a store link without a package id");
}

} // namespace

DesktopUrlOpener::DesktopUrlOpener(Handler handler) : m_handler(std::move(handler)) {}

DesktopUrlOpener::Handler DesktopUrlOpener::SdlHandler()
{
    return [](const std::string& address) {
        // SDL_OpenURL returns 0 on success, which means the request was handed over, not that a
        // page has loaded.
        if (SDL_OpenURL(address.c_str()) == 0) return true;
        engine::Log::Error("Could not open {}: {}", engine::LogText::Escape(address), SDL_GetError());
        return false;
    };
}

DesktopUrlOpener::Handler DesktopUrlOpener::LogOnlyHandler()
{
    return [](const std::string& address) {
        engine::Log::Info("Not opening {} (this run opens no programs)", engine::LogText::Escape(address));
        return true;
    };
}

DesktopUrlOpener::Check DesktopUrlOpener::CheckAddress(std::string_view url)
{
    if (url.empty()) return Refuse("an empty address");
    if (url.size() > c_nMaxAddressBytes) return Refuse("longer than 2048 bytes");
    // Every character is checked before the address is taken apart, so the code below can count on
    // ASCII and on complete escapes. The more specific tests come first to give the log a more
    // exact reason.
    for (std::size_t i = 0; i < url.size(); ++i) {
        auto byte = static_cast<unsigned char>(url[i]);
        if (byte <= 0x20 || byte == 0x7F) return Refuse("a space or control character");
        if (byte >= 0x80) return Refuse("a byte outside ASCII");
        if (!IsAddressCharacter(url[i])) return Refuse("a character addresses do not use");
        // The length test stops an address ending in "%" or "%4" before the digits are read past
        // its end.
        if (url[i] == '%' && (i + 2 >= url.size() || !IsHexDigit(url[i + 1]) || !IsHexDigit(url[i + 2])))
            return Refuse("a broken percent escape");
    }

    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !IsLetter(url[0])) return Refuse("no scheme");
    for (char c : url.substr(0, colon))
        if (!IsLetter(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return Refuse("no scheme");
    // Lowercased only to compare, so "HTTPS:" is accepted and the address is passed on as it was
    // written.
    std::string scheme = Lower(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);

    if (scheme == "http" || scheme == "https") {
        if (rest.substr(0, 2) != "//") return Refuse("a web address without a host");
        std::string_view authority = rest.substr(2);
        // The host part ends at the first '/', '?' or '#', so an '@' or ':' later in the path or
        // query is not judged as part of it.
        authority = authority.substr(0, authority.find_first_of("/?#"));
        std::string problem = CheckAuthority(authority);
        if (!problem.empty()) return Refuse(std::move(problem));
        return Allow(std::string(url));
    }
    if (scheme == "mailto") {
        if (rest.empty()) return Refuse("a mail address without an address");
        return Allow(std::string(url));
    }
    if (scheme == "market") {
        // The store link is short, but the web page it becomes may not be: its id is encoded again.
        Check store = CheckStoreLink(rest);
        // Encoding can turn one byte into three, so a link within the limit may still give a page
        // address beyond it.
        if (store.allowed && store.address.size() > c_nMaxAddressBytes)
            return Refuse("a store link whose web address is longer than 2048 bytes");
        return store;
    }
    // Whatever is not listed above ends here, including a host and port without a scheme:
    // "localhost:80" reads as the scheme "localhost".
    return Refuse("the scheme \"" + scheme + "\", which is not http, https, mailto or market");
}

std::string DesktopUrlOpener::FileAddress(const std::filesystem::path& absolutePath)
{
    std::string path = absolutePath.generic_string();
    if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
    return "file://" + PercentEncode(path, "/");
}

bool DesktopUrlOpener::OpenUrl(const std::string& url)
{
    Check check = CheckAddress(url);
    if (!check.allowed) {
        engine::Log::Warning("Refused to open \"{}\": {}", engine::LogText::Escape(url), check.reason);
        return false;
    }
    // The two differ only for a store link, so the log shows both the link and the page it became.
    if (check.address != url)
        engine::Log::Info("Opening {} as {}", engine::LogText::Escape(url),
                          engine::LogText::Escape(check.address));
    else
        engine::Log::Info("Opening {}", engine::LogText::Escape(url));
    // The handler gets the checked address, not `url`, since a store link has been replaced by its
    // web page.
    return m_handler(check.address);
}

std::optional<fs::path> DesktopUrlOpener::ResolveOwnFile(const fs::path& file, const fs::path& folder,
                                                         std::string& reason)
{
    std::error_code error;
    // canonical fails when the path does not exist, so a missing folder or file is refused with
    // the system's own message.
    fs::path canonicalFolder = fs::canonical(folder, error);
    if (error) {
        reason = "its folder cannot be found (" + error.message() + ")";
        return std::nullopt;
    }
    fs::path canonicalFile = fs::canonical(file, error);
    if (error) {
        reason = error.message();
        return std::nullopt;
    }
    if (!fs::is_regular_file(canonicalFile, error)) {
        reason = "not a regular file";
        return std::nullopt;
    }
    // Both sides are free of links and "..", so comparing their parts is enough: within /data,
    // /data/pics/a.png gives pics/a.png, while /database/a.png starts with ".." and is refused.
    fs::path relative = canonicalFile.lexically_relative(canonicalFolder);
    if (relative.empty() || relative == "." || *relative.begin() == "..") {
        reason = "not inside " + canonicalFolder.string();
        return std::nullopt;
    }
    return canonicalFile;
}

bool DesktopUrlOpener::OpenFile(const fs::path& file, const fs::path& folder)
{
    std::string reason;
    std::optional<fs::path> ownFile = ResolveOwnFile(file, folder, reason);
    if (!ownFile) {
        engine::Log::Warning("Refused to open {}: {}", engine::LogText::Escape(file.string()),
                             engine::LogText::Escape(reason));
        return false;
    }
    // Built from the resolved path, so the handler is given the very file that was checked rather
    // than a link to it.
    std::string address = FileAddress(*ownFile);
    engine::Log::Info("Opening {}", engine::LogText::Escape(address));
    return m_handler(address);
}
