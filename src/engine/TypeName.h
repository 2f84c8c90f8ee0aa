#pragma once

// A readable class name for log lines: "GameRingFactory", without namespaces or template noise.

#include <string>
#include <typeinfo>

namespace engine {

std::string DemangledTypeName(const std::type_info& type);

template <class T> std::string TypeName()
{
    return DemangledTypeName(typeid(T));
}

} // namespace engine
