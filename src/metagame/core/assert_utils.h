/*
 * Provides guards that check arguments and report a failure by exception. The comparisons are
 * templates that run inline, while building the message and throwing is left to private
 * non-template helpers. A bad argument raises an ArgumentError or one of its subclasses, and two
 * values in the wrong order raise InvalidOperationError. Both families derive from
 * std::logic_error, so one handler can catch either.
 */
#pragma once

#include <fmt/format.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvath {

/// A caller passed something that the operation cannot work with.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(std::string_view message, std::string_view parameterName)
        : std::invalid_argument(std::string(message)), _parameterName(parameterName) {}

    const std::string& ParameterName() const { return _parameterName; }

private:
    // An owned copy, because the exception can outlive the text that the string_view pointed to.
    std::string _parameterName;
};

class ArgumentNullError final : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

class ArgumentOutOfRangeError final : public ArgumentError {
public:
    using ArgumentError::ArgumentError;
};

/// The operation is not possible as things stand.
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Argument guards. Each returns when its check passes and throws otherwise; none logs.
class AssertUtils {
public:
    /// For pointers, handles and optionals.
    template <class Pointer>
    static void NotNull(const Pointer& argument, std::string_view argumentName) {
        // Tests the conversion to bool, so an optional that holds false or 0 still passes: only
        // its presence counts.
        if (!argument) {
            FailNull(argumentName);
        }
    }
    /// For texts and ids. White space does not count as empty.
    static void NotEmpty(const std::string& argument, std::string_view argumentName);
    static void IsValidArg(bool condition, std::string_view argumentName,
                           std::string_view errorMessage = "Invalid value of argument");

    // T is deduced from both values, so they must have the same type: an int against a float does
    // not compile.
    template <class T>
    static void Less(const T& value1, std::string_view name1, const T& value2,
                     std::string_view name2) {
        // Equal values fail here; use LessOrEqual where they are allowed.
        RequireOrder(value1 < value2, name1, "less than", name2);
    }
    template <class T>
    static void LessOrEqual(const T& value1, std::string_view name1, const T& value2,
                            std::string_view name2) {
        RequireOrder(value1 <= value2, name1, "less than or equal to", name2);
    }
    template <class T>
    static void GreaterOrEqual(const T& value1, std::string_view name1, const T& value2,
                               std::string_view name2) {
        RequireOrder(value1 >= value2, name1, "greater than or equal to", name2);
    }

    template <class T>
    static void InRange(const T& value, std::string_view name, const T& min, const T& max) {
        // The bounds are checked first, so reversed ones raise InvalidOperationError instead of
        // blaming the value.
        LessOrEqual(min, "min", max, "max");
        // Both ends belong to the range: with min 0 and max 5, the value 5 passes and 6 fails.
        // Only < is used for the test, but T must also be formattable by fmt for the message.
        if (value < min || max < value) {
            FailRange(name, fmt::format("[{}, {}]", min, max));
        }
    }
    template <class T>
    static void InRangeExclusive(const T& value, std::string_view name, const T& min,
                                 const T& max) {
        // Equal bounds are refused too, since nothing lies strictly between them. With 0 and 5,
        // the value 4 passes and 5 fails with "(0, 5)".
        Less(min, "min", max, "max");
        if (!(min < value && value < max)) {
            FailRange(name, fmt::format("({}, {})", min, max));
        }
    }

private:
    // Marked noreturn because these two throw unconditionally; RequireOrder returns when the order
    // holds, so it must not carry the mark.
    [[noreturn]] static void FailNull(std::string_view argumentName);
    [[noreturn]] static void FailRange(std::string_view name, std::string_view range);
    static void RequireOrder(bool holds, std::string_view name1, std::string_view relation,
                             std::string_view name2);
};

} // namespace korvath
