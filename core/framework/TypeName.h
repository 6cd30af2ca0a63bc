#pragma once
// Full type names in the dotted form the registries key on: Zarvo::TrafficEscape::Car ->
// "Zarvo.TrafficEscape.Car".
#include <string>
#include <typeinfo>

namespace Zarvo {

std::string FullTypeName(const std::type_info& type);

template <class T> std::string FullTypeName() {
    return FullTypeName(typeid(T));
}

} // namespace Zarvo
