/*
 * Lays out JSON by trying each value on one line and breaking it open only when that does not fit.
 * Write asks OneLine for the flat form and, if it exceeds the room left, writes the brackets and
 * calls itself for each member two columns deeper. Widths are counted in bytes, so non-ASCII text
 * fills a line sooner.
 */
#include "board/ReadableJson.h"

namespace {

std::string Scalar(const engine::OrderedJson& json)
{
    return json.dump(-1, ' ', false, engine::OrderedJson::error_handler_t::replace);
}

// The one-line form; stops early (returns something longer than `limit`) once it cannot fit.
std::string OneLine(const engine::OrderedJson& json, std::size_t limit)
{
    if (json.is_object()) {
        if (json.empty()) return "{}";
        std::string text = "{";
        bool bFirst = true;
        for (const auto& [key, value] : json.items()) {
            if (!bFirst) text += ", ";
            bFirst = false;
            text += Scalar(engine::OrderedJson(key)) + ": " + OneLine(value, limit);
            // A nested value that was cut short is already longer than the limit, so this text is
            // too and goes back without its closing bracket. Callers must check the size before
            // using it.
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

void Write(const engine::OrderedJson& json, std::size_t indent, std::size_t prefix, std::string& out)
{
    // `prefix`: columns already used on this line (indent plus a member's key).
    const std::size_t room = ReadableJson::c_nLineWidth > prefix ? ReadableJson::c_nLineWidth - prefix : 0;
    // A scalar cannot be split over lines, so it is written whole even when wider than the room.
    if (!json.is_structured() || json.empty()) {
        out += OneLine(json, room);
        return;
    }
    const std::string line = OneLine(json, room);
    if (line.size() <= room) {
        out += line;
        return;
    }
    const std::string inner(indent + 2, ' ');
    const bool bObject = json.is_object();
    out += bObject ? "{\n" : "[\n";
    bool bFirst = true;
    for (const auto& [key, value] : json.items()) {
        if (!bFirst) out += ",\n";
        bFirst = false;
        out += inner;
        // A top-level member named "tiles" uses 2 + 9 = 11 columns, leaving its value 109 of 120.
        std::size_t used = inner.size();
        if (bObject) {
            const std::string name = Scalar(engine::OrderedJson(key)) + ": ";
            out += name;
            used += name.size();
        }
        Write(value, indent + 2, used, out);
    }
    out += "\n" + std::string(indent, ' ') + (bObject ? "}" : "]");
}

} // namespace

std::string ReadableJson::Dump(const engine::OrderedJson& json)
{
    std::string out;
    Write(json, 0, 0, out);
    out += "\n";
    return out;
}
