// Readable full type names ("BrindleKit.StorageManager") for object names.
#pragma once

#include <string>
#include <typeinfo>

namespace BrindleKit {

// The demangled name with "::" written as ".", as the scene shows type names.
std::string FullTypeName(const std::type_info& i_Type);

} // namespace BrindleKit
