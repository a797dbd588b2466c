#pragma once

#include <initializer_list>

#include "engine/reflection/type_of.h"

namespace korvath {

namespace detail {

void DescribeEnum(const TypeInfo& type, std::string_view name, std::string_view enumerators,
                  std::span<const std::int64_t> values);

template <class E>
void DescribeEnum(std::string_view name, std::string_view enumerators,
                  std::initializer_list<E> values) {
    std::vector<std::int64_t> numbers;
    for (const E value : values) {
        numbers.push_back(static_cast<std::int64_t>(value));
    }
    DescribeEnum(TypeOf<E>(), name, enumerators, numbers);
}

template <class E>
struct EnumDescription;

} // namespace detail

/// The enumerator with that value or name, or null.
const Enumerator* FindEnumerator(const TypeInfo& type, std::int64_t value);
const Enumerator* FindEnumerator(const TypeInfo& type, std::string_view name);

/// The name of an enumerator, or the number when the value has no name.
template <class E>
std::string EnumName(E value) {
    const auto number = static_cast<std::int64_t>(value);
    const Enumerator* found = FindEnumerator(TypeOf<E>(), number);
    return found ? found->name : std::to_string(number);
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
    const Enumerator* found = FindEnumerator(TypeOf<E>(), name);
    return found ? std::optional(static_cast<E>(found->value)) : std::nullopt;
}

/// In the order that KORVATH_ENUM lists them.
template <class E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const Enumerator& enumerator : TypeOf<E>().Enumerators()) {
        values.push_back(static_cast<E>(enumerator.value));
    }
    return values;
}

} // namespace korvath

/// Gives an enumeration its names in data: `KORVATH_ENUM(Team, Player, Enemy);`. Write it once, in
/// a .cpp file, directly in namespace korvath.
#define KORVATH_ENUM(Type, ...)                                                                    \
    template <>                                                                                    \
    struct detail::EnumDescription<Type> {                                                         \
        using Described = Type;                                                                    \
        static void Describe() {                                                                   \
            using enum Described;                                                                  \
            ::korvath::detail::DescribeEnum<Described>(#Type, #__VA_ARGS__, {__VA_ARGS__});        \
        }                                                                                          \
        static const ::korvath::detail::TypeRegistration registration;                             \
    };                                                                                             \
    const detail::TypeRegistration detail::EnumDescription<Type>::registration(&Describe)
