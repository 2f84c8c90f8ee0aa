#pragma once

// One remote-configuration value as the SDK hands it out: its text, where it came from, and the
// SDK's conversions to the kinds the game reads. Values travel as text (the server stores them so);
// a conversion that the text does not support throws, as the SDK's own does.

#include <cstdint>
#include <string>
#include <utility>

class RemoteConfigValue {
public:
    enum class Source {
        Static,  // the SDK has no value for the key: the caller's default applies
        Default, // an in-app default set on the SDK
        Remote,  // fetched from the server and activated
    };

    // A key without a value.
    RemoteConfigValue() = default;
    RemoteConfigValue(std::string text, Source source) : m_strText(std::move(text)), m_eSource(source) {}

    Source GetSource() const { return m_eSource; }
    const std::string& GetText() const { return m_strText; }

    // "true" or "false"; anything else throws std::invalid_argument.
    bool AsBool() const;
    // A decimal integer, optionally signed, filling the whole text. Other text throws
    // std::invalid_argument; an integer beyond 64 bits throws std::out_of_range.
    std::int64_t AsLong() const;
    // A decimal number (integer, fraction, exponent) filling the whole text. Other text throws
    // std::invalid_argument; a number a double cannot hold (1e400, 1e-400), "inf" and "nan" throw
    // std::out_of_range, so a read never yields an infinite value.
    double AsDouble() const;
    // The text itself; never throws.
    const std::string& AsString() const { return m_strText; }

private:
    std::string m_strText;
    Source m_eSource = Source::Static;
};
