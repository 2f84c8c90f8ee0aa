/*
 * Demangles a runtime type's name through the C++ ABI, falling back to the raw name on failure,
 * then strips its leading qualifiers.
 */
#include "engine/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

std::string DemangledTypeName(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop namespace qualifiers of the outermost name ("engine::RoutineRunner" -> "RoutineRunner").
    const std::size_t angle = name.find('<');
    // Searching back from '<' keeps template arguments whole: "engine::Pool<engine::Ring>" gives
    // "Pool<engine::Ring>".
    const std::size_t colons = name.rfind("::", angle);
    if (colons != std::string::npos) name = name.substr(colons + 2);
    return name;
}

} // namespace engine
