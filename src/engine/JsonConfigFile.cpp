/*
 * Lays out JSON text by trying each value on one line first and breaking it over several only when
 * it does not fit, and builds the messages that configuration loading reports. ToReadableJsonText
 * starts WriteReadable at column 0; that function recurses through the containers it has to break
 * and measures each with OneLine. The detail functions serve the templates in the header: they log
 * a failure and hand back an empty result or nothing, and the template then returns its fallback
 * or "".
 */
#include "engine/JsonConfigFile.h"

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {

std::string Scalar(const OrderedJson& json)
{
    // The replace handler matters: with the default strict one, dump throws on a string that is
    // not valid UTF-8.
    return json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// The one-line form; stops early (returns something longer than `limit`) once it cannot fit.
std::string OneLine(const OrderedJson& json, std::size_t limit)
{
    if (json.is_object()) {
        if (json.empty()) return "{}";
        std::string text = "{";
        bool bFirst = true;
        for (const auto& [key, value] : json.items()) {
            if (!bFirst) text += ", ";
            bFirst = false;
            text += Scalar(OrderedJson(key)) + ": " + OneLine(value, limit);
            // The text returned here lacks its closing bracket, so a caller may use a result only
            // after checking that its size is within `limit`. Nested calls get the full limit, not
            // what is left of it, so this test after each member is what bounds the total.
            if (text.size() > limit) return text;
        }
        return text + "}";
    }
    if (json.is_array()) {
        if (json.empty()) return "[]";
        std::string text = "[";
        bool bFirst = true;
        for (const auto& value : json) {
            if (!bFirst) text += ", ";
            bFirst = false;
            text += OneLine(value, limit);
            if (text.size() > limit) return text;
        }
        return text + "]";
    }
    return Scalar(json);
}

void WriteReadable(const OrderedJson& json, std::size_t indent, std::size_t prefix, std::string& out)
{
    // `prefix`: columns already used on this line (indent plus a member's key).
    const std::size_t room = kReadableJsonLineWidth > prefix ? kReadableJsonLineWidth - prefix : 0;
    // Scalars and empty containers cannot be broken, so they are written whole even when longer
    // than the room.
    if (!json.is_structured() || json.empty()) {
        out += OneLine(json, room);
        return;
    }
    // With an indent of 2 and the key `"m_levels": ` (12 characters), the prefix is 14 and the
    // room 106. Sizes are in bytes, so non-ASCII text fills the room sooner than its columns
    // suggest.
    const std::string line = OneLine(json, room);
    if (line.size() <= room) {
        out += line;
        return;
    }
    const std::string inner(indent + 2, ' ');
    const bool bObject = json.is_object();
    out += bObject ? "{\n" : "[\n";
    bool bFirst = true;
    // For an array, items() yields the indices as keys; they are not written.
    for (const auto& [key, value] : json.items()) {
        if (!bFirst) out += ",\n";
        bFirst = false;
        out += inner;
        std::size_t used = inner.size();
        if (bObject) {
            const std::string name = Scalar(OrderedJson(key)) + ": ";
            out += name;
            used += name.size();
        }
        // The indent places the child's own closing bracket, while `used` also counts the key and
        // so decides whether the child fits on this line.
        WriteReadable(value, indent + 2, used, out);
    }
    out += "\n" + std::string(indent, ' ') + (bObject ? "}" : "]");
}

} // namespace

std::string ToReadableJsonText(const OrderedJson& json)
{
    std::string out;
    WriteReadable(json, 0, 0, out);
    out += "\n";
    return out;
}

std::string JsonNumberText(float value)
{
    // Widening 0.1f straight to double would print 0.10000000149011612; FloatForJson picks the
    // double that prints as 0.1.
    return OrderedJson(detail::FloatForJson(value)).dump();
}

std::string CheckColorFractions(const Color& color, const std::string& field)
{
    const float channels[] = {color.r, color.g, color.b, color.a};
    const char* names[] = {"r", "g", "b", "a"};
    // The test is negated because every comparison with NaN is false, so NaN lands in the error
    // branch. A green of 1.5 in field "tint" gives "tint.g: 1.5 is outside 0..1 ...".
    for (int i = 0; i < 4; ++i)
        if (!(channels[i] >= 0.0f && channels[i] <= 1.0f))
            return field + "." + names[i] + ": " + JsonNumberText(channels[i]) +
                   " is outside 0..1 (colour channels are fractions)";
    return {};
}

namespace detail {

std::string ReadableWriteFailed(std::string_view what, const char* reason)
{
    Log::Error("Could not write " + std::string(what) + ": " + reason);
    return {};
}

std::optional<std::string> ReadConfigText(std::string_view relativePath, std::string_view what)
{
    std::optional<std::string> text = Resources::ReadText(relativePath);
    if (!text)
        Log::Error("[Config] " + LogText::Escape(relativePath) +
                   ": missing or unreadable; using the built-in " + std::string(what));
    return text;
}

// Adds no path of its own, unlike ReadConfigText: a ReadCheckedRecord-style reader has already put
// the file name at the front of `error`.
void LogConfigRejected(const std::string& error, std::string_view what)
{
    // The reader's message quotes the file's text ("last read: ..."), so it is outside text too.
    Log::Error("[Config] " + LogText::Escape(error, 4 * LogText::c_nMaxBytes) + "; using the built-in " +
               std::string(what));
}

} // namespace detail

} // namespace engine
