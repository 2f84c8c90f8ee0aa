#pragma once

// A right-to-left shaper for tests. It records every text it is given and answers a scripted
// result for that text when there is one; otherwise it reverses the code points of each line, a
// crude stand-in for the real reordering that a test can still recognise ("abc" -> "cba"). It does
// not check the text: bytes that are not UTF-8 are moved as if they were.

#include <map>
#include <string>
#include <vector>

#include "platform/IRtlShaper.h"

class FakeRtlShaper : public IRtlShaper {
public:
    std::map<std::string, std::string> m_scripted; // input -> answer
    mutable std::vector<std::string> m_calls;      // every input, in order

    std::string Fix(const std::string& utf8Text) const override;

    // Each '\n'-separated line with its code points in reverse order; the line breaks stay.
    static std::string ReverseEachLine(const std::string& utf8Text);
};
