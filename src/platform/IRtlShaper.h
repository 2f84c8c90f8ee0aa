#pragma once

// Prepares right-to-left text (Arabic, Hebrew, Persian) for a text renderer that only lays glyphs
// out from left to right. Any thread; it keeps no state between calls.

#include <string>

class IRtlShaper {
public:
    virtual ~IRtlShaper() = default;

    // `utf8Text` in the order it is read, to the order it is drawn: each line ('\n' separated)
    // reordered for a right-to-left paragraph, Arabic letters replaced by their joined
    // presentation forms, and left-to-right runs inside (numbers, Latin words) kept readable from
    // left to right. Text with no right-to-left letter comes back unchanged, and so does text that
    // is not valid UTF-8 (logged). Mark-up such as "<color=#RRGGBB>" is not recognised: fix the
    // plain text before adding it.
    virtual std::string Fix(const std::string& utf8Text) const = 0;
};
