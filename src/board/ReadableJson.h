#pragma once

// Writes JSON for people and diffs: pretty-printed with two-space indents, except that any value
// whose one-line form fits the width stays on one line ({"x": -250, "y": 0}, a ring slot, a list
// of cut angles). Any JSON parser reads the result.

#include <string>

#include "engine/JsonRecord.h"

class ReadableJson {
public:
    // Column limit for one-line values, indent included.
    static constexpr std::size_t c_nLineWidth = 120;

    // The text, ending with a newline. Strings that are not valid UTF-8 get U+FFFD for bad bytes.
    static std::string Dump(const engine::OrderedJson& json);
};
