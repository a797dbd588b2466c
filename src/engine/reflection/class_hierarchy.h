#pragma once

#include <cstddef>
#include <optional>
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

/// How far from the start of an object of class `type` Upcast finds its part of the class named
/// `baseName`, when that is the same for every object: when the way there passes no virtual base.
/// Empty when there is no such part, or when the way passes a virtual base.
std::optional<std::ptrdiff_t> FixedOffset(const std::type_info& type, const char* baseName);

/// A mangled type name as a programmer would write it, less the project's namespace.
std::string ReadableName(const char* mangledName);

} // namespace korvath::class_hierarchy
