/*
 * Parses mark-up in three passes over one string. Tokenize cuts it into byte ranges, MatchTags
 * flags the tags that pair up, and Parse walks the tokens with a stack of colours, writing
 * unmatched tags out as text. Pairing has to finish before any span is written, because whether an
 * opening tag is literal depends on what follows it. StripTags joins the spans of Parse, so both
 * agree on which tags take effect.
 */
#include "engine/RichText.h"

#include <cstddef>

namespace engine {

namespace {

constexpr std::string_view kOpenPrefix = "<color=";
constexpr std::string_view kClose = "</color>";

// Only `text` is folded to lower case, so `prefix` must already be lower case. `at` must not
// exceed the text's size, or the unsigned subtraction wraps round.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix)
{
    if (text.size() - at < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[at + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One piece of the mark-up: literal bytes, or a tag (which stays literal unless it is matched).
struct Token {
    enum class Kind { Literal, Open, Close } kind;
    std::size_t begin;
    std::size_t end;
    Color color; // Open only
    bool matched = false;
};

// Splits into literal runs and well-formed tags, left to right.
void Tokenize(std::string_view markup, std::vector<Token>& tokens)
{
    // Start of the bytes not yet covered by a token. It moves only when a tag is accepted, so a
    // rejected '<' stays in the current literal run.
    std::size_t literalStart = 0;
    std::size_t i = 0;
    auto flushLiteral = [&](std::size_t upTo) {
        if (upTo > literalStart) tokens.push_back({Token::Kind::Literal, literalStart, upTo, {}});
    };
    while (i < markup.size()) {
        if (markup[i] != '<') {
            ++i;
            continue;
        }
        if (StartsWithNoCase(markup, i, kClose)) {
            flushLiteral(i);
            tokens.push_back({Token::Kind::Close, i, i + kClose.size(), {}});
            i += kClose.size();
            literalStart = i;
            continue;
        }
        if (StartsWithNoCase(markup, i, kOpenPrefix)) {
            const std::size_t valueStart = i + kOpenPrefix.size();
            // The first '>' ends the value. In "<color=#12<color=#ff0000>" the outer value is too
            // long to parse, so the scan moves on by one character and still finds the inner tag.
            const std::size_t closeBracket = markup.find('>', valueStart);
            if (closeBracket != std::string_view::npos) {
                if (auto color =
                        RichText::ParseHexColor(markup.substr(valueStart, closeBracket - valueStart))) {
                    flushLiteral(i);
                    tokens.push_back({Token::Kind::Open, i, closeBracket + 1, *color});
                    i = closeBracket + 1;
                    literalStart = i;
                    continue;
                }
            }
        }
        ++i; // a '<' that starts no tag is an ordinary character
    }
    flushLiteral(markup.size());
}

// Pairs each closing tag with the innermost open one; unpaired tags stay unmatched (literal).
void MatchTags(std::vector<Token>& tokens)
{
    // Indices of opening tags still waiting for a partner, innermost last. In
    // "<color=#ff0000>a<color=#00ff00>b</color>" the closing tag takes the second opening tag; the
    // first remains in the stack and is shown as text before "a".
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Kind::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == Token::Kind::Close && !open.empty()) {
            tokens[open.back()].matched = true;
            tokens[i].matched = true;
            open.pop_back();
        }
    }
}

void Append(std::vector<TextSpan>& spans, std::string_view text, const std::optional<Color>& color)
{
    if (text.empty()) return;
    // Merging joins an unmatched tag to the text around it, as the tokens are separate but the
    // colour is the same.
    if (!spans.empty() && spans.back().color == color)
        spans.back().text.append(text);
    else
        spans.push_back({std::string(text), color});
}

} // namespace

std::optional<Color> RichText::ParseHexColor(std::string_view text)
{
    // The length test comes first, so reading `text[0]` is valid for an empty string too.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Seven characters give three rounds and nine give four, so without an alpha pair the fourth
    // channel keeps its 1. The pair "80" becomes 8 * 16 + 0 = 128, then 128 / 255, about 0.502.
    for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
        const int high = HexDigit(text[1 + c * 2]);
        const int low = HexDigit(text[2 + c * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

void RichText::Parse(std::string_view markup, std::vector<TextSpan>& spans)
{
    // `markup` must not view text held in `spans`, which is destroyed here before the parsing
    // starts.
    spans.clear();
    std::vector<Token> tokens;
    Tokenize(markup, tokens);
    MatchTags(tokens);

    std::vector<Color> colors; // the open matched tags, innermost last
    for (const Token& token : tokens) {
        const std::string_view text = markup.substr(token.begin, token.end - token.begin);
        const std::optional<Color> current =
            colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
        // Matched pairs nest properly, so a matched closing tag finds its own colour on top and
        // the stack is never popped when empty.
        if (token.kind == Token::Kind::Literal || !token.matched)
            Append(spans, text, current);
        else if (token.kind == Token::Kind::Open)
            colors.push_back(token.color);
        else
            colors.pop_back();
    }
}

std::vector<TextSpan> RichText::Parse(std::string_view markup)
{
    std::vector<TextSpan> spans;
    Parse(markup, spans);
    return spans;
}

std::string RichText::StripTags(std::string_view markup)
{
    std::string plain;
    for (const TextSpan& span : Parse(markup))
        plain += span.text;
    return plain;
}

} // namespace engine
