#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace korvath {

// clang-format off
/// Keys by their place on a US keyboard, whatever the player's layout, and the mouse's buttons.
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Return, Escape, Tab, Backspace, Delete, Home, End, BackQuote,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    MouseLeft, MouseRight, MouseMiddle,
};
// clang-format on

inline constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::MouseMiddle) + 1;

/// The enumerator's name, which is also how content spells the key.
std::string_view KeyName(Key key);
std::optional<Key> KeyNamed(std::string_view name);

} // namespace korvath
