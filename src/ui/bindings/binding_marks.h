#pragma once

#include <string_view>

namespace korvath {

/// Tags of a view model's described members. The tag's text names the view's member.
inline constexpr std::string_view DataBindingAttribute = "DataBinding";
inline constexpr std::string_view CommandBindingAttribute = "CommandBinding";

} // namespace korvath
