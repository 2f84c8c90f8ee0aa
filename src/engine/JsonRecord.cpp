/*
 * Holds the parts of record reading and writing that need no template: error gathering, float
 * conversion, parsing, dumping, and the codecs for Vec2 and Color. A read parses the text, then
 * codecs walk the tree sharing one JsonReadContext. The first failure stores its message, the
 * enclosing ReadNested calls add their path segments as they return, and Result joins the two.
 */
#include "engine/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace {

std::string_view JsonTypeName(const OrderedJson& json)
{
    switch (json.type()) {
    case OrderedJson::value_t::null:
        return "null";
    case OrderedJson::value_t::boolean:
        return "boolean";
    case OrderedJson::value_t::string:
        return "string";
    case OrderedJson::value_t::array:
        return "array";
    case OrderedJson::value_t::object:
        return "object";
    // nlohmann parses non-negative integers as unsigned and negative ones as signed, a difference
    // that means nothing to someone reading the error.
    case OrderedJson::value_t::number_integer:
    case OrderedJson::value_t::number_unsigned:
        return "integer";
    case OrderedJson::value_t::number_float:
        return "floating-point number";
    case OrderedJson::value_t::binary:
        return "binary";
    case OrderedJson::value_t::discarded:
        break;
    }
    return "nothing";
}

// nlohmann's messages open with "[json.exception.parse_error.101] "; the rest is for people.
std::string WithoutExceptionTag(const char* what)
{
    std::string_view text(what);
    if (!text.empty() && text.front() == '[') {
        // A message without the closing bracket and space is kept whole.
        const auto end = text.find("] ");
        if (end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return std::string(text);
}

} // namespace

bool JsonReadContext::Fail(std::string message)
{
    // The first message wins, so an enclosing codec that also calls Fail cannot hide the original
    // cause.
    if (m_message.empty()) m_message = std::move(message);
    return false;
}

bool JsonReadContext::TypeMismatch(std::string_view expected, const OrderedJson& json)
{
    std::string message = "expected ";
    message += expected;
    message += ", got ";
    message += JsonTypeName(json);
    return Fail(std::move(message));
}

JsonReadResult JsonReadContext::Result() const
{
    JsonReadResult result;
    // A path without a message still counts as a failure: a nested codec returned false without
    // calling Fail, and the text becomes "invalid value".
    result.ok = m_message.empty() && m_reversedPath.empty();
    if (result.ok) return result;
    for (auto segment = m_reversedPath.rbegin(); segment != m_reversedPath.rend(); ++segment) {
        // Index and key segments attach without a dot. Stored as "[0]", "m_levels", "[2]",
        // "m_levelData", the path reads m_levelData[2].m_levels[0].
        if (!result.path.empty() && !segment->starts_with('[')) result.path += '.';
        result.path += *segment;
    }
    const std::string message = m_message.empty() ? std::string("invalid value") : m_message;
    result.error = result.path.empty() ? message : result.path + ": " + message;
    return result;
}

namespace detail {

double FloatForJson(float value)
{
    // std::to_chars without a precision gives the shortest text that reads back as this float;
    // reading that text as a double gives the double a person would have typed.
    char text[64];
    const auto written = std::to_chars(text, text + sizeof(text), value);
    if (written.ec == std::errc()) {
        double shortest = 0.0;
        const auto read = std::from_chars(text, written.ptr, shortest);
        // The cast back confirms the round trip before the short form is used: 0.1f gives the text
        // "0.1", then the double 0.1. NaN never equals itself, so it takes the plain widening
        // below.
        if (read.ec == std::errc() && static_cast<float>(shortest) == value) return shortest;
    }
    return static_cast<double>(value);
}

bool FloatFromJson(double number, float& value)
{
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    // Halfway between the largest float and 2^128: anything below rounds to the largest float
    // (so the written form of FLT_MAX, 3.4028235e+38, reads back), anything from there on overflows.
    constexpr double kOverflow = kFloatMax + 0x1p103;
    const double magnitude = std::fabs(number);
    // Written as a negation so that NaN is refused along with the infinities; value is left
    // unchanged.
    if (!(magnitude < kOverflow)) return false;
    // A double above the largest float is outside the range where the cast is defined, so the
    // limit is chosen by sign instead.
    if (magnitude > kFloatMax)
        value = number < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    else
        value = static_cast<float>(number);
    return true;
}

JsonReadResult ParseJsonText(std::string_view text, OrderedJson& out)
{
    try {
        out = OrderedJson::parse(text.begin(), text.end());
        return {};
    } catch (const OrderedJson::exception& e) {
        // Only nlohmann's own exceptions end here. Others, such as a failed allocation, pass on to
        // FromJsonText, which makes them an error result.
        out = nullptr;
        JsonReadResult result;
        result.ok = false;
        result.error = "malformed JSON: " + WithoutExceptionTag(e.what());
        return result;
    }
}

std::string DumpJsonText(const OrderedJson& json, int indent)
{
    try {
        // The strict pass comes first because its exception is what reveals bad bytes; replacing
        // them straight away would leave nothing to log.
        return json.dump(indent, ' ', false, OrderedJson::error_handler_t::strict);
    } catch (const OrderedJson::type_error&) {
        Log::Error("JSON text has a string that is not valid UTF-8; its bad bytes are written as U+FFFD");
        return json.dump(indent, ' ', false, OrderedJson::error_handler_t::replace);
    }
}

std::string WriteFailed(const char* what)
{
    Log::Error(std::string("Could not write JSON text: ") + what);
    return {};
}

JsonReadResult UnexpectedError(const char* what)
{
    JsonReadResult result;
    result.ok = false;
    result.error = std::string("could not read JSON: ") + what;
    return result;
}

} // namespace detail

OrderedJson JsonCodec<Vec2>::Write(const Vec2& value)
{
    OrderedJson object = OrderedJson::object();
    // The float codec writes a non-finite coordinate as null, and reading that null back keeps the
    // coordinate already in place.
    object["x"] = JsonCodec<float>::Write(value.x);
    object["y"] = JsonCodec<float>::Write(value.y);
    return object;
}

bool JsonCodec<Vec2>::Read(const OrderedJson& json, Vec2& value, JsonReadContext& context)
{
    if (!json.is_object()) return context.TypeMismatch("object", json);
    // After a bad "x" the reader skips "y", while a bad "y" leaves x already changed. FromJson
    // reads into a copy, so its caller never sees such a half-read value.
    detail::FieldReader reader(json, context);
    reader("x", value.x);
    reader("y", value.y);
    return reader.Ok();
}

OrderedJson JsonCodec<Color>::Write(const Color& value)
{
    OrderedJson object = OrderedJson::object();
    object["r"] = JsonCodec<float>::Write(value.r);
    object["g"] = JsonCodec<float>::Write(value.g);
    object["b"] = JsonCodec<float>::Write(value.b);
    object["a"] = JsonCodec<float>::Write(value.a);
    return object;
}

bool JsonCodec<Color>::Read(const OrderedJson& json, Color& value, JsonReadContext& context)
{
    if (!json.is_object()) return context.TypeMismatch("object", json);
    // A missing member keeps its channel, so {"r": 1, "g": 0, "b": 0} leaves alpha as it was.
    // Ranges are not checked here: 1.5 is accepted, and CheckColorFractions is the function that
    // reports it.
    detail::FieldReader reader(json, context);
    reader("r", value.r);
    reader("g", value.g);
    reader("b", value.b);
    reader("a", value.a);
    return reader.Ok();
}

} // namespace engine
