// Demangling through the C++ runtime.
#include "framework/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace BrindleKit {

// Demangles the runtime's name for a type, keeping the raw name if that fails, then replaces each
// "::".
std::string FullTypeName(const std::type_info& i_Type)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer must release it with
    // std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(i_Type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : i_Type.name();
    for (std::size_t pos = name.find("::"); pos != std::string::npos; pos = name.find("::", pos + 1))
        name.replace(pos, 2, ".");
    return name;
}

} // namespace BrindleKit
