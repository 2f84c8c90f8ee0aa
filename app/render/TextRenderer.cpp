/*
 * Turns a Text component into cached white textures and draws them tinted, in two stages that
 * share m_layouts. Draw picks a pixel size and calls Build only when the signature of text, size
 * and layout settings differs from the cached one. Build splits, measures, wraps and renders,
 * leaving runs placed in pixels from the block's top-left; Draw converts those back to local
 * units, one quad a run. Until Initialise has succeeded Draw returns at once, and EndFrame
 * advances the count by which old layouts are freed.
 */
#include "TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "QuadBlitter.h"
#include "engine/Log.h"
#include "engine/Text.h"

namespace {

constexpr std::int64_t kKeepFrames = 60;

// Generation in the high 32 bits, index in the low: an object that takes over an index under a new
// generation gets its own layout. The widening cast must come before the shift.
std::uint64_t KeyOf(const engine::Object& object)
{
    const engine::ObjectId id = object.GetId();
    return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

SDL_Color ToSdl(engine::Color c)
{
    auto byte = [](float v) { return static_cast<Uint8>(engine::Clamp01(v) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// A piece of one line in one font: a word with its trailing spaces, or part of one.
struct Piece {
    std::string text;
    int span = 0;
    FontSet::Script script = FontSet::Script::Latin;
    bool breakBefore = false; // a hard line break comes before it
    bool wordStart = true;    // the line may wrap before it
    int width = 0;
};

} // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer) : m_renderer(renderer) {}

// The layouts hold raw textures, so they are released here by hand. SDL destroys a renderer's
// textures along with it, so this object must go before its renderer.
TextRenderer::~TextRenderer()
{
    for (auto& [key, layout] : m_layouts)
        Release(layout);
    m_fonts.reset(); // fonts close before SDL2_ttf stops
    if (m_bTtfStarted) TTF_Quit();
}

bool TextRenderer::Initialise()
{
    if (TTF_Init() != 0) {
        engine::Log::Error("Text: SDL2_ttf does not start ({}); texts will not show", TTF_GetError());
        return false;
    }
    // Set before the font check, so TTF_Quit still runs in the destructor when no font is found.
    m_bTtfStarted = true;
    m_fonts = std::make_unique<FontSet>();
    m_bReady = m_fonts->HasAnyFont();
    if (!m_bReady) engine::Log::Error("Text: no font file found; texts will not show");
    return m_bReady;
}

void TextRenderer::Release(Layout& layout)
{
    for (Run& run : layout.runs)
        if (run.texture) SDL_DestroyTexture(run.texture);
    layout.runs.clear();
}

void TextRenderer::Build(const engine::Text& text, int pixelSize, int wrapPixels, Layout& layout)
{
    Release(layout);
    layout.width = 0;
    layout.height = 0;

    // 1. Pieces: split at line breaks, after spaces (wrap points) and where the script changes.
    std::vector<Piece> pieces;
    bool pendingBreak = false;
    const std::vector<engine::TextSpan>& spans = text.GetSpans();
    for (std::size_t s = 0; s < spans.size(); ++s) {
        const std::string& str = spans[s].text;
        std::size_t i = 0;
        // Carries over from the span before, so a colour change inside a word opens no wrap point:
        // "ab" followed by a span "cd" gives two pieces, the second with wordStart false.
        bool afterSpace = pieces.empty() || pieces.back().text.empty() || pieces.back().text.back() == ' ';
        while (i < str.size()) {
            const std::size_t start = i;
            const char32_t c = FontSet::NextCodePoint(str, i);
            if (c == '\n') {
                pendingBreak = true;
                afterSpace = true;
                continue;
            }
            // A space has no script of its own and takes that of the piece before it, so spaces do
            // not cut a run in two.
            const FontSet::Script script =
                c == ' ' ? (pieces.empty() ? FontSet::Script::Latin : pieces.back().script)
                         : FontSet::ScriptOf(c);
            const bool newWord = afterSpace && c != ' ';
            const bool cjk = script == FontSet::Script::Cjk; // no spaces there: any letter may wrap
            if (pieces.empty() || pendingBreak || newWord || cjk || pieces.back().script != script ||
                pieces.back().span != static_cast<int>(s)) {
                Piece piece;
                piece.span = static_cast<int>(s);
                piece.script = script;
                piece.breakBefore = pendingBreak;
                // A piece cut off only by a change of script or span is no word start: it stays on
                // the line of the piece before it, even past the wrap width.
                piece.wordStart = newWord || cjk || pendingBreak;
                pieces.push_back(piece);
                pendingBreak = false;
            }
            pieces.back().text.append(str, start, i - start);
            afterSpace = c == ' ';
        }
    }

    // 2. Measure, then 3. lay out greedily into lines.
    TTF_Font* primary = m_fonts->Get(FontSet::Script::Latin, pixelSize);
    if (!primary) return;
    const int lineHeight = std::max(
        1,
        static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(primary)) * text.GetLineSpacing())));
    for (Piece& piece : pieces) {
        TTF_Font* font = m_fonts->Get(piece.script, pixelSize);
        int w = 0;
        int h = 0;
        if (font) TTF_SizeUTF8(font, piece.text.c_str(), &w, &h);
        piece.width = w;
    }
    struct Line {
        std::size_t first = 0, last = 0; // pieces [first, last)
        int width = 0;
    };
    std::vector<Line> lines;
    lines.push_back({0, 0, 0});
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Line& line = lines.back();
        // A line must already hold a piece before it can be full, so a word wider than the wrap
        // width still gets placed. With a limit of 100 and 80 used, a piece of 20 fits and one of
        // 30 wraps; trailing spaces count in the width.
        const bool full = wrapPixels > 0 && line.last > line.first && pieces[i].wordStart &&
                          line.width + pieces[i].width > wrapPixels;
        if (pieces[i].breakBefore || full) lines.push_back({i, i, 0});
        // Goes through lines.back() again because the push above may move the vector's storage and
        // leave `line` dangling.
        lines.back().last = i + 1;
        lines.back().width += pieces[i].width;
    }

    // 4. Render each line's runs (pieces of one span and script merged), then align the lines
    //    inside the block once its width is known.
    struct LineRuns {
        std::size_t first = 0, last = 0; // runs [first, last)
        int width = 0;
    };
    std::vector<LineRuns> placed;
    int y = 0;
    for (const Line& line : lines) {
        LineRuns lineRuns{layout.runs.size(), layout.runs.size(), 0};
        int x = 0;
        std::size_t i = line.first;
        while (i < line.last) {
            std::string runText = pieces[i].text;
            int runWidth = pieces[i].width;
            std::size_t j = i + 1;
            while (j < line.last && pieces[j].span == pieces[i].span &&
                   pieces[j].script == pieces[i].script) {
                runText += pieces[j].text;
                runWidth += pieces[j].width;
                ++j;
            }
            // Trailing spaces of a line do not count for its alignment.
            std::string shown = runText;
            if (j == line.last)
                while (!shown.empty() && shown.back() == ' ')
                    shown.pop_back();
            TTF_Font* font = m_fonts->Get(pieces[i].script, pixelSize);
            SDL_Surface* surface =
                font && !shown.empty()
                    ? TTF_RenderUTF8_Blended(font, shown.c_str(), SDL_Color{255, 255, 255, 255})
                    : nullptr;
            if (surface) {
                Run run;
                run.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
                run.w = surface->w;
                run.h = surface->h;
                // The run sits centred on the line: its own font may be taller than the primary.
                run.y = y + (lineHeight - surface->h) / 2;
                run.x = x;
                run.span = pieces[i].span;
                SDL_FreeSurface(surface);
                // If the texture fails the run is left out, but x still advances below, so later
                // runs keep their places.
                if (run.texture) {
                    SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
                    layout.runs.push_back(run);
                    lineRuns.width = std::max(lineRuns.width, run.x + run.w);
                }
            }
            x += runWidth;
            i = j;
        }
        lineRuns.last = layout.runs.size();
        placed.push_back(lineRuns);
        layout.width = std::max(layout.width, lineRuns.width);
        y += lineHeight;
    }
    layout.height = y;
    const float ax = engine::Text::AnchorFraction(text.GetAlignment()).x;
    for (const LineRuns& line : placed) {
        const int shift = static_cast<int>(std::lround(static_cast<float>(layout.width - line.width) * ax));
        for (std::size_t r = line.first; r < line.last; ++r)
            layout.runs[r].x += shift;
    }
}

void TextRenderer::Draw(const engine::Text& text, const engine::Affine2& toScreen, engine::Vec2 min,
                        engine::Vec2 max, float groupAlpha)
{
    if (!m_bReady || text.GetSpans().empty()) return;
    const float textAlpha = text.GetColor().a * groupAlpha;
    // Returning before the cache is touched leaves lastFrame as it was, so a text kept invisible
    // loses its rendering in time.
    if (textAlpha <= 0.002f) return;

    // Pixels per local unit along the text's height; sizes are rounded so a scale tween does not
    // render the text again every frame.
    const float pixelScale = std::fabs(toScreen.ScaleXY().y);
    if (pixelScale <= 0.0f) return;
    int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.GetFontSize()) * pixelScale));
    // Above 24, sizes snap to multiples of 4: 26 to 29 all become 28. Smaller text keeps its exact
    // size, where such a step would show more.
    if (pixelSize > 24) pixelSize = (pixelSize + 2) / 4 * 4;
    pixelSize = std::clamp(pixelSize, 4, 400);
    // Font size 32 at scale 0.9 gives 28.8, then 29, then 28, so this is 0.875. Dividing by it,
    // rather than by pixelScale, undoes the snapping, and the transform stretches the texture to
    // the true size.
    const float renderScale =
        static_cast<float>(pixelSize) / static_cast<float>(text.GetFontSize()); // px per unit
    const int wrapPixels = static_cast<int>((max.x - min.x) * renderScale);

    Layout& layout = m_layouts[KeyOf(text)];
    std::string signature = text.GetText();
    // Lists what the built layout depends on. The component's own colour is left out because it is
    // applied at draw time, and the separator keeps the text from running into the numbers.
    signature += '\x1f' + std::to_string(pixelSize) + ',' + std::to_string(wrapPixels) + ',' +
                 std::to_string(static_cast<int>(text.GetAlignment())) + ',' +
                 std::to_string(text.GetLineSpacing()) + (text.GetRichText() ? "r" : "p");
    if (layout.signature != signature) {
        layout.signature = std::move(signature);
        Build(text, pixelSize, wrapPixels, layout);
    }
    layout.lastFrame = m_nFrame;

    const engine::Vec2 anchor = engine::Text::AnchorFraction(text.GetAlignment());
    const float blockW = static_cast<float>(layout.width) / renderScale;
    const float blockH = static_cast<float>(layout.height) / renderScale;
    const float rectW = max.x - min.x;
    const float rectH = max.y - min.y;
    const float left = min.x + (rectW - blockW) * anchor.x;
    // Local y grows upwards here, so this is the block's upper edge. With a rectangle 100 high, a
    // block of 40 and fraction 0.5, it is min.y + 40 + 30, leaving 30 free above and below.
    const float top = min.y + blockH + (rectH - blockH) * anchor.y;

    const engine::Color own = text.GetColor();
    const std::vector<engine::TextSpan>& spans = text.GetSpans();
    for (const Run& run : layout.runs) {
        engine::Color color = own;
        if (run.span >= 0 && static_cast<std::size_t>(run.span) < spans.size() &&
            spans[static_cast<std::size_t>(run.span)].color)
            color = *spans[static_cast<std::size_t>(run.span)].color;
        // A span's colour has its own alpha, multiplied by textAlpha, while the component's alpha
        // is already inside textAlpha and must not be applied twice. Component 0.5 and group 0.8
        // give 0.4; a span at 0.5 then gets 0.2.
        const float alpha = (run.span >= 0 && static_cast<std::size_t>(run.span) < spans.size() &&
                             spans[static_cast<std::size_t>(run.span)].color)
                                ? color.a * textAlpha
                                : textAlpha;
        color.a = alpha;
        const engine::Vec2 runMin{left + static_cast<float>(run.x) / renderScale,
                                  top - static_cast<float>(run.y + run.h) / renderScale};
        const engine::Vec2 runMax{left + static_cast<float>(run.x + run.w) / renderScale,
                                  top - static_cast<float>(run.y) / renderScale};
        if (QuadBlitter::Blit(m_renderer, run.texture, run.w, run.h, toScreen, runMin, runMax, {0.0f, 0.0f},
                              {1.0f, 1.0f}, ToSdl(color)))
            continue;
        m_mesh.Clear();
        SDL_SetTextureColorMod(run.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(run.texture, 255);
        m_mesh.AddQuad(toScreen, runMin, runMax, {0.0f, 0.0f}, {1.0f, 1.0f}, ToSdl(color));
        SDL_RenderGeometry(m_renderer, run.texture, m_mesh.Vertices().data(),
                           static_cast<int>(m_mesh.Vertices().size()), m_mesh.Indices().data(),
                           static_cast<int>(m_mesh.Indices().size()));
    }
}

void TextRenderer::EndFrame()
{
    ++m_nFrame;
    for (auto it = m_layouts.begin(); it != m_layouts.end();) {
        // Drawn at count 100, a layout goes when the count reaches 161. Release must come before
        // erase, since a Layout does not free its textures itself.
        if (m_nFrame - it->second.lastFrame > kKeepFrames) {
            Release(it->second);
            it = m_layouts.erase(it);
        } else {
            ++it;
        }
    }
}
