#pragma once

#include <string>
#include <typeinfo>

namespace Praxim {

/// A class's name with its enclosing classes and namespaces, ours left out: "LoginEvent.Begin".
std::string FullClassName(const std::type_info& type);

/// A class's own name: "Begin".
std::string ShortClassName(const std::type_info& type);

}  // namespace Praxim
