/*
 * Converts the stored text strictly: a conversion either uses the whole text or throws. Messages
 * quote the value, cut to 40 characters. Text that is no number raises invalid_argument and a
 * number outside the range raises out_of_range, so a caller can tell the two apart.
 */
#include "platform/RemoteConfigValue.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace {

std::string Quoted(const std::string& text)
{
    constexpr std::size_t c_nShown = 40; // keeps a long value from flooding the log line
    return "\"" + (text.size() > c_nShown ? text.substr(0, c_nShown) + "..." : text) + "\"";
}

} // namespace

bool RemoteConfigValue::AsBool() const
{
    if (m_strText == "true") return true;
    if (m_strText == "false") return false;
    throw std::invalid_argument("value " + Quoted(m_strText) + " is not a boolean");
}

std::int64_t RemoteConfigValue::AsLong() const
{
    const char* first = m_strText.data();
    const char* last = first + m_strText.size();
    if (first != last && *first == '+') ++first; // from_chars takes no plus sign
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // Tested before the general error check, which would also match and report a number that is
    // too large as not an integer.
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("value " + Quoted(m_strText) + " does not fit a 64-bit integer");
    // from_chars stops at the first character it cannot use: "12abc" parses as 12 with `end` at
    // the 'a', so only the comparison with `last` rejects it.
    if (error != std::errc() || end != last || first == last)
        throw std::invalid_argument("value " + Quoted(m_strText) + " is not an integer");
    return value;
}

double RemoteConfigValue::AsDouble() const
{
    const char* first = m_strText.data();
    const char* last = first + m_strText.size();
    if (first != last && *first == '+') ++first;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range)
        throw std::out_of_range("value " + Quoted(m_strText) + " is beyond the range of a double");
    if (error != std::errc() || end != last || first == last)
        throw std::invalid_argument("value " + Quoted(m_strText) + " is not a number");
    // from_chars accepts "inf" and "nan" without an error, so they get this far.
    if (!std::isfinite(value))
        throw std::out_of_range("value " + Quoted(m_strText) + " is not a finite number");
    return value;
}
