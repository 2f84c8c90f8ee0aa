/*
 * Checks that the fake shaper reverses text by whole code points within each line, logs its inputs
 * in call order, and prefers a scripted answer over reversal.
 */
#include "support/fake/FakeRtlShaper.h"

#include <gtest/gtest.h>

TEST(FakeRtlShaper, ReversesCodePointsLineByLineAndRecordsEveryCall)
{
    FakeRtlShaper shaper;
    EXPECT_EQ(shaper.Fix("abc"), "cba");
    // "שלום" (four two-byte letters): whole letters move, never their bytes apart.
    EXPECT_EQ(shaper.Fix("\u05e9\u05dc\u05d5\u05dd"), "\u05dd\u05d5\u05dc\u05e9");
    EXPECT_EQ(shaper.Fix("ab\ncd\n"), "ba\ndc\n");
    EXPECT_EQ(shaper.Fix(""), "");
    ASSERT_EQ(shaper.m_calls.size(), 4u);
    EXPECT_EQ(shaper.m_calls[2], "ab\ncd\n");
}

TEST(FakeRtlShaper, AScriptedAnswerWinsForItsText)
{
    FakeRtlShaper shaper;
    // "level" reads the same backwards, so only the scripted entry can produce the upper-case
    // answer.
    shaper.m_scripted["level"] = "LEVEL";
    EXPECT_EQ(shaper.Fix("level"), "LEVEL");
    EXPECT_EQ(shaper.Fix("other"), "rehto");
}
