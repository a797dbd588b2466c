#pragma once

#include <cstddef>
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
    /// its values (of which only the values themselves are plausible); none for a member that is
    /// not a number.
    static std::optional<PlausibleRange> Of(const MemberInfo& member);
};

inline constexpr std::string_view PlausibleRangeTag = "plausible range";

/// The text of the tag.
std::string PlausibleBetween(double least, double most);

/// Far more items than any list of the configuration holds.
inline constexpr std::size_t MostListItems = 1000;

/// How many items a list of the configuration may hold. Where the game needs a certain number the
/// field states it in a tag, as for a range:
///
///     .Field("Weights", &Self::Weights).Tag(PlausibleCountTag, PlausibleCountBetween(3, 3))
struct PlausibleCount {
    std::size_t least = 0;
    std::size_t most = MostListItems;

    /// The tagged count of the member, or else from none to `MostListItems`.
    static PlausibleCount Of(const MemberInfo& member);
};

inline constexpr std::string_view PlausibleCountTag = "plausible count";

/// The text of the tag.
std::string PlausibleCountBetween(std::size_t least, std::size_t most);

/// Levels, amounts and counts that no game comes near.
inline constexpr double NoGameReaches = 1e6;
inline constexpr double HoursInAYear = 365.0 * 24.0;

} // namespace korvath
