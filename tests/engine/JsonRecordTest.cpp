/*
 * Pins down how records turn into JSON and back. A record lists its members in VisitFields, and
 * that one list serves writing and reading, so it fixes both the names and their order. Reads are
 * strict about types and ranges, report the path of the offending member, and leave the target
 * untouched on failure. Sample records cover the member types, the numeric limits and unbounded
 * nesting, and two small types plug in through JsonCodec instead of VisitFields.
 */
#include "engine/JsonRecord.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogCapture.h"

namespace engine {
namespace {

// The gap before Star shows that the stored number is the enumerator's value, not its position.
// The 8-bit underlying type sets the accepted range, 0..255.
enum class RingShape : std::uint8_t { Circle = 0, Arc = 1, Star = 7 };

struct RingData {
    int m_nSlot = 0;
    float m_fStartRotation = 0.0f;
    std::vector<int> m_cuts;

    // One function handles both directions: the visitor `f` decides whether to write the member or
    // assign it. The members are passed by reference for that reason. A member left out here would
    // be neither saved nor loaded.
    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_nSlot", m_nSlot);
        f("m_fStartRotation", m_fStartRotation);
        f("m_cuts", m_cuts);
    }
    bool operator==(const RingData&) const = default;
};

// Every supported member type, declared out of alphabetical order.
struct LevelData {
    int m_nPackageID = 0;
    std::vector<int> m_levels;
    // Several defaults here are not zero or empty ("unnamed", true, -1, 1.5), so a read that
    // cleared missing members instead of keeping them would be noticed.
    std::string m_name = "unnamed";
    bool m_bLocked = true;
    std::int64_t m_nBestTime = -1;
    unsigned m_nStars = 0;
    std::uint8_t m_nTheme = 0;
    double m_dWeight = 1.5;
    RingShape m_shape = RingShape::Circle;
    std::vector<RingData> m_rings;
    // An empty optional is written as null, which keeps "no value" distinct from 0.
    std::optional<int> m_nPar;
    std::map<std::string, int> m_scores;
    Vec2 m_position;
    Color m_tint;
    std::vector<std::vector<int>> m_grid;
    // std::vector<bool> packs its elements and hands out proxies rather than bool references, so
    // it cannot be read element by element the way other vectors can.
    std::vector<bool> m_flags;

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_nPackageID", m_nPackageID);
        f("m_levels", m_levels);
        f("m_name", m_name);
        f("m_bLocked", m_bLocked);
        f("m_nBestTime", m_nBestTime);
        f("m_nStars", m_nStars);
        f("m_nTheme", m_nTheme);
        f("m_dWeight", m_dWeight);
        f("m_shape", m_shape);
        f("m_rings", m_rings);
        f("m_nPar", m_nPar);
        f("m_scores", m_scores);
        f("m_position", m_position);
        f("m_tint", m_tint);
        f("m_grid", m_grid);
        f("m_flags", m_flags);
    }
    bool operator==(const LevelData&) const = default;
};

// Wraps levels in a vector, which gives error paths several steps, such as
// m_levelData[0].m_rings[0].m_cuts[1].
struct PackageData {
    std::string m_title;
    std::vector<LevelData> m_levelData;

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_title", m_title);
        f("m_levelData", m_levelData);
    }
    bool operator==(const PackageData&) const = default;
};

// One member for each numeric kind, all starting at zero, so that a range test can aim at one
// width and signedness at a time.
struct Bounds {
    std::int64_t m_nSigned = 0;
    std::uint64_t m_nUnsigned = 0;
    int m_nInt = 0;
    unsigned m_nCount = 0;
    // std::int8_t is usually a character type, yet it has to be treated as a number in JSON.
    std::int8_t m_nSmall = 0;
    RingShape m_shape = RingShape::Circle;
    float m_fValue = 0.0f;
    double m_dValue = 0.0;

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_nSigned", m_nSigned);
        f("m_nUnsigned", m_nUnsigned);
        f("m_nInt", m_nInt);
        f("m_nCount", m_nCount);
        f("m_nSmall", m_nSmall);
        f("m_shape", m_shape);
        f("m_fValue", m_fValue);
        f("m_dValue", m_dValue);
    }
    bool operator==(const Bounds&) const = default;
};

// A record that contains itself: the only way data can nest as deep as the text does.
struct TreeNode {
    int m_nValue = 0;
    // std::vector accepts an element type that is still incomplete, which is what allows a record
    // to hold itself.
    std::vector<TreeNode> m_children;

    template <class Fields> void VisitFields(Fields& f)
    {
        f("m_nValue", m_nValue);
        f("m_children", m_children);
    }
};

// Sets every member of LevelData to a value that is awkward to store, for the round trip and as
// the "before" state in the failure test.
LevelData FilledLevel()
{
    LevelData level;
    level.m_nPackageID = 3;
    level.m_levels = {4, -5, 6};
    // Mixes two-, three- and four-byte UTF-8 characters with a quote, a backslash and control
    // characters that JSON must escape.
    level.m_name = "Órion – 星座 🚀 \"quoted\" \\ \n tab\t";
    level.m_bLocked = false;
    // The smallest 64-bit integer has no positive counterpart, so code that strips the sign and
    // negates later would overflow. The star count below exceeds the largest int.
    level.m_nBestTime = std::numeric_limits<std::int64_t>::min();
    level.m_nStars = std::numeric_limits<unsigned>::max();
    level.m_nTheme = 255;
    level.m_dWeight = 0.1;
    level.m_shape = RingShape::Star;
    // 90.5 is exact in binary and 0.1 is not, so both kinds of float are covered; the second ring
    // also has an empty list.
    level.m_rings = {{1, 90.5f, {0, 2}}, {2, 0.1f, {}}};
    level.m_nPar = 12;
    level.m_scores = {{"gold", 3}, {"silver", 2}};
    level.m_position = {-1.25f, 1e-7f};
    level.m_tint = {0.5f, 0.25f, 1.0f, 0.75f};
    // The empty row in the middle must come back as an empty row and not vanish.
    level.m_grid = {{1, 2}, {}, {3}};
    level.m_flags = {true, false, true};
    return level;
}

TEST(JsonRecord, EveryMemberTypeSurvivesARoundTripThroughText)
{
    PackageData package;
    package.m_title = "Andromeda";
    package.m_levelData = {FilledLevel(), LevelData{}};

    // Layout must make no difference to reading, so the same package goes through three indents.
    // Comparing the rewritten text as well catches differences that operator== cannot see.
    for (int indent : {-1, 0, 2}) {
        const std::string text = ToJsonText(package, indent);
        PackageData read;
        const JsonReadResult result = FromJsonText(text, read);
        ASSERT_TRUE(result) << result.error << "\n" << text;
        EXPECT_EQ(read, package) << text;
        EXPECT_EQ(ToJsonText(read, indent), text) << "writing what was read gives the same text";
    }
}

TEST(JsonRecord, MembersAreWrittenInDeclarationOrder)
{
    // The float 0.1f widened to double would print as 0.10000000149011612; the expected text has
    // the short form 0.1.
    RingData ring{2, 0.1f, {0, 3}};
    EXPECT_EQ(ToJsonText(ring), R"({"m_nSlot":2,"m_fStartRotation":0.1,"m_cuts":[0,3]})");
    EXPECT_EQ(ToJsonText(ring, 2),
              "{\n  \"m_nSlot\": 2,\n  \"m_fStartRotation\": 0.1,\n  \"m_cuts\": [\n    0,\n"
              "    3\n  ]\n}");

    // In a sorted map m_bLocked would come first; declaration order puts m_nPackageID there.
    const OrderedJson json = ToJson(LevelData{});
    std::vector<std::string> names;
    for (const auto& [name, value] : json.items())
        names.push_back(name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"m_nPackageID", "m_levels", "m_name", "m_bLocked", "m_nBestTime",
                                        "m_nStars", "m_nTheme", "m_dWeight", "m_shape", "m_rings", "m_nPar",
                                        "m_scores", "m_position", "m_tint", "m_grid", "m_flags"}));
}

TEST(JsonRecord, SpecialMemberTypesHaveAPlainForm)
{
    LevelData level;
    level.m_shape = RingShape::Star;
    level.m_position = {1.0f, 2.5f};
    // With no alpha argument FromRgb gives an opaque colour, hence "a":1.0 below.
    level.m_tint = Color::FromRgb(0xFF0000);
    const OrderedJson json = ToJson(level);
    EXPECT_EQ(json["m_shape"], 7);
    EXPECT_EQ(json["m_nPar"], nullptr) << "an empty optional is written as null";
    EXPECT_EQ(json["m_position"].dump(), R"({"x":1.0,"y":2.5})");
    EXPECT_EQ(json["m_tint"].dump(), R"({"r":1.0,"g":0.0,"b":0.0,"a":1.0})");
    // A map becomes an object even when empty, never null or an array.
    EXPECT_EQ(json["m_scores"].dump(), "{}");
}

TEST(JsonRecord, MissingMembersKeepTheirValuesAndUnknownOnesAreIgnored)
{
    LevelData level;
    level.m_name = "kept";
    // If new elements were read over old ones, ring 0 would end up as {2, 9.0, {9}}. The expected
    // {2, 0.0, {}} shows that the old elements are dropped.
    level.m_rings = {{9, 9.0f, {9}}};
    level.m_position = {4.0f, 5.0f};
    const JsonReadResult result = FromJsonText(R"({
        "m_nPackageID": 8,
        "m_unknown": {"deep": [1, {"x": null}]},
        "m_rings": [{"m_nSlot": 2, "m_surplus": true}],
        "m_position": {"y": -1}
    })",
                                               level);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(level.m_nPackageID, 8);
    EXPECT_EQ(level.m_name, "kept");
    EXPECT_TRUE(level.m_bLocked);
    EXPECT_EQ(level.m_dWeight, 1.5);
    // Elements of a vector start from the element type's defaults...
    ASSERT_EQ(level.m_rings.size(), 1u);
    EXPECT_EQ(level.m_rings[0], (RingData{2, 0.0f, {}}));
    // ...while a nested record is read into the member as it was.
    EXPECT_EQ(level.m_position, (Vec2{4.0f, -1.0f}));

    PackageData package;
    package.m_title = "default";
    // An empty object is a valid record in which every member is missing.
    ASSERT_TRUE(FromJsonText("{}", package));
    EXPECT_EQ(package.m_title, "default");
}

// A text that must fail, the path of the member at fault, and the full message. The message is the
// path, a colon and the reason; with an empty path, the fault is in the outermost value and the
// message is the reason alone.
struct BadCase {
    const char* text;
    const char* path;
    const char* error;
};

// A wrongly typed member fails the whole read, names the member by path, and leaves `out` as it was.
TEST(JsonRecord, WrongTypesNameTheMemberAndLeaveTheRecordUntouched)
{
    // Paths use [i] for elements, .name for members and ["key"] for map entries, whose keys may
    // themselves contain dots or spaces. Types are not converted: 1 is no boolean, 3.0 is no
    // integer and "1.5" is no number. Null is refused too, for instance by the string member
    // m_title.
    const BadCase cases[] = {
        {R"({"m_levelData": [{}, {}, {"m_levels": [1, "x"]}]})", "m_levelData[2].m_levels[1]",
         "m_levelData[2].m_levels[1]: expected integer, got string"},
        {R"({"m_title": 5})", "m_title", "m_title: expected string, got integer"},
        {R"({"m_title": null})", "m_title", "m_title: expected string, got null"},
        {R"({"m_levelData": {}})", "m_levelData", "m_levelData: expected array, got object"},
        {R"({"m_levelData": [[]]})", "m_levelData[0]", "m_levelData[0]: expected object, got array"},
        {R"({"m_levelData": [{"m_bLocked": 1}]})", "m_levelData[0].m_bLocked",
         "m_levelData[0].m_bLocked: expected boolean, got integer"},
        {R"({"m_levelData": [{"m_nPackageID": 3.0}]})", "m_levelData[0].m_nPackageID",
         "m_levelData[0].m_nPackageID: expected integer, got floating-point number"},
        {R"({"m_levelData": [{"m_nPackageID": true}]})", "m_levelData[0].m_nPackageID",
         "m_levelData[0].m_nPackageID: expected integer, got boolean"},
        {R"({"m_levelData": [{"m_dWeight": "1.5"}]})", "m_levelData[0].m_dWeight",
         "m_levelData[0].m_dWeight: expected number, got string"},
        {R"({"m_levelData": [{"m_rings": [{"m_cuts": [0, [1]]}]}]})", "m_levelData[0].m_rings[0].m_cuts[1]",
         "m_levelData[0].m_rings[0].m_cuts[1]: expected integer, got array"},
        {R"({"m_levelData": [{"m_scores": {"gold": 1, "odd key.x": "2"}}]})",
         R"(m_levelData[0].m_scores["odd key.x"])",
         R"(m_levelData[0].m_scores["odd key.x"]: expected integer, got string)"},
        {R"({"m_levelData": [{"m_nPar": "7"}]})", "m_levelData[0].m_nPar",
         "m_levelData[0].m_nPar: expected integer, got string"},
        {R"({"m_levelData": [{"m_position": {"x": "1"}}]})", "m_levelData[0].m_position.x",
         "m_levelData[0].m_position.x: expected number, got string"},
        {R"({"m_levelData": [{"m_tint": [1, 1, 1]}]})", "m_levelData[0].m_tint",
         "m_levelData[0].m_tint: expected object, got array"},
        {R"({"m_levelData": [{"m_grid": [[1], [2, null]]}]})", "m_levelData[0].m_grid[1][1]",
         "m_levelData[0].m_grid[1][1]: expected integer, got null"},
        {R"({"m_levelData": [{"m_flags": [true, 0]}]})", "m_levelData[0].m_flags[1]",
         "m_levelData[0].m_flags[1]: expected boolean, got integer"},
        {R"([])", "", "expected object, got array"},
        {R"("package")", "", "expected object, got string"},
    };
    PackageData before;
    before.m_title = "before";
    // The first case reads two good levels before it fails in the third. With a filled level
    // already in the record, any partial write to the vector would break the comparison.
    before.m_levelData = {FilledLevel()};
    for (const BadCase& c : cases) {
        // Every case starts from its own copy, so one case cannot hide damage done by another.
        PackageData package = before;
        const JsonReadResult result = FromJsonText(c.text, package);
        EXPECT_FALSE(result) << c.text;
        EXPECT_EQ(result.path, c.path) << c.text;
        EXPECT_EQ(result.error, c.error) << c.text;
        EXPECT_EQ(package, before) << "the record is untouched after: " << c.text;
    }
}

TEST(JsonRecord, IntegersOutsideTheMemberRangeAreErrorsNotWraps)
{
    // Each integer lies just outside its member's range, where a plain cast would wrap without
    // notice: -1 would become 4294967295 in an unsigned, 128 would become -128 in 8 signed bits,
    // and 256 would become 0 in the enum. The message gives the value as read and the inclusive
    // limits.
    const BadCase cases[] = {
        {R"({"m_nInt": 2147483648})", "m_nInt",
         "m_nInt: integer 2147483648 out of range [-2147483648, 2147483647]"},
        {R"({"m_nInt": -2147483649})", "m_nInt",
         "m_nInt: integer -2147483649 out of range [-2147483648, 2147483647]"},
        {R"({"m_nCount": -1})", "m_nCount", "m_nCount: integer -1 out of range [0, 4294967295]"},
        {R"({"m_nCount": 4294967296})", "m_nCount",
         "m_nCount: integer 4294967296 out of range [0, 4294967295]"},
        {R"({"m_nSmall": 128})", "m_nSmall", "m_nSmall: integer 128 out of range [-128, 127]"},
        {R"({"m_nSigned": 9223372036854775808})", "m_nSigned",
         "m_nSigned: integer 9223372036854775808 out of range [-9223372036854775808, 9223372036854775807]"},
        {R"({"m_nUnsigned": -1})", "m_nUnsigned",
         "m_nUnsigned: integer -1 out of range [0, 18446744073709551615]"},
        // Past 64 bits the parser can only hold a floating-point number.
        {R"({"m_nUnsigned": 18446744073709551616})", "m_nUnsigned",
         "m_nUnsigned: expected integer, got floating-point number"},
        {R"({"m_shape": 256})", "m_shape", "m_shape: integer 256 out of range [0, 255]"},
        {R"({"m_fValue": 1e39})", "m_fValue", "m_fValue: number 1e+39 out of range for float"},
        // Rounds to 2^128, one past the largest float (3.4028235e+38, which reads back).
        {R"({"m_fValue": -3.4028236e38})", "m_fValue",
         "m_fValue: number -3.4028236e+38 out of range for float"},
    };
    for (const BadCase& c : cases) {
        Bounds bounds;
        // A marker for the failed read: it must survive even in the cases that aim at m_nInt
        // itself.
        bounds.m_nInt = 42;
        const JsonReadResult result = FromJsonText(c.text, bounds);
        EXPECT_FALSE(result) << c.text;
        EXPECT_EQ(result.path, c.path) << c.text;
        EXPECT_EQ(result.error, c.error) << c.text;
        EXPECT_EQ(bounds.m_nInt, 42) << c.text;
    }
}

TEST(JsonRecord, IntegersAtTheEdgesOfTheirRangeAreRead)
{
    Bounds bounds;
    // These are the accepted neighbours of the refused values above, such as 255 against 256 for
    // m_shape and 4294967295 against 4294967296 for m_nCount. The last two members receive
    // integers, which always suit a floating-point member, though the reverse is refused.
    const JsonReadResult result = FromJsonText(R"({"m_nSigned": -9223372036854775808,
        "m_nUnsigned": 18446744073709551615, "m_nInt": -2147483648, "m_nCount": 4294967295,
        "m_nSmall": -128, "m_shape": 255, "m_fValue": 3, "m_dValue": -7})",
                                               bounds);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(bounds.m_nSigned, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(bounds.m_nUnsigned, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(bounds.m_nInt, std::numeric_limits<int>::min());
    EXPECT_EQ(bounds.m_nCount, std::numeric_limits<unsigned>::max());
    EXPECT_EQ(bounds.m_nSmall, -128);
    EXPECT_EQ(static_cast<int>(bounds.m_shape), 255) << "any value of the underlying type is accepted";
    EXPECT_EQ(bounds.m_fValue, 3.0f) << "a JSON integer is accepted into a float member";
    EXPECT_EQ(bounds.m_dValue, -7.0);
}

TEST(JsonRecord, FloatsAreWrittenShortestAndNonFiniteOnesAsNull)
{
    struct Case {
        float value;
        const char* text;
    };
    // Each text is the shortest that still identifies the float. 16777217 is 2^24 + 1, which a
    // float cannot hold, so the literal is already 16777216 before it is written. The smallest
    // denormal, about 1.4e-45, needs only "1e-45".
    for (auto [value, text] : {Case{0.1f, "0.1"},
                               {3.0f, "3.0"},
                               {-0.0f, "-0.0"},
                               {1e-7f, "1e-07"},
                               {16777217.0f, "16777216.0"},
                               {std::numeric_limits<float>::max(), "3.4028235e+38"},
                               {std::numeric_limits<float>::denorm_min(), "1e-45"},
                               {std::numeric_limits<float>::quiet_NaN(), "null"},
                               {std::numeric_limits<float>::infinity(), "null"},
                               {-std::numeric_limits<float>::infinity(), "null"}}) {
        Bounds bounds;
        bounds.m_fValue = value;
        const OrderedJson json = ToJson(bounds);
        EXPECT_EQ(json["m_fValue"].dump(), text) << "for " << value;

        Bounds read;
        // For NaN and the infinities the written null carries no value, so the read succeeds and
        // this 42 stays. A float member accepts null that way, unlike the string and integer
        // members tested above.
        read.m_fValue = 42.0f;
        ASSERT_TRUE(FromJson(json, read));
        if (std::isfinite(value))
            EXPECT_EQ(std::bit_cast<std::uint32_t>(read.m_fValue), std::bit_cast<std::uint32_t>(value))
                << "the very same float comes back, for " << text;
        else
            EXPECT_EQ(read.m_fValue, 42.0f) << "null leaves the default";
    }
}

TEST(JsonRecord, MalformedTextIsAnErrorWithTheParserMessage)
{
    // Comments, single quotes, trailing commas and text after the value are all refused. 0xFF is
    // never valid in UTF-8, and 0xC3 starts a two-byte character whose second byte is absent.
    const char* texts[] = {
        "",
        "{",
        R"({"m_title": })",
        R"({"m_title": "x"} trailing)",
        R"({"m_levelData": [1,]})",
        "// comment\n{}",
        "{'m_title': 'x'}",
        "\"\xff\"",
        "{\"m_title\": \"\xc3\"}",
        "nan",
    };
    for (const char* text : texts) {
        PackageData package;
        package.m_title = "default";
        const JsonReadResult result = FromJsonText(text, package);
        EXPECT_FALSE(result) << text;
        // Parsing fails before any member is visited, so there is no path to report.
        EXPECT_TRUE(result.path.empty()) << text;
        EXPECT_TRUE(result.error.starts_with("malformed JSON: parse error at line 1"))
            << text << " -> " << result.error;
        EXPECT_EQ(package.m_title, "default");
    }
}

TEST(JsonRecord, DeepOrHugeInputDoesNotCrash)
{
    // The parser and the value tree do not recurse, so any depth parses; a record simply sees the
    // wrong type.
    const std::string deepArrays = std::string(100000, '[') + std::string(100000, ']');
    PackageData package;
    JsonReadResult result = FromJsonText(deepArrays, package);
    EXPECT_EQ(result.error, "expected object, got array");

    // A record that contains itself reads as deep as the text goes, up to a limit.
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += R"({"m_nValue": 1, "m_children": [)";
        text += "{}";
        for (int i = 0; i < depth; ++i)
            text += "]}";
        return text;
    };
    TreeNode tree;
    // 101 records and 100 arrays make 201 levels, under the limit of 256 even when both kinds are
    // counted.
    result = FromJsonText(nested(100), tree);
    EXPECT_TRUE(result) << result.error;
    // Emptied again so that the check for no children after the failed read says something about
    // that read.
    tree = {};
    result = FromJsonText(nested(1000), tree);
    EXPECT_FALSE(result);
    // The message begins with the full path, hundreds of steps long, so only its start is printed
    // on failure.
    EXPECT_TRUE(result.error.ends_with("nested deeper than 256 levels")) << result.error.substr(0, 200);
    EXPECT_TRUE(result.path.starts_with("m_children[0].m_children[0]."));
    EXPECT_TRUE(tree.m_children.empty());

    // The outermost value need not be a record; a bare vector works too. Values run from -1000 to
    // 98999.
    std::vector<int> many(100000);
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = static_cast<int>(i) - 1000;
    std::vector<int> readBack;
    ASSERT_TRUE(FromJsonText(ToJsonText(many), readBack));
    EXPECT_EQ(readBack, many);
}

TEST(JsonRecord, TextStaysUtf8AndInvalidBytesAreLoggedNotThrown)
{
    PackageData package;
    package.m_title = "Constelação 星";
    EXPECT_EQ(ToJsonText(package), "{\"m_title\":\"Constelação 星\",\"m_levelData\":[]}")
        << "UTF-8 is not escaped";

    // Created after the valid write, so the single error counted below belongs to the write with
    // the bad byte.
    LogCapture capture;
    package.m_title = "bad \xff byte";
    const std::string text = ToJsonText(package);
    // The bad byte alone is replaced, by U+FFFD; the text around it survives and the result is
    // still valid JSON.
    EXPECT_EQ(text, "{\"m_title\":\"bad \xEF\xBF\xBD byte\",\"m_levelData\":[]}");
    EXPECT_EQ(capture.ErrorCount(), 1u) << capture.Dump();
    EXPECT_TRUE(capture.Contains("not valid UTF-8"));
}

// A game type with its own JSON form, e.g. a position written as [x, y].
struct GridPoint {
    int x = 0;
    int y = 0;
    bool operator==(const GridPoint&) const = default;
};

// Exists only to have a codec whose Read throws.
struct Throws {
    bool operator==(const Throws&) const = default;
};

} // namespace

// A specialisation must be declared in a namespace that encloses the template, so the unnamed
// namespace is closed for these and reopened afterwards. It also has to come before the first use
// that would instantiate the codec for this type.
template <> struct JsonCodec<GridPoint> {
    static OrderedJson Write(const GridPoint& point) { return OrderedJson::array({point.x, point.y}); }
    // Returns false once a fault has been recorded in the context; the outer reader adds the path
    // and abandons the whole read.
    static bool Read(const OrderedJson& json, GridPoint& point, JsonReadContext& context)
    {
        // The size is checked first because the next line indexes elements 0 and 1 directly.
        if (!json.is_array() || json.size() != 2) return context.Fail("expected [x, y]");
        // ReadElement is given the index so that a fault inside can name it: "2" in [[1,"2"]] is
        // reported at [0][1]. The && stops at the first element that fails.
        return context.ReadElement(json[0], 0, point.x) && context.ReadElement(json[1], 1, point.y);
    }
};

template <> struct JsonCodec<Throws> {
    static OrderedJson Write(const Throws&) { return nullptr; }
    // Throws whatever the input, so the text passed by the test does not matter as long as it
    // parses.
    static bool Read(const OrderedJson&, Throws&, JsonReadContext&) { throw std::runtime_error("codec bug"); }
};

namespace {

TEST(JsonRecord, GameTypesCanBringTheirOwnCodec)
{
    std::vector<GridPoint> points{{1, 2}, {-3, 4}};
    EXPECT_EQ(ToJsonText(points), "[[1,2],[-3,4]]");
    std::vector<GridPoint> read;
    ASSERT_TRUE(FromJsonText("[[1,2],[-3,4]]", read));
    EXPECT_EQ(read, points);

    // The first point here is good and the second has one number. `read` still holds the points of
    // the successful read, and the last check shows that neither failure changed it.
    JsonReadResult result = FromJsonText("[[1,2],[5]]", read);
    EXPECT_EQ(result.error, "[1]: expected [x, y]");
    result = FromJsonText(R"([[1,"2"]])", read);
    EXPECT_EQ(result.error, "[0][1]: expected integer, got string");
    EXPECT_EQ(read, points);
}

TEST(JsonRecord, AnExceptionInsideAReadComesBackAsAnError)
{
    Throws value;
    // The exception is turned into a failed result with its what() text after a fixed prefix, so
    // callers have one way of learning about failure and need no try block.
    const JsonReadResult result = FromJsonText("null", value);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, "could not read JSON: codec bug");
}

} // namespace
} // namespace engine
