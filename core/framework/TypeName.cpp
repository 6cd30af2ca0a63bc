/*
 * Demangles a runtime type name and turns each "::" into one dot, falling back to the raw name
 * when demangling fails.
 */
#include "core/framework/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Zarvo {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler's buffer comes from malloc; after a failure it is null, which free accepts.
    std::free(demangled);
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

} // namespace Zarvo
