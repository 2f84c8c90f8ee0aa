/*
 * Pins down how configuration text converts to integers, doubles, booleans and strings. A
 * conversion must consume the whole text or throw: invalid_argument for text of the wrong form,
 * out_of_range for a number the type can't hold.
 */
#include "platform/RemoteConfigValue.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {
RemoteConfigValue Remote(const char* text)
{
    return RemoteConfigValue(text, RemoteConfigValue::Source::Remote);
}
} // namespace

TEST(RemoteConfigValue, ConvertsWholeTextOnly)
{
    struct LongCase {
        const char* text;
        std::int64_t value;
    };
    // Both ends of the range are included. The minimum's magnitude is one more than the maximum,
    // so parsing the digits as a positive value and negating afterwards would fail on it.
    for (const auto& [text, value] : {LongCase{"0", 0},
                                      {"-7", -7},
                                      {"+7", 7},
                                      {"9223372036854775807", INT64_MAX},
                                      {"-9223372036854775808", INT64_MIN}})
        EXPECT_EQ(Remote(text).AsLong(), value) << text;
    for (const char* text : {"", "+", "-", "7 ", " 7", "7.0", "1e3", "0x10", "seven", "++7", "true"})
        EXPECT_THROW(Remote(text).AsLong(), std::invalid_argument) << text;
    // These are well-formed integers, the first two just one step past each end, so the exception
    // differs from that for malformed text.
    for (const char* text : {"9223372036854775808", "-9223372036854775809", "99999999999999999999"})
        EXPECT_THROW(Remote(text).AsLong(), std::out_of_range) << text;

    struct DoubleCase {
        const char* text;
        double value;
    };
    for (const auto& [text, value] : {DoubleCase{"0", 0.0},
                                      {"2.5", 2.5},
                                      {"-2.5e-1", -0.25},
                                      {"+1E2", 100.0},
                                      {"7.50", 7.5},
                                      {"1e-300", 1e-300}})
        EXPECT_EQ(Remote(text).AsDouble(), value) << text;
    for (const char* text : {"", "2.5x", "0x1p3", "one", ".", " 1"})
        EXPECT_THROW(Remote(text).AsDouble(), std::invalid_argument) << text;
    // Too small counts as out of range as well: 1e-400 lies below the smallest positive double and
    // is not rounded to zero. Infinities and nan are refused the same way, not as malformed text.
    for (const char* text : {"1e400", "-1e400", "1e-400", "inf", "nan", "-infinity"})
        EXPECT_THROW(Remote(text).AsDouble(), std::out_of_range) << text;

    EXPECT_TRUE(Remote("true").AsBool());
    EXPECT_FALSE(Remote("false").AsBool());
    // Only the exact lower-case words convert; digits and trailing spaces are refused.
    for (const char* text : {"", "1", "0", "True", "yes", "true "})
        EXPECT_THROW(Remote(text).AsBool(), std::invalid_argument) << text;

    EXPECT_EQ(Remote("any text at all").AsString(), "any text at all");
    EXPECT_EQ(RemoteConfigValue().GetSource(), RemoteConfigValue::Source::Static);
}
