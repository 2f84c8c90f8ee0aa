/*
 * Pins the text form of readable JSON, the reading of a checked record and the check of colour
 * channels. `ReadProbe` ties `Probe` and `CheckProbe` to `ReadCheckedRecord`, and the loading test
 * hands that same function to `LoadCheckedRecord`, so a refusal travels from the check through the
 * reader into the logged line. The loading test also swaps the shared `Resources` root for a
 * temporary folder and has to put the old one back at its end.
 */
#include "engine/JsonConfigFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "engine/TempFolder.h"

namespace engine {
namespace {

// The defaults differ from the values the tests preset (3 and "mine", or 7), so a result shows
// whether it came from the text, the caller or a fresh record.
struct Probe {
    int m_n = 1;
    std::string m_s = "default";

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_n", m_n);
        f("m_s", m_s);
    }
};

std::string CheckProbe(const Probe& probe)
{
    // A way to make the check itself throw: the reader has to turn the exception into an error
    // text instead of letting it out.
    if (probe.m_s == "throw") throw std::runtime_error("boom");
    // An empty string means the record is accepted. For -1 the result is "m_n: -1 is negative",
    // and the reader puts the file name in front.
    return probe.m_n < 0 ? "m_n: " + std::to_string(probe.m_n) + " is negative" : "";
}

bool ReadProbe(std::string_view text, std::string_view fileName, Probe& out, std::string& error)
{
    return ReadCheckedRecord(text, fileName, out, error, CheckProbe);
}

OrderedJson Numbers(int count)
{
    // Starting from an explicit array makes a count of 0 give `[]`; a default-constructed value
    // would be null.
    OrderedJson array = OrderedJson::array();
    for (int i = 1; i <= count; ++i)
        array.push_back(i);
    return array;
}

TEST(ReadableJson, ValuesStayOnOneLineWhereTheyFitAndBreakOneValueALineWhereNot)
{
    struct Case {
        const char* what;
        OrderedJson json;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"a scalar", OrderedJson(5), "5\n"},
        {"empty containers", OrderedJson::parse(R"({"a": [], "b": {}})"), "{\"a\": [], \"b\": {}}\n"},
        {"a short object", OrderedJson::parse(R"({"x": -250, "y": 0})"), "{\"x\": -250, \"y\": 0}\n"},
        {"members keep their order", OrderedJson::parse(R"({"z": 1, "a": 2})"), "{\"z\": 1, \"a\": 2}\n"},
        {"a long list, one number a line", OrderedJson{{"m_cuts", Numbers(40)}},
         [] {
             std::string text = "{\n  \"m_cuts\": [\n";
             for (int i = 1; i <= 40; ++i)
                 text += "    " + std::to_string(i) + (i < 40 ? ",\n" : "\n");
             return text + "  ]\n}\n";
         }()},
        {"short rows of a long list stay whole",
         OrderedJson{{"m_tiles", std::vector<OrderedJson>(12, Numbers(8))}},
         [] {
             // Each row takes 24 columns, but twelve of them with their separators come to over
             // 300, so the outer list breaks while the rows do not.
             std::string text = "{\n  \"m_tiles\": [\n";
             for (int i = 0; i < 12; ++i)
                 text += std::string("    [1, 2, 3, 4, 5, 6, 7, 8]") + (i < 11 ? ",\n" : "\n");
             return text + "  ]\n}\n";
         }()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToReadableJsonText(c.json), c.text) << c.what;
        EXPECT_EQ(OrderedJson::parse(c.text), c.json) << c.what << ": any parser reads it back";
    }
}

TEST(ReadableJson, TheLineWidthCountsTheIndentAndTheMemberName)
{
    // `  "k": ["xxx"]` takes 11 columns besides the x's: 109 of them make exactly 120 columns.
    const OrderedJson filler = Numbers(60); // too long for one line: the outer object breaks
    // One length on each side of the limit: 109 gives 120 columns and stays whole, 110 gives 121
    // and breaks.
    for (std::size_t n : {std::size_t{109}, std::size_t{110}}) {
        const std::string word(n, 'x');
        const OrderedJson json{{"k", OrderedJson::array({word})}, {"filler", filler}};
        const std::string text = ToReadableJsonText(json);
        // The comma after the bracket is not part of the 120 columns: with 109 x's this line is
        // 121 characters long and is still expected whole.
        const std::string oneLine = "\n  \"k\": [\"" + word + "\"],\n";
        const std::string broken = "\n  \"k\": [\n    \"" + word + "\"\n  ],\n";
        if (n + 11 <= kReadableJsonLineWidth)
            EXPECT_NE(text.find(oneLine), std::string::npos) << n << " x's:\n" << text;
        else
            EXPECT_NE(text.find(broken), std::string::npos) << n << " x's:\n" << text;
    }
}

TEST(ReadableJson, BadUtf8IsWrittenAsReplacementCharacters)
{
    // The byte FF cannot occur in UTF-8. EF BF BD is the encoding of U+FFFD, so the bad byte is
    // replaced and the write does not fail.
    EXPECT_EQ(ToReadableJsonText(OrderedJson("a\xFF")), "\"a\xEF\xBF\xBD\"\n");
}

TEST(ReadCheckedRecord, FillsFromOutOrLeavesOutAsItWasWithTheFileNamed)
{
    struct Case {
        std::string text;
        bool ok;
        std::string error; // the start of the message
        int n;             // m_n afterwards
    };
    // One accepted text, then one for each way to fail: the check refuses, a member has the wrong
    // type, the text does not parse, the check throws. `n` is 3 in all four failures because `out`
    // must keep its preset value.
    const std::vector<Case> cases = {
        {R"({"m_n": 5})", true, "", 5},
        {R"({"m_n": -1})", false, "probe.json: m_n: -1 is negative", 3},
        {R"({"m_n": "five"})", false, "probe.json: m_n: expected integer, got string", 3},
        {R"({"m_n": 4)", false, "probe.json: malformed JSON: ", 3},
        {R"({"m_s": "throw"})", false, "probe.json: could not be read: boom", 3},
    };
    for (const Case& c : cases) {
        Probe out;
        out.m_n = 3;
        out.m_s = "mine";
        std::string error;
        EXPECT_EQ(ReadProbe(c.text, "probe.json", out, error), c.ok) << c.text;
        // Compares only as much as the case gives, since the malformed-JSON message continues with
        // details that are not pinned here.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text;
        EXPECT_EQ(out.m_n, c.n) << c.text;
        // In the last case the text does carry `m_s`, so "mine" there shows that a refused value
        // never reaches `out`.
        EXPECT_EQ(out.m_s, "mine") << c.text << ": a member the text lacks keeps the value `out` had";
    }
}

TEST(LoadCheckedRecord, AMissingOrRefusedFileGivesTheFallbackWithOneLine)
{
    test::TempFolder folder("jsonconfig");
    // The root is shared by the whole process, so it is remembered here and restored at the end
    // for the tests that follow.
    const std::filesystem::path previous = Resources::Root();
    Resources::SetRoot(folder.Path());
    // The temporary stream closes at the end of the statement, which puts the text on disk before
    // anything loads it.
    std::ofstream(folder / "good.json") << R"({"m_n": 8})";
    std::ofstream(folder / "bad.json") << R"({"m_n": -2})";
    std::filesystem::create_directories(folder / "folder.json");
    Probe fallback;
    // 7 is neither the default 1 nor the 8 in good.json, so the three possible sources of a value
    // stay distinct.
    fallback.m_n = 7;

    struct Case {
        const char* path;
        int n;
        std::string line; // "" for none
    };
    const std::vector<Case> cases = {
        {"good.json", 8, ""},
        {"bad.json", 7, "[Config] bad.json: m_n: -2 is negative; using the built-in probe"},
        {"missing.json", 7, "[Config] missing.json: missing or unreadable; using the built-in probe"},
        // A folder where the file should be is unreadable, not an empty file of malformed JSON.
        {"folder.json", 7, "[Config] folder.json: missing or unreadable; using the built-in probe"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the errors of one file out of the count for the next.
        LogCapture capture;
        const Probe loaded = LoadCheckedRecord(c.path, "probe", ReadProbe, fallback);
        EXPECT_EQ(loaded.m_n, c.n) << c.path;
        EXPECT_FALSE(capture.Contains("malformed")) << capture.Dump();
        if (c.line.empty())
            EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Dump();
        else
            EXPECT_TRUE(capture.Contains(LogLevel::Error, c.line)) << capture.Dump();
    }
    // Without a fallback, the record's defaults.
    LogCapture capture;
    EXPECT_EQ(LoadCheckedRecord<Probe>("missing.json", "probe", ReadProbe).m_n, 1);
    Resources::SetRoot(previous);
}

TEST(CheckColorFractions, NamesTheFirstChannelOutsideZeroToOne)
{
    struct Case {
        Color color;
        std::string fault;
    };
    // Both ends, 0 and 1, are allowed. The second case has two bad channels and names only g, the
    // first in r, g, b, a order. -0.1f must print as -0.1, not with the extra digits it gains when
    // widened to double. NaN compares false with everything, so a test for "below 0 or above 1"
    // would let it through; it prints as null because JSON has no NaN.
    const std::vector<Case> cases = {
        {{0.0f, 0.5f, 1.0f, 1.0f}, ""},
        {{0.0f, 1.5f, -1.0f, 1.0f}, "m_color.g: 1.5 is outside 0..1 (colour channels are fractions)"},
        {{0.0f, 0.0f, 0.0f, -0.1f}, "m_color.a: -0.1 is outside 0..1 (colour channels are fractions)"},
        {{std::nanf(""), 0.0f, 0.0f, 0.0f},
         "m_color.r: null is outside 0..1 (colour channels are fractions)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckColorFractions(c.color, "m_color"), c.fault);
}

} // namespace
} // namespace engine
