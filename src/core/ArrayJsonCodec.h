#pragma once

// JSON for fixed-size arrays (std::array<T, N>): written as a JSON array; read only from an array
// of exactly N entries, so "a formation has four ring slots" holds by type once a file is read.
// Include it before writing or reading a record that has such a member.

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "engine/JsonRecord.h"

namespace engine {

template <class T, std::size_t N> struct JsonCodec<std::array<T, N>> {
    static OrderedJson Write(const std::array<T, N>& values)
    {
        OrderedJson array = OrderedJson::array();
        for (const T& element : values)
            array.push_back(JsonCodec<T>::Write(element));
        return array;
    }
    static bool Read(const OrderedJson& json, std::array<T, N>& values, JsonReadContext& context)
    {
        if (!json.is_array()) return context.TypeMismatch("array", json);
        if (json.size() != N)
            return context.Fail("expected " + std::to_string(N) + " entries, got " +
                                std::to_string(json.size()));
        std::array<T, N> read{};
        for (std::size_t i = 0; i < N; ++i)
            if (!context.ReadElement(json[i], i, read[i])) return false;
        values = std::move(read);
        return true;
    }
};

} // namespace engine
