/*
 * Answers a scripted result for a text, or reverses it line by line. Fix looks up the whole input
 * first; otherwise ReverseEachLine cuts it at each line break and AppendReversed walks every piece
 * from its end.
 */
#include "support/fake/FakeRtlShaper.h"

#include <cstddef>
#include <string_view>

namespace {

bool IsContinuationByte(char c)
{
    // The top two bits decide: 0xA9 is 10101001 and passes, 0xC3 is 11000011 and does not.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// `line` with its code points reversed: a lead byte and the continuation bytes after it move as
// one piece.
void AppendReversed(std::string_view line, std::string& out)
{
    std::size_t end = line.size();
    while (end > 0) {
        std::size_t start = end - 1;
        while (start > 0 && IsContinuationByte(line[start]))
            --start;
        // For the bytes 61 C3 A9 the first pass appends C3 A9, the second 61.
        out.append(line.substr(start, end - start));
        end = start;
    }
}

} // namespace

std::string FakeRtlShaper::Fix(const std::string& utf8Text) const
{
    m_calls.push_back(utf8Text);
    auto scripted = m_scripted.find(utf8Text);
    return scripted != m_scripted.end() ? scripted->second : ReverseEachLine(utf8Text);
}

std::string FakeRtlShaper::ReverseEachLine(const std::string& utf8Text)
{
    std::string out;
    out.reserve(utf8Text.size());
    std::string_view rest(utf8Text);
    for (;;) {
        std::size_t lineEnd = rest.find('\n');
        AppendReversed(rest.substr(0, lineEnd), out);
        if (lineEnd == std::string_view::npos) break;
        out.push_back('\n');
        rest.remove_prefix(lineEnd + 1);
    }
    return out;
}
