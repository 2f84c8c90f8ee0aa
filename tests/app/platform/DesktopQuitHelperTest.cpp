/*
 * Replaces the posting of the quit event with a lambda, so the tests can count the posts and make
 * one fail.
 */
#include "app/platform/DesktopQuitHelper.h"

#include <gtest/gtest.h>

#include "engine/LogCapture.h"

TEST(DesktopQuitHelper, PostsOneQuitEventHoweverOftenItIsAsked)
{
    int nPosted = 0;
    DesktopQuitHelper quit([&] {
        ++nPosted;
        return true;
    });
    EXPECT_FALSE(quit.IsQuitRequested());
    EXPECT_EQ(nPosted, 0) << "constructing asks nothing";

    engine::LogCapture capture;
    quit.Quit();
    quit.Quit();
    EXPECT_EQ(nPosted, 1);
    EXPECT_TRUE(quit.IsQuitRequested());
    EXPECT_TRUE(capture.Contains("Quit requested")) << capture.Dump();
}

TEST(DesktopQuitHelper, AQuitWhoseEventCouldNotBePostedIsStillRequested)
{
    // Returning false reports a failed post; the request must be remembered whatever the result.
    DesktopQuitHelper quit([] { return false; });
    quit.Quit();
    EXPECT_TRUE(quit.IsQuitRequested()) << "the app's loop can still end the run";
}
