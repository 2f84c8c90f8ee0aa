#include "render/Screenshot.h"

#include <SDL_image.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/FileSizeLimit.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SoftwareWindowTest.h"
#include "engine/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A frame of noise, so its PNG is tens of kilobytes and does not fit a nearly full disk.
class ScreenshotTest : public SoftwareWindowTest {
protected:
    ScreenshotTest() : SoftwareWindowTest(c_nSize, c_nSize, "screenshot") {}

    void SetUp() override
    {
        SoftwareWindowTest::SetUp();
        std::uint32_t state = 12345;
        for (int y = 0; y < c_nSize; ++y)
            for (int x = 0; x < c_nSize; ++x) {
                state = state * 1664525u + 1013904223u;
                SDL_SetRenderDrawColor(m_renderer, static_cast<Uint8>(state >> 24),
                                       static_cast<Uint8>(state >> 16), static_cast<Uint8>(state >> 8), 255);
                SDL_RenderDrawPoint(m_renderer, x, y);
            }
    }

    // The names in `folder`.
    static std::vector<std::string> Names(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    static constexpr int c_nSize = 128;
};

} // namespace

TEST_F(ScreenshotTest, AWrittenPictureReadsBackWhole)
{
    engine::test::TempFolder folder("screenshot");
    const fs::path file = folder / "shot.png";
    std::string error;
    ASSERT_TRUE(Screenshot::SavePng(m_renderer, c_nSize, c_nSize, file, error)) << error;
    SDL_Surface* read = IMG_Load(file.c_str());
    ASSERT_NE(read, nullptr) << IMG_GetError();
    EXPECT_EQ(read->w, c_nSize);
    EXPECT_EQ(read->h, c_nSize);
    SDL_FreeSurface(read);
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"shot.png"}) << "no temporary file is left";
}

// A disk with room for only part of the picture (a file size limit in a child process stands for
// it, so no root is needed): the write is reported as failed, and the folder holds what it held
// before, the earlier picture whole and no partial or temporary file.
TEST_F(ScreenshotTest, AFullDiskIsReportedAsAFailureAndLeavesNoPartialFile)
{
    engine::test::TempFolder folder("screenshot");
    const fs::path file = folder / "shot.png";
    const fs::path fresh = folder / "fresh.png";
    std::string error;
    ASSERT_TRUE(Screenshot::SavePng(m_renderer, c_nSize, c_nSize, file, error)) << error;
    const auto nEarlierBytes = fs::file_size(file);
    ASSERT_GT(nEarlierBytes, 8000u);

    const int status = testsupport::RunWithFileSizeLimit(4096, [&] {
        std::string childError;
        const bool bOverOld = Screenshot::SavePng(m_renderer, c_nSize, c_nSize, file, childError);
        if (bOverOld || childError.find("shot.png") == std::string::npos) return 11;
        const bool bNew = Screenshot::SavePng(m_renderer, c_nSize, c_nSize, fresh, childError);
        return bNew ? 12 : 0;
    });
    EXPECT_EQ(status, 0) << "11: a cut picture over the old one reported as written; 12: a new one";
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"shot.png"});
    EXPECT_EQ(fs::file_size(file), nEarlierBytes) << "the earlier picture is untouched";
    SDL_Surface* read = IMG_Load(file.c_str());
    EXPECT_NE(read, nullptr) << IMG_GetError();
    SDL_FreeSurface(read);
}

// A folder the game may not write into fails at once, with a reason naming the file.
TEST_F(ScreenshotTest, AFolderThatCannotBeWrittenIsReported)
{
    engine::test::TempFolder folder("screenshot");
    std::ofstream(folder / "file") << "x";
    std::string error;
    EXPECT_FALSE(Screenshot::SavePng(m_renderer, c_nSize, c_nSize, folder / "file" / "shot.png", error));
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"file"});
}
