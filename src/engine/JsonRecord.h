#pragma once

// JSON records: plain structs that name their members once, in declaration order, and are written
// to and read from JSON with those names.
//
//     struct LevelData {
//         int m_nPackageID = 0;
//         std::vector<int> m_levels;
//
//         template <class Fields> void VisitFields(Fields& f)
//         {
//             f("m_nPackageID", m_nPackageID);
//             f("m_levels", m_levels);
//         }
//     };
//
//     std::string text = engine::ToJsonText(level, 2);       // {"m_nPackageID": 3, "m_levels": [...]}
//     engine::JsonReadResult result = engine::FromJsonText(text, level);
//     if (!result) engine::Log::Error(fileName + ": " + result.error);
//
// Contents
//   1. JsonReadResult           what a read reports
//   2. JsonCodec, JsonReadContext  how one type is written and read; specialise for your own types
//   3. Codecs for the supported types
//   4. ToJson, ToJsonText, FromJson, FromJsonText
//
// Writing puts members in the order VisitFields names them. Reading:
// - a member the JSON lacks keeps the value it had in `out` (its default); unknown members are ignored;
// - the first member of a wrong type, or an integer out of its member's range, fails the whole read:
//   the result names the member by path ("m_levelData[2].m_levels[0]: expected integer, got string")
//   and `out` is left exactly as it was, so callers keep their defaults. Records must be copyable.
// - nothing throws: malformed text and even allocation failure come back as an error result.
//
// Supported member types: bool; the integer types (not the character types); float, double; enums
// (written as their underlying integer, any value in its range accepted); std::string;
// std::vector<T>; std::optional<T> (written as null when empty); std::map<std::string, T> (a JSON
// object); Vec2 ({"x", "y"}) and Color ({"r", "g", "b", "a"}); nested records.
//
// Numbers: an integer member takes only JSON integers (3, not 3.0). A float or double member also
// takes JSON integers. NaN and the infinities have no JSON form: they are written as null, and a null
// read into a float or double member leaves it at its default, as if absent. Floats are written with
// the fewest digits that read back to the same float (0.1f is written 0.1).
//
// Vectors, maps and optionals are replaced as a whole on read; their elements start from the element
// type's defaults. Nested records are read into the existing member, so their missing members keep
// the values they had. Text of any nesting depth parses; reading stops with an error past
// kMaxJsonReadDepth nested values (only a record type that contains itself can get that deep).

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace engine {

using OrderedJson = nlohmann::ordered_json;

// ---------------------------------------------------------------------------------------------------
// 1. JsonReadResult

struct JsonReadResult {
    bool ok = true;
    // Path of the offending value, e.g. "m_levelData[2].m_levels[0]"; empty when the fault is the
    // whole text (malformed JSON, or not an object where a record was expected).
    std::string path;
    // The full message, "<path>: <what is wrong>" (or just what is wrong when path is empty); empty
    // when ok.
    std::string error;

    explicit operator bool() const { return ok; }
};

inline constexpr int kMaxJsonReadDepth = 256;

// ---------------------------------------------------------------------------------------------------
// 2. JsonCodec, JsonReadContext
//
// JsonCodec<T> has two static functions:
//     static OrderedJson Write(const T& value);
//     static bool Read(const OrderedJson& json, T& value, JsonReadContext& context);
// Read returns false after calling context.Fail(...) (or context.TypeMismatch(...)); it reads nested
// values through context.ReadMember / ReadElement / ReadKey, which add to the error path.

template <class T, class Enable = void>
struct JsonCodec; // no definition: a type without a codec is a compile error

class JsonReadContext;

// clang-format off
template <class T>
concept JsonCodable = requires(const T& constValue, T& value, const OrderedJson& json, JsonReadContext& context) {
    { JsonCodec<T>::Write(constValue) } -> std::convertible_to<OrderedJson>;
    { JsonCodec<T>::Read(json, value, context) } -> std::same_as<bool>;
};
// clang-format on

class JsonReadContext {
public:
    // Records what is wrong with the value being read. Returns false, for `return context.Fail(...)`.
    bool Fail(std::string message);
    // "expected <expected>, got <the JSON type of json>".
    bool TypeMismatch(std::string_view expected, const OrderedJson& json);

    // Reads a member of an object, an element of an array, or a value of a map; on failure the
    // name, "[index]" or "[\"key\"]" joins the path.
    template <class T> bool ReadMember(const OrderedJson& json, std::string_view name, T& value)
    {
        return ReadNested(json, value, [name](std::string& segment) { segment.assign(name); });
    }
    template <class T> bool ReadElement(const OrderedJson& json, std::size_t index, T& value)
    {
        return ReadNested(json, value,
                          [index](std::string& segment) { segment = "[" + std::to_string(index) + "]"; });
    }
    template <class T> bool ReadKey(const OrderedJson& json, std::string_view key, T& value)
    {
        return ReadNested(json, value,
                          [key](std::string& segment) { segment = "[\"" + std::string(key) + "\"]"; });
    }

    JsonReadResult Result() const;

private:
    template <class T, class NameSegment>
    bool ReadNested(const OrderedJson& json, T& value, NameSegment&& nameSegment)
    {
        if (m_depth >= kMaxJsonReadDepth)
            return Fail("nested deeper than " + std::to_string(kMaxJsonReadDepth) + " levels");
        ++m_depth;
        const bool ok = JsonCodec<T>::Read(json, value, *this);
        --m_depth;
        if (!ok) nameSegment(m_reversedPath.emplace_back());
        return ok;
    }

    // Filled as a failure unwinds, innermost segment first; built only on failure.
    std::vector<std::string> m_reversedPath;
    std::string m_message;
    int m_depth = 0;
};

namespace detail {

// The double with the fewest decimal digits that converts back to exactly this float.
double FloatForJson(float value);
// The float nearest to a finite double; false if it would round to an infinity.
bool FloatFromJson(double number, float& value);

// Visitors handed to a record's VisitFields.
class FieldWriter {
public:
    explicit FieldWriter(OrderedJson& object) : m_object(object) {}
    template <class M> void operator()(std::string_view name, const M& member)
    {
        static_assert(JsonCodable<M>, "this member type has no JsonCodec");
        m_object[std::string(name)] = JsonCodec<M>::Write(member);
    }

private:
    OrderedJson& m_object;
};

class FieldReader {
public:
    FieldReader(const OrderedJson& object, JsonReadContext& context) : m_object(object), m_context(context) {}
    template <class M> void operator()(std::string_view name, M& member)
    {
        static_assert(JsonCodable<M>, "this member type has no JsonCodec");
        if (!m_bOk) return;
        const auto it = m_object.find(name);
        if (it != m_object.end()) m_bOk = m_context.ReadMember(*it, name, member);
    }
    bool Ok() const { return m_bOk; }

private:
    const OrderedJson& m_object;
    JsonReadContext& m_context;
    bool m_bOk = true;
};

// Only used to recognise records: accepts any member.
struct FieldProbe {
    template <class M> void operator()(std::string_view, M&) {}
};

template <class T>
inline constexpr bool kIsCharacterType =
    std::is_same_v<T, char> || std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t> ||
    std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;

template <class T>
concept JsonInteger = std::is_integral_v<T> && !std::is_same_v<T, bool> && !kIsCharacterType<T>;

} // namespace detail

// A struct with a VisitFields member template (see the top of this file).
template <class T>
concept JsonRecordType = std::is_class_v<T> && requires(T& record, detail::FieldProbe& probe)
{
    record.VisitFields(probe);
};

// ---------------------------------------------------------------------------------------------------
// 3. Codecs

template <> struct JsonCodec<bool> {
    static OrderedJson Write(bool value) { return value; }
    static bool Read(const OrderedJson& json, bool& value, JsonReadContext& context)
    {
        if (!json.is_boolean()) return context.TypeMismatch("boolean", json);
        value = json.get<bool>();
        return true;
    }
};

template <detail::JsonInteger T> struct JsonCodec<T> {
    static OrderedJson Write(T value) { return value; }
    static bool Read(const OrderedJson& json, T& value, JsonReadContext& context)
    {
        if (json.is_number_unsigned()) {
            const auto number = json.get<std::uint64_t>();
            if (!std::in_range<T>(number)) return OutOfRange(std::to_string(number), context);
            value = static_cast<T>(number);
            return true;
        }
        if (json.is_number_integer()) {
            const auto number = json.get<std::int64_t>();
            if (!std::in_range<T>(number)) return OutOfRange(std::to_string(number), context);
            value = static_cast<T>(number);
            return true;
        }
        return context.TypeMismatch("integer", json);
    }

private:
    static bool OutOfRange(const std::string& number, JsonReadContext& context)
    {
        return context.Fail("integer " + number + " out of range [" +
                            std::to_string(std::numeric_limits<T>::min()) + ", " +
                            std::to_string(std::numeric_limits<T>::max()) + "]");
    }
};

template <class T>
requires std::is_floating_point_v<T>
struct JsonCodec<T> {
    static OrderedJson Write(T value)
    {
        if (!std::isfinite(value)) return nullptr;
        if constexpr (std::is_same_v<T, float>)
            return detail::FloatForJson(value);
        else
            return static_cast<double>(value);
    }
    static bool Read(const OrderedJson& json, T& value, JsonReadContext& context)
    {
        if (json.is_null()) return true; // how a non-finite value was written: keep the default
        if (!json.is_number()) return context.TypeMismatch("number", json);
        const double number = json.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            if (!detail::FloatFromJson(number, value))
                return context.Fail("number " + json.dump() + " out of range for float");
        } else {
            value = static_cast<T>(number);
        }
        return true;
    }
};

template <class T>
requires std::is_enum_v<T>
struct JsonCodec<T> {
    using Underlying = std::underlying_type_t<T>;
    static OrderedJson Write(T value) { return JsonCodec<Underlying>::Write(static_cast<Underlying>(value)); }
    static bool Read(const OrderedJson& json, T& value, JsonReadContext& context)
    {
        Underlying number{};
        if (!JsonCodec<Underlying>::Read(json, number, context)) return false;
        value = static_cast<T>(number);
        return true;
    }
};

template <> struct JsonCodec<std::string> {
    static OrderedJson Write(const std::string& value) { return value; }
    static bool Read(const OrderedJson& json, std::string& value, JsonReadContext& context)
    {
        if (!json.is_string()) return context.TypeMismatch("string", json);
        value = json.get_ref<const std::string&>();
        return true;
    }
};

template <class T, class Allocator> struct JsonCodec<std::vector<T, Allocator>> {
    static OrderedJson Write(const std::vector<T, Allocator>& values)
    {
        OrderedJson array = OrderedJson::array();
        for (const auto& element : values)
            array.push_back(JsonCodec<T>::Write(element));
        return array;
    }
    static bool Read(const OrderedJson& json, std::vector<T, Allocator>& values, JsonReadContext& context)
    {
        if (!json.is_array()) return context.TypeMismatch("array", json);
        std::vector<T, Allocator> read;
        read.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            T element{};
            if (!context.ReadElement(json[i], i, element)) return false;
            read.push_back(std::move(element));
        }
        values = std::move(read);
        return true;
    }
};

template <class T> struct JsonCodec<std::optional<T>> {
    static OrderedJson Write(const std::optional<T>& value)
    {
        if (!value) return nullptr;
        return JsonCodec<T>::Write(*value);
    }
    static bool Read(const OrderedJson& json, std::optional<T>& value, JsonReadContext& context)
    {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        T read{};
        if (!JsonCodec<T>::Read(json, read, context)) return false;
        value = std::move(read);
        return true;
    }
};

template <class T, class Compare, class Allocator>
struct JsonCodec<std::map<std::string, T, Compare, Allocator>> {
    using Map = std::map<std::string, T, Compare, Allocator>;
    static OrderedJson Write(const Map& values)
    {
        OrderedJson object = OrderedJson::object();
        for (const auto& [key, element] : values)
            object[key] = JsonCodec<T>::Write(element);
        return object;
    }
    static bool Read(const OrderedJson& json, Map& values, JsonReadContext& context)
    {
        if (!json.is_object()) return context.TypeMismatch("object", json);
        Map read;
        for (const auto& [key, element] : json.items()) {
            T readElement{};
            if (!context.ReadKey(element, key, readElement)) return false;
            read.insert_or_assign(key, std::move(readElement));
        }
        values = std::move(read);
        return true;
    }
};

template <> struct JsonCodec<Vec2> {
    static OrderedJson Write(const Vec2& value);
    static bool Read(const OrderedJson& json, Vec2& value, JsonReadContext& context);
};

template <> struct JsonCodec<Color> {
    static OrderedJson Write(const Color& value);
    static bool Read(const OrderedJson& json, Color& value, JsonReadContext& context);
};

template <JsonRecordType T> struct JsonCodec<T> {
    static OrderedJson Write(const T& record)
    {
        OrderedJson object = OrderedJson::object();
        detail::FieldWriter writer(object);
        // VisitFields is written once for reading and writing; the writer only reads the members.
        const_cast<T&>(record).VisitFields(writer);
        return object;
    }
    static bool Read(const OrderedJson& json, T& record, JsonReadContext& context)
    {
        if (!json.is_object()) return context.TypeMismatch("object", json);
        detail::FieldReader reader(json, context);
        record.VisitFields(reader);
        return reader.Ok();
    }
};

// ---------------------------------------------------------------------------------------------------
// 4. Writing and reading

namespace detail {
// Parses strictly (no comments, no trailing text). On failure `out` is null and the result holds
// the parser's message.
JsonReadResult ParseJsonText(std::string_view text, OrderedJson& out);
// Dumps with UTF-8 as is. A string that is not valid UTF-8 (nlohmann refuses to write one) is
// logged as an error and written with U+FFFD in place of the bad bytes.
std::string DumpJsonText(const OrderedJson& json, int indent);
// Logs that writing failed (out of memory) and returns "".
std::string WriteFailed(const char* what);
JsonReadResult UnexpectedError(const char* what);
} // namespace detail

// Records become objects with their members in declaration order.
template <JsonCodable T> OrderedJson ToJson(const T& value)
{
    return JsonCodec<T>::Write(value);
}

// Compact on one line with indent -1; otherwise pretty-printed with `indent` spaces per level.
// Returns an empty string only if memory runs out (logged).
template <JsonCodable T> std::string ToJsonText(const T& value, int indent = -1)
{
    try {
        return detail::DumpJsonText(ToJson(value), indent);
    } catch (const std::exception& e) {
        return detail::WriteFailed(e.what());
    }
}

// Reads `json` into `out`; on failure `out` is untouched. See the top of this file for the rules.
template <JsonCodable T> JsonReadResult FromJson(const OrderedJson& json, T& out)
{
    try {
        T candidate = out;
        JsonReadContext context;
        if (!JsonCodec<T>::Read(json, candidate, context)) return context.Result();
        out = std::move(candidate);
        return {};
    } catch (const std::exception& e) {
        return detail::UnexpectedError(e.what());
    } catch (...) {
        return detail::UnexpectedError("unknown exception");
    }
}

template <JsonCodable T> JsonReadResult FromJsonText(std::string_view text, T& out)
{
    try {
        OrderedJson json;
        JsonReadResult parsed = detail::ParseJsonText(text, json);
        if (!parsed) return parsed;
        return FromJson(json, out);
    } catch (const std::exception& e) {
        return detail::UnexpectedError(e.what());
    } catch (...) {
        return detail::UnexpectedError("unknown exception");
    }
}

} // namespace engine
