#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvath {

struct MemberInfo;

/// What a number of the configuration may be: far wider than anything that is played, so that only
/// a mistake or a forgery falls outside. A record states it beside the field, in its description:
///
///     .Field("Speed", &Self::Speed).Tag(PlausibleRangeTag, PlausibleBetween(0, 1000))
///
/// For a list or a vector of numbers the range holds for each of them.
struct PlausibleRange {
    double least = 0.0;
    double most = 0.0;

    /// The tagged range of the member, or else, for an enumeration or a list of one, the span of
    /// its values; none for a member that is not a number.
    static std::optional<PlausibleRange> Of(const MemberInfo& member);
};

inline constexpr std::string_view PlausibleRangeTag = "plausible range";

/// The text of the tag.
std::string PlausibleBetween(double least, double most);

/// Levels, amounts and counts that no game comes near.
inline constexpr double NoGameReaches = 1e6;
inline constexpr double HoursInAYear = 365.0 * 24.0;

} // namespace korvath
