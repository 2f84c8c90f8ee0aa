#pragma once

// Makes outside text (an address from remote configuration, an environment variable) safe to put
// in a log line: a line break or an escape sequence in it must not forge or hide lines.

#include <cstddef>
#include <string>
#include <string_view>

class DesktopLogText {
public:
    // `text` with every byte outside printable ASCII written as \xNN (a backslash as \\), cut
    // after `maxBytes` bytes of input with "..." appended.
    static std::string Printable(std::string_view text, std::size_t maxBytes = 200);
};
