/*
 * Turns a C++ type into its entry in the type table. Concepts sort the type into a family at
 * compile time, and the Add functions store lambdas that work on untyped addresses. The first
 * TypeOf call for a type fetches the entry, and FillOperations then fills it. AddMap, AddList and
 * AddReference call TypeOf for the types they hold, so one call can fill a whole graph of types.
 * An operation that a type does not support stays null, which is how callers such as
 * Value::ConvertTo know to refuse it.
 */
#pragma once

// TypeOf<T>(), and how each family of types maps onto TypeOperations.
//
// A class chooses its own form in data by having either pair of members:
//     static T FromJson(const Json&);            Json ToJson() const;
//     void ReadData(const Json&, DataReader&);   Json WriteData(DataWriter&) const;
// The second of a pair may be left out. A class that cannot be changed uses TypeBuilder::Convert.

#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/handle.h"
#include "engine/reflection/json.h"
#include "engine/reflection/type_info.h"

namespace korvath {

// Declared here so that isInstanceOf can match it; code that calls TypeOf on an AssetRef needs the
// full class.
template <class T>
class AssetRef;

/// The table's entry for `T`. The type, and whatever it holds or refers to, must be complete.
template <class T>
const TypeInfo& TypeOf();

namespace detail {

// Matches only templates whose parameters are all types, so std::array, with its size, is left to
// FixedList. A const std::optional<int> gives false, so const must be stripped first, as TypeOf
// does.
template <class T, template <class...> class Template>
inline constexpr bool isInstanceOf = false;
template <template <class...> class Template, class... Arguments>
inline constexpr bool isInstanceOf<Template<Arguments...>, Template> = true;

template <class T>
concept ReadsItself =
    requires(T& value, const Json& json, DataReader& reader) { value.ReadData(json, reader); };
template <class T>
concept MadeFromJson = requires(const Json& json) { T(T::FromJson(json)); };
// The constant size sets std::array apart from lists that grow. std::pair has a tuple_size too,
// but no value_type, so it stays out.
template <class T>
concept FixedList = requires {
    typename T::value_type;
    std::tuple_size<T>::value;
};
// Holds for maps and sets as well, since their insert takes a position as a hint. Code that must
// tell maps from lists has to test KeyedMap and PairList before this.
template <class T>
concept GrowingList = !std::is_same_v<T, std::string> && requires(T& list, T::value_type&& item) {
    list.insert(list.end(), std::move(item));
    list.clear();
};
template <class T>
concept KeyedMap = requires { typename T::mapped_type; };
// A std::map fits this too, as its elements are pairs, so AddMap asks for KeyedMap to tell the two
// apart.
template <class T>
concept PairList = GrowingList<T> && isInstanceOf<typename T::value_type, std::pair>;

/// Whether copying is known to compile. The standard trait says yes to a class that holds a vector
/// of unique_ptr, so other classes become copyable only once some code copies one into a Value.
template <class T>
constexpr bool IsSurelyCopyable() {
    // A std::vector<std::unique_ptr<X>> passes this test, but the list branch below then asks
    // about the unique_ptr itself, which fails here, so the answer is false.
    if constexpr (!std::is_copy_constructible_v<T> || !std::is_copy_assignable_v<T>) {
        return false;
    } else if constexpr (std::is_trivially_copyable_v<T> || std::is_same_v<T, std::string> ||
                         std::is_same_v<T, Json> || MadeFromJson<T> ||
                         isInstanceOf<T, std::shared_ptr> || isInstanceOf<T, Handle> ||
                         isInstanceOf<T, AssetRef>) {
        return true;
    } else if constexpr (KeyedMap<T>) {
        return IsSurelyCopyable<typename T::mapped_type>();
    } else if constexpr (PairList<T>) {
        return IsSurelyCopyable<typename T::value_type::second_type>();
    } else if constexpr (GrowingList<T> || FixedList<T> || isInstanceOf<T, std::optional>) {
        return IsSurelyCopyable<typename T::value_type>();
    } else {
        // A struct that holds a std::string ends here, so FillOperations by itself gives it
        // neither clone nor assign.
        return false;
    }
}

template <class T>
void Destroy(void* object) {
    // `object` is exactly a T, so a destructor that is not virtual is no hazard.
    std::destroy_at(static_cast<T*>(object));
    ::operator delete(object);
}

template <class T>
void AddCreation(TypeOperations& operations) {
    // Sets destroy along with create, because a type such as unique_ptr gets no copying that would
    // set it. The parentheses in new T() make a plain number start at 0.
    if constexpr (std::is_default_constructible_v<T>) {
        operations.create = []() -> void* { return new T(); };
        operations.destroy = &Destroy<T>;
    }
}

template <class T>
void AddCopying(TypeOperations& operations) {
    operations.clone = [](const void* from) -> void* {
        return new T(*static_cast<const T*>(from));
    };
    operations.destroy = &Destroy<T>;
    // A class with a const member can be cloned but not assigned. Its assign stays null, and
    // ObjectRef::Assign then throws TypeError.
    if constexpr (std::is_copy_assignable_v<T>) {
        operations.assign = [](void* to, const void* from) {
            *static_cast<T*>(to) = *static_cast<const T*>(from);
        };
    }
}

// Number chooses a trait first and takes its type afterwards, because std::underlying_type has no
// type to give for a plain integer.
template <class T>
void AddInteger(TypeOperations& operations) {
    using Number =
        std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
    operations.kind = std::is_enum_v<T> ? TypeKind::Enum : TypeKind::Int;
    operations.getInt = [](const void* from) {
        return static_cast<std::int64_t>(*static_cast<const T*>(from));
    };
    operations.setInt = [](void* to, std::int64_t value) {
        // The object is written even when the number does not fit, so the caller must discard it
        // on false. For std::uint8_t, 300 narrows to 44, which differs from 300, so 44 is stored
        // and false returned; 200 stays 200 and gives true.
        const auto narrowed = static_cast<Number>(value);
        *static_cast<T*>(to) = static_cast<T>(narrowed);
        return static_cast<std::int64_t>(narrowed) == value;
    };
}

template <class T>
void AddMap(TypeOperations& operations) {
    using Key = std::remove_const_t<typename T::value_type::first_type>;
    using Element = T::value_type::second_type;
    operations.kind = TypeKind::Map;
    operations.key = &TypeOf<Key>();
    operations.element = &TypeOf<Element>();
    operations.forEach = [](const void* map, const ElementVisitor& visit) {
        for (const auto& [key, element] : *static_cast<const T*>(map)) {
            // The visitor gets addresses inside the map with const removed. Writing to a key of a
            // keyed map would break its order or hashing.
            visit(const_cast<Key*>(&key), const_cast<Element*>(&element));
        }
    };
    operations.add = [](void* map, std::size_t, const ElementVisitor& fill) {
        // Both halves start as defaults, so Key and Element must have default constructors for
        // this to compile.
        std::pair<Key, Element> entry{};
        fill(&entry.first, &entry.second);
        // A repeated key replaces the earlier element in a keyed map, while a vector of pairs
        // keeps both entries in the order they came.
        if constexpr (KeyedMap<T>) {
            (*static_cast<T*>(map))[entry.first] = std::move(entry.second);
        } else {
            static_cast<T*>(map)->push_back(std::move(entry));
        }
        return true;
    };
}

template <class T>
void AddList(TypeOperations& operations) {
    using Element = T::value_type;
    operations.kind = TypeKind::List;
    operations.element = &TypeOf<Element>();
    operations.forEach = [](const void* list, const ElementVisitor& visit) {
        // std::vector<bool> stores bits, so there `element` binds to a temporary bool whose
        // address is good only during the visit.
        for (const Element& element : *static_cast<const T*>(list)) {
            visit(nullptr, const_cast<Element*>(&element));
        }
    };
    // When elements have no default constructor, add stays null and FillFrom refuses to convert
    // into the list.
    if constexpr (std::is_default_constructible_v<Element>) {
        operations.add = [](void* address, [[maybe_unused]] std::size_t index,
                            const ElementVisitor& fill) {
            T& list = *static_cast<T*>(address);
            Element element = Element();
            fill(nullptr, &element);
            if constexpr (!FixedList<T>) {
                // Maps go to AddMap, so key_type marks a set here. A std::set drops an element
                // equal to one it has, and add still returns true.
                if constexpr (requires { typename T::key_type; }) {
                    list.insert(std::move(element));
                } else {
                    list.push_back(std::move(element));
                }
            } else if (index < list.size()) {
                list[index] = std::move(element);
            } else {
                // In a std::array<int, 3>, indexes 0 to 2 are stored and 3 ends here, after `fill`
                // has already run.
                return false;
            }
            return true;
        };
    }
}

template <class T>
void AddReference(TypeOperations& operations, TypeKind kind) {
    using Element = std::remove_cvref_t<decltype(*std::declval<T&>())>;
    operations.kind = kind;
    operations.element = &TypeOf<Element>();
    operations.target = [](const void* address) -> void* {
        const T& holder = *static_cast<const T*>(address);
        // An empty holder must not be dereferenced, so it yields null, which ObjectRef::Target
        // passes on as a reference to no object.
        return holder ? const_cast<Element*>(&*holder) : nullptr;
    };
    operations.point = [](void* address, [[maybe_unused]] void* target,
                          [[maybe_unused]] const std::shared_ptr<void>& owner) {
        T& holder = *static_cast<T*>(address);
        if constexpr (isInstanceOf<T, std::optional>) {
            if constexpr (std::is_default_constructible_v<Element>) {
                holder.emplace();
            }
        } else if constexpr (isInstanceOf<T, std::shared_ptr>) {
            // Shares the count of `owner` but points at `target`, so a pointer to a base part
            // keeps the whole object alive.
            holder = T(owner, static_cast<Element*>(target));
        } else if constexpr (isInstanceOf<T, AssetRef>) {
            holder = T(std::shared_ptr<Element>(owner, static_cast<Element*>(target)));
        } else {
            // Raw pointers, handles and unique_ptr come here. A unique_ptr takes over `target`, so
            // nothing else may go on owning it.
            holder = T(static_cast<Element*>(target));
        }
    };
    // The other kinds leave owner null, which tells PointAt that the holder can do without shared
    // ownership.
    if constexpr (isInstanceOf<T, std::shared_ptr>) {
        operations.owner = [](const void* holder) -> std::shared_ptr<void> {
            return std::const_pointer_cast<Element>(*static_cast<const T*>(holder));
        };
    } else if constexpr (isInstanceOf<T, AssetRef>) {
        operations.owner = [](const void* holder) {
            return static_cast<const T*>(holder)->Owner();
        };
    }
}

template <class T>
void AddConversion(TypeOperations& operations) {
    // ReadData works on the object in place, while FromJson replaces it whole. A class that has
    // both is read by ReadData.
    if constexpr (ReadsItself<T>) {
        operations.read = +[](void* value, const Json& json, DataReader& reader) {
            static_cast<T*>(value)->ReadData(json, reader);
        };
    } else if constexpr (MadeFromJson<T>) {
        operations.read = +[](void* value, const Json& json, DataReader&) {
            *static_cast<T*>(value) = T(T::FromJson(json));
        };
    }
    if constexpr (requires(const T& value, DataWriter& writer) { value.WriteData(writer); }) {
        operations.write = +[](const void* value, DataWriter& writer) -> Json {
            return static_cast<const T*>(value)->WriteData(writer);
        };
    } else if constexpr (requires(const T& value) { value.ToJson(); }) {
        operations.write = +[](const void* value, DataWriter&) -> Json {
            return static_cast<const T*>(value)->ToJson();
        };
    }
}

template <class T>
void AddKind(TypeOperations& operations) {
    // The order matters: bool is also an integral type, and maps also pass GrowingList, so the
    // narrower test comes first. A type that fits no branch keeps the kind Class.
    if constexpr (std::is_same_v<T, bool>) {
        operations.kind = TypeKind::Bool;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        AddInteger<T>(operations);
    } else if constexpr (std::is_floating_point_v<T>) {
        operations.kind = TypeKind::Float;
    } else if constexpr (std::is_same_v<T, std::string>) {
        operations.kind = TypeKind::String;
    } else if constexpr (std::is_pointer_v<T>) {
        AddReference<T>(operations, TypeKind::Pointer);
    } else if constexpr (isInstanceOf<T, std::optional>) {
        AddReference<T>(operations, TypeKind::Optional);
    } else if constexpr (isInstanceOf<T, std::unique_ptr>) {
        AddReference<T>(operations, TypeKind::Unique);
    } else if constexpr (isInstanceOf<T, std::shared_ptr>) {
        AddReference<T>(operations, TypeKind::Shared);
    } else if constexpr (isInstanceOf<T, Handle>) {
        AddReference<T>(operations, TypeKind::Handle);
    } else if constexpr (isInstanceOf<T, AssetRef>) {
        AddReference<T>(operations, TypeKind::Asset);
    } else if constexpr (KeyedMap<T> || PairList<T>) {
        AddMap<T>(operations);
    } else if constexpr (GrowingList<T> || FixedList<T>) {
        AddList<T>(operations);
    } else if constexpr (requires { typename T::ValueType; }) {
        operations.element = &TypeOf<typename T::ValueType>();
    }
}

/// Values that the table may make and reset by itself. Other classes are made only when described.
template <class T>
concept PlainValue = IsSurelyCopyable<T>() || GrowingList<T> || KeyedMap<T> ||
                     isInstanceOf<T, std::optional> || isInstanceOf<T, std::unique_ptr>;

template <class T>
void FillOperations() {
    TypeOperations& operations = OperationsOf(typeid(T));
    AddKind<T>(operations);
    AddConversion<T>(operations);
    if constexpr (std::is_polymorphic_v<T>) {
        // For a Base that lies 8 bytes into a Derived, the cast to void* steps back those 8 bytes
        // and typeid names Derived.
        operations.wholeObject = [](void*& object) -> const std::type_info& {
            T& typed = *static_cast<T*>(object);
            object = dynamic_cast<void*>(&typed);
            return typeid(typed);
        };
    }
    if constexpr (IsSurelyCopyable<T>()) {
        AddCopying<T>(operations);
    }
    if constexpr (PlainValue<T> && std::is_default_constructible_v<T>) {
        AddCreation<T>(operations);
        // Rebuilding in place needs neither copying nor assignment, and the object keeps its
        // address.
        operations.clear = [](void* value) {
            std::destroy_at(static_cast<T*>(value));
            new (value) T();
        };
    }
}

} // namespace detail

template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo* type = nullptr;
    if (!type) {
        // Set before filling, because a type may lead back to itself.
        type = &TypeInfo::Of(typeid(T));
        // typeid ignores const, so const int and int share one entry. Stripping it here lets the
        // concepts see the plain type.
        detail::FillOperations<std::remove_cv_t<T>>();
    }
    return *type;
}

// These are instantiated in one source file, so files that include this header need not each
// compile them again.
extern template const TypeInfo& TypeOf<bool>();
extern template const TypeInfo& TypeOf<int>();
extern template const TypeInfo& TypeOf<float>();
extern template const TypeInfo& TypeOf<std::string>();
extern template const TypeInfo& TypeOf<std::vector<int>>();
extern template const TypeInfo& TypeOf<std::vector<float>>();
extern template const TypeInfo& TypeOf<std::vector<std::string>>();

} // namespace korvath
