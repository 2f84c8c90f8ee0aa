#pragma once

// One named parameter of an analytics event, in the order the event lists it. The game uses text,
// 32-bit integers and single-precision floats; a missing value is left out by the back ends that
// cannot send it.

#include <string>
#include <utility>

#include "platform/AnalyticsValue.h"

struct AnalyticsParameter {
    std::string m_strName;
    AnalyticsValue m_value;

    AnalyticsParameter() = default;
    AnalyticsParameter(std::string strName, AnalyticsValue value)
        : m_strName(std::move(strName)), m_value(std::move(value))
    {
    }
};
