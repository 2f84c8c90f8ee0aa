#pragma once

// The value of one analytics parameter as the game hands it over: text, a 32-bit integer or a
// single-precision float in practice. A missing value (std::monostate) and the other kinds exist so
// that a back end can tell what it must leave out. A string literal becomes text, never a bool.

#include <string>
#include <variant>

using AnalyticsValue = std::variant<std::monostate, std::string, int, float, double, bool>;
