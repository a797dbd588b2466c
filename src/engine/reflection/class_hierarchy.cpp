// The layouts used here are those of the Itanium C++ ABI, which <cxxabi.h> declares.
#include "engine/reflection/class_hierarchy.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include <cxxabi.h>

namespace korvath::class_hierarchy {

namespace {

/// The base of a class that has just one: public, not virtual and at the same address.
const std::type_info* OnlyBase(const std::type_info& type) {
    if (&typeid(type) != &typeid(abi::__si_class_type_info)) {
        return nullptr;
    }
    return static_cast<const abi::__si_class_type_info&>(type).__base_type;
}

/// The bases of any other class.
std::span<const abi::__base_class_type_info> ListedBases(const std::type_info& type) {
    if (&typeid(type) != &typeid(abi::__vmi_class_type_info)) {
        return {};
    }
    const auto& record = static_cast<const abi::__vmi_class_type_info&>(type);
    return {record.__base_info, record.__base_count};
}

void* AddressOfBase(void* object, const abi::__base_class_type_info& base) {
    std::ptrdiff_t offset = base.__offset();
    if (base.__is_virtual_p()) {
        // For a virtual base the record says where in the virtual table the real offset is.
        const char* virtualTable = nullptr;
        std::memcpy(&virtualTable, object, sizeof virtualTable);
        std::memcpy(&offset, virtualTable + offset, sizeof offset);
    }
    return static_cast<char*>(object) + offset;
}

void CollectBases(const std::type_info& type, std::vector<const std::type_info*>& bases) {
    const auto add = [&bases](const std::type_info* base) {
        if (std::ranges::find(bases, base) == bases.end()) {
            bases.push_back(base);
            CollectBases(*base, bases);
        }
    };
    if (const std::type_info* base = OnlyBase(type)) {
        add(base);
    }
    for (const abi::__base_class_type_info& base : ListedBases(type)) {
        if (base.__is_public_p()) {
            add(base.__base_type);
        }
    }
}

constexpr std::string_view projectNamespace = "korvath";

/// The readable name of a class that is no template and lies only in named namespaces and classes,
/// read without the full demangler, which most classes do not need. Null for any other.

std::optional<std::string> PlainClassName(std::string_view mangled) {
    const bool isNested = mangled.starts_with('N');
    if (isNested) {
        if (!mangled.ends_with('E')) {
            return std::nullopt;
        }
        mangled = mangled.substr(1, mangled.size() - 2);
    }
    std::string name;
    int parts = 0;
    while (!mangled.empty()) {
        std::size_t length = 0;
        const auto [end, fault] =
            std::from_chars(mangled.data(), mangled.data() + mangled.size(), length);
        const auto digits = static_cast<std::size_t>(end - mangled.data());
        if (fault != std::errc() || digits == 0 || mangled[0] == '0' || length == 0 ||
            length > mangled.size() - digits) {
            return std::nullopt;
        }
        const std::string_view part = mangled.substr(digits, length);
        const auto isNameByte = [](char byte) {
            return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                   (byte >= '0' && byte <= '9') || byte == '_';
        };
        // Anonymous namespaces and other names the compiler makes up start with an underscore.
        if (part.starts_with('_') || !std::ranges::all_of(part, isNameByte)) {
            return std::nullopt;
        }
        mangled.remove_prefix(digits + length);
        ++parts;
        // The project's namespace is left out, as ReadableName leaves it out of any name.
        if (!mangled.empty() && part.ends_with(projectNamespace)) {
            name += part.substr(0, part.size() - projectNamespace.size());
        } else {
            name += part;
            name += mangled.empty() ? "" : "::";
        }
    }
    if (parts == 0 || (parts > 1) != isNested) {
        return std::nullopt;
    }
    return name;
}

} // namespace

std::vector<const std::type_info*> BasesOf(const std::type_info& type) {
    std::vector<const std::type_info*> bases;
    CollectBases(type, bases);
    return bases;
}

void* Upcast(void* object, const std::type_info& type, const char* baseName) {
    if (type.name() == baseName || std::strcmp(type.name(), baseName) == 0) {
        return object;
    }
    if (const std::type_info* base = OnlyBase(type)) {
        return Upcast(object, *base, baseName);
    }
    for (const abi::__base_class_type_info& base : ListedBases(type)) {
        if (!base.__is_public_p()) {
            continue;
        }
        if (void* found = Upcast(AddressOfBase(object, base), *base.__base_type, baseName)) {
            return found;
        }
    }
    return nullptr;
}

namespace {

struct Way {
    bool isFound = false;
    bool isFixed = true;
    std::ptrdiff_t offset = 0;
};

/// The way that Upcast takes, in the same order.
Way WayTo(const std::type_info& type, const char* baseName) {
    if (type.name() == baseName || std::strcmp(type.name(), baseName) == 0) {
        return {.isFound = true};
    }
    if (const std::type_info* base = OnlyBase(type)) {
        return WayTo(*base, baseName);
    }
    for (const abi::__base_class_type_info& base : ListedBases(type)) {
        if (!base.__is_public_p()) {
            continue;
        }
        if (Way way = WayTo(*base.__base_type, baseName); way.isFound) {
            if (base.__is_virtual_p()) {
                way.isFixed = false;
            } else {
                way.offset += base.__offset();
            }
            return way;
        }
    }
    return {};
}

} // namespace

std::optional<std::ptrdiff_t> FixedOffset(const std::type_info& type, const char* baseName) {
    const Way way = WayTo(type, baseName);
    if (!way.isFound || !way.isFixed) {
        return std::nullopt;
    }
    return way.offset;
}

std::string ReadableName(const char* mangledName) {
    if (std::optional<std::string> plain = PlainClassName(mangledName)) {
        return std::move(*plain);
    }
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, nullptr), std::free);
    std::string name = demangled ? demangled.get() : mangledName;
    for (const std::string_view noise : {"korvath::", "(anonymous namespace)::", "__cxx11::"}) {
        for (auto at = name.find(noise); at != std::string::npos; at = name.find(noise, at)) {
            name.erase(at, noise.size());
        }
    }
    return name;
}

} // namespace korvath::class_hierarchy
