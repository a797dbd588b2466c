/*
 * Holds the non-template half of the guards: the text and condition checks, and the throwing
 * helpers that the header's templates call with names and ranges already turned into text.
 */
#include "metagame/core/assert_utils.h"

namespace korvath {

void AssertUtils::NotEmpty(const std::string& argument, std::string_view argumentName) {
    if (argument.empty()) {
        throw ArgumentError(fmt::format("Argument '{}' can't be empty.", argumentName),
                            argumentName);
    }
}

void AssertUtils::IsValidArg(bool condition, std::string_view argumentName,
                             std::string_view errorMessage) {
    if (!condition) {
        throw ArgumentError(errorMessage, argumentName);
    }
}

void AssertUtils::FailNull(std::string_view argumentName) {
    throw ArgumentNullError(fmt::format("Argument '{}' can't be null.", argumentName),
                            argumentName);
}

// The message carries only the range, such as "[0, 5]"; the argument's name travels in
// ParameterName().
void AssertUtils::FailRange(std::string_view name, std::string_view range) {
    throw ArgumentOutOfRangeError(fmt::format("The argument value must be in range {}.", range),
                                  name);
}

// With min 5 and max 3, InRange ends up here and the text reads "The min value must be less than
// or equal to the max value".
void AssertUtils::RequireOrder(bool holds, std::string_view name1, std::string_view relation,
                               std::string_view name2) {
    if (!holds) {
        throw InvalidOperationError(
            fmt::format("The {} value must be {} the {} value", name1, relation, name2));
    }
}

} // namespace korvath
