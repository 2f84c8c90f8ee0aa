#include "app/platform/DesktopUrlOpener.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "engine/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// An opener whose handler records instead of starting a browser.
struct RecordingOpener {
    std::vector<std::string> opened;
    bool handlerSucceeds = true;
    DesktopUrlOpener opener{[this](const std::string& address) {
        opened.push_back(address);
        return handlerSucceeds;
    }};
};

void Touch(const fs::path& path)
{
    std::ofstream(path) << "x";
}

} // namespace

TEST(DesktopUrlOpener, OpensPlainWebAndMailAddressesAsTheyStand)
{
    for (const char* url : {
             "https://example.com",
             "https://example.com/",
             "http://example.com/terms.html",
             "HTTPS://Example.COM/Privacy?lang=pt_BR#section-2",
             "https://sub.example.co.uk:8443/a/b;c?d=e&f=g%20h",
             "https://[2001:db8::1]/",
             "https://[2001:db8::1]:8080/x",
             "https://127.0.0.1/x",
             "https://example.com/~user/(1)!$'*+,=",
             "mailto:support@example.com",
             "mailto:support@example.com?subject=Orbitra%20feedback",
         }) {
        DesktopUrlOpener::Check check = DesktopUrlOpener::CheckAddress(url);
        EXPECT_TRUE(check.allowed) << url << ": " << check.reason;
        EXPECT_EQ(check.address, url);
    }
}

TEST(DesktopUrlOpener, TranslatesStoreLinksToTheStoresWebPage)
{
    struct Case {
        const char* link;
        const char* address;
    };
    for (auto [link, address] : {
             Case{"market://details?id=com.velquorgames.orbitra",
                  "https://play.google.com/store/apps/details?id=com.velquorgames.orbitra"},
             {"MARKET://details?id=com.example.app",
              "https://play.google.com/store/apps/details?id=com.example.app"},
             {"market://details?id=com.example.app&referrer=utm_source%3Dgame",
              "https://play.google.com/store/apps/details?id=com.example.app"},
             {"market://details?hl=de&id=com.example.app#top",
              "https://play.google.com/store/apps/details?id=com.example.app"},
             // The id is decoded and encoded again, so nothing in it can reach the web page's query.
             {"market://details?id=a+b", "https://play.google.com/store/apps/details?id=a%2Bb"},
             {"market://details?id=a%26evil%3D1",
              "https://play.google.com/store/apps/details?id=a%26evil%3D1"},
             {"market://details?id=a%2fb", "https://play.google.com/store/apps/details?id=a%2Fb"},
         }) {
        DesktopUrlOpener::Check check = DesktopUrlOpener::CheckAddress(link);
        EXPECT_TRUE(check.allowed) << link << ": " << check.reason;
        EXPECT_EQ(check.address, address) << link;
    }
}

TEST(DesktopUrlOpener, RefusesEverythingElseIncludingHostileAddresses)
{
    for (const char* url : {
             "",
             "file:///etc/passwd",
             "FILE:///home/player/.ssh/id_rsa",
             "javascript:alert(1)",
             "JaVaScRiPt:alert(document.cookie)",
             "data:text/html;base64,PHNjcmlwdD4=",
             "intent://scan/#Intent;scheme=zxing;end",
             "ftp://example.com/file",
             "smb://server/share",
             "vbscript:msgbox",
             "/home/player/shareScreenD.png",
             "./relative/path.html",
             "example.com",
             "www.example.com/page",
             "C:\\Windows\\system32\\calc.exe",
             "-oProxyCommand=evil",
             ":no-scheme",
             "1http://example.com",
             "https:",
             "https:example.com",
             "https://",
             "https:///path",
             "https://?q=1",
             "https://user:password@example.com/",
             "https://play.google.com@evil.example/",
             "https://example.com:/x",
             "https://example.com:99999/",
             "https://example.com:0/",
             "https://example.com:80a/",
             "https://exa_mple.com/",
             "https://[2001:db8::1/",
             "https://[::1]x/",
             "https://example.com/a b",
             " https://example.com",
             "https://example.com\n",
             "https://example.com/\r\nSet-Cookie:x",
             "https://example.com/\t",
             "https://example.com/\x7f",
             "https://ex\xc3\xa4mple.com/",
             "https://example.com/\xe2\x80\xae"
             "fdp.exe",
             "https://example.com/\"onmouseover=\"x",
             "https://example.com/<script>",
             "https://example.com/a\\b",
             "https://example.com/`id`",
             "https://example.com/{x}",
             "https://example.com/|x",
             "https://example.com/%",
             "https://example.com/%2",
             "https://example.com/%zz",
             "mailto:",
             "market://search?q=orbitra",
             "market://details",
             "market://details?",
             "market://details?id=",
             "market://details?ref=1",
             "market://details?id=%",
             "market:details?id=com.example",
         }) {
        DesktopUrlOpener::Check check = DesktopUrlOpener::CheckAddress(url);
        EXPECT_FALSE(check.allowed) << "allowed: " << url;
        EXPECT_FALSE(check.reason.empty()) << url;
        EXPECT_TRUE(check.address.empty()) << url;
    }
}

TEST(DesktopUrlOpener, RefusesAddressesLongerThanTheLimit)
{
    std::string url = "https://example.com/";
    url.resize(DesktopUrlOpener::c_nMaxAddressBytes, 'a');
    EXPECT_TRUE(DesktopUrlOpener::CheckAddress(url).allowed);
    url.push_back('a');
    EXPECT_FALSE(DesktopUrlOpener::CheckAddress(url).allowed);

    // A store link within the limit whose web page would not be: the page is held to it too.
    const std::string store = "market://details?id=";
    const std::size_t nPage = std::string(DesktopUrlOpener::c_strStoreWebPage).size();
    const std::string fits = store + std::string(DesktopUrlOpener::c_nMaxAddressBytes - nPage, 'p');
    const DesktopUrlOpener::Check fitting = DesktopUrlOpener::CheckAddress(fits);
    EXPECT_TRUE(fitting.allowed) << fitting.reason;
    EXPECT_EQ(fitting.address.size(), DesktopUrlOpener::c_nMaxAddressBytes);
    const DesktopUrlOpener::Check over = DesktopUrlOpener::CheckAddress(fits + "p");
    EXPECT_FALSE(over.allowed);
    EXPECT_NE(over.reason.find("2048"), std::string::npos) << over.reason;
    // Escapes stay three bytes on the page, whose prefix is longer than the link's.
    std::string encoded = store;
    while (encoded.size() + 3 <= DesktopUrlOpener::c_nMaxAddressBytes)
        encoded += "%2F";
    EXPECT_FALSE(DesktopUrlOpener::CheckAddress(encoded).allowed) << "its page is longer than the link";
}

TEST(DesktopUrlOpener, HandsOnlyCheckedAddressesToTheSystem)
{
    RecordingOpener system;
    engine::LogCapture capture;
    EXPECT_TRUE(system.opener.OpenUrl("https://example.com/terms"));
    EXPECT_TRUE(system.opener.OpenUrl("market://details?id=com.velquorgames.orbitra"));
    EXPECT_FALSE(system.opener.OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(system.opener.OpenUrl("https://example.com/\nFAKE: opened"));
    EXPECT_EQ(system.opened, (std::vector<std::string>{
                                 "https://example.com/terms",
                                 "https://play.google.com/store/apps/details?id=com.velquorgames.orbitra"}));

    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2u) << capture.Dump();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "file:///etc/passwd")) << capture.Dump();
    // The hostile address is logged on one line with its line break spelled out.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "https://example.com/\\x0AFAKE: opened"))
        << capture.Dump();
    for (const engine::LogLine& line : capture.Lines())
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
}

TEST(DesktopUrlOpener, ReportsASystemThatCannotOpenTheAddress)
{
    RecordingOpener system;
    system.handlerSucceeds = false;
    EXPECT_FALSE(system.opener.OpenUrl("https://example.com"));
    EXPECT_EQ(system.opened.size(), 1u);
}

TEST(DesktopUrlOpener, BuildsFileAddressesWithTheUnsafeBytesEncoded)
{
    EXPECT_EQ(DesktopUrlOpener::FileAddress("/home/player/data/shareScreenD.png"),
              "file:///home/player/data/shareScreenD.png");
    EXPECT_EQ(DesktopUrlOpener::FileAddress("/home/my player/d#ta/%20?.png"),
              "file:///home/my%20player/d%23ta/%2520%3F.png");
    EXPECT_EQ(DesktopUrlOpener::FileAddress("/tmp/\xc3\xa9t\xc3\xa9.png"), "file:///tmp/%C3%A9t%C3%A9.png");
}

// The one way to a local file: the game's own file in its data folder, nothing else.
class DesktopUrlOpenerFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(data / "shots");
        Touch(data / "shareScreenD.png");
        Touch(data / "shots" / "deep.png");
        Touch(outside / "secret.png");
        fs::create_symlink(outside / "secret.png", data / "escape.png");
        fs::create_directory_symlink(outside.Path(), data / "escape-folder");
        fs::create_symlink(data / "shareScreenD.png", data / "alias.png");
        fs::create_directory(data / "folder.png");
    }

    engine::test::TempFolder data{"url-data"};
    engine::test::TempFolder outside{"url-outside"};
    RecordingOpener system;
};

TEST_F(DesktopUrlOpenerFiles, OpensARegularFileInsideTheFolder)
{
    EXPECT_TRUE(system.opener.OpenFile(data / "shareScreenD.png", data.Path()));
    EXPECT_TRUE(system.opener.OpenFile(data / "shots" / ".." / "shots" / "deep.png", data.Path()));
    EXPECT_TRUE(system.opener.OpenFile(data / "alias.png", data.Path())) << "a link that stays inside";
    ASSERT_EQ(system.opened.size(), 3u);
    fs::path canonical = fs::canonical(data.Path());
    EXPECT_EQ(system.opened[0], DesktopUrlOpener::FileAddress(canonical / "shareScreenD.png"));
    EXPECT_EQ(system.opened[1], DesktopUrlOpener::FileAddress(canonical / "shots" / "deep.png"));
    EXPECT_EQ(system.opened[2], system.opened[0]) << "the link's target is opened";
}

TEST_F(DesktopUrlOpenerFiles, RefusesFilesOutsideTheFolderAndAnythingButRegularFiles)
{
    engine::LogCapture capture;
    for (const fs::path& file : {
             outside / "secret.png",
             data / ".." / fs::path(outside.Path()).filename() / "secret.png",
             data / "escape.png",
             data / "escape-folder" / "secret.png",
             data / "folder.png",
             data / "missing.png",
             data.Path(),
             fs::path("/etc/passwd"),
         })
        EXPECT_FALSE(system.opener.OpenFile(file, data.Path())) << file;
    EXPECT_TRUE(system.opened.empty());
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 8u) << capture.Dump();
    EXPECT_FALSE(system.opener.OpenFile(data / "shareScreenD.png", data / "missing-folder"));
}
