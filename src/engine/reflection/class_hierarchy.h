#pragma once

#include <string>
#include <typeinfo>
#include <vector>

/// Base classes at run time, read from the compiler's own type records, so that nobody has to list
/// them. Only public inheritance counts.
namespace korvath::class_hierarchy {

/// Every direct and indirect base once, nearer ones first along each line of descent.
std::vector<const std::type_info*> BasesOf(const std::type_info& type);

/// The part of `object`, whose class is `type`, that is of the class with the mangled name
/// `baseName`; null when it has none. The class itself counts.
void* Upcast(void* object, const std::type_info& type, const char* baseName);

/// A mangled type name as a programmer would write it, less the project's namespace.
std::string ReadableName(const char* mangledName);

} // namespace korvath::class_hierarchy
