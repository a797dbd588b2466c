#pragma once

#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace korvath {

/// What the options of the debug panel can be. Values are read anew in every frame.
namespace debug_option {

struct Button {
    std::function<void()> press;
};

struct Flag {
    std::function<bool()> get;
    std::function<void(bool)> set;
};

template <class T>
struct Number {
    std::function<T()> get;
    /// Is given only values within the range.
    std::function<void(T)> set;
    T min = std::numeric_limits<T>::lowest();
    T max = std::numeric_limits<T>::max();
};

struct Choice {
    std::vector<std::string> names;
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
};

struct Display {
    std::function<std::string()> get;
};

/// These edit a variable in place, which must outlive the option.
inline Flag Of(bool& flag) {
    return {[&flag] { return flag; }, [&flag](bool value) { flag = value; }};
}

inline Choice Of(std::string& chosen, std::vector<std::string> names) {
    return {std::move(names), [&chosen] { return chosen; },
            [&chosen](const std::string& name) { chosen = name; }};
}

template <class T>
Number<T> Of(T& number, T min = std::numeric_limits<T>::lowest(),
             T max = std::numeric_limits<T>::max()) {
    return {[&number] { return number; }, [&number](T value) { number = value; }, min, max};
}

} // namespace debug_option

struct DebugOption {
    using Control =
        std::variant<debug_option::Button, debug_option::Flag, debug_option::Number<int>,
                     debug_option::Number<float>, debug_option::Choice, debug_option::Display>;

    std::string category;
    int sort = 0; ///< Ascending within the category.
    std::string name;
    Control control;
};

} // namespace korvath
