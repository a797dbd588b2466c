/*
 * Holds the arithmetic behind the follow camera's settings: choosing offsets for a screen's aspect
 * ratio, and blending both kinds of settings field by field. The selection sorts its entries,
 * finds the two around the ratio and passes them to the blend.
 */
#include "presentation/cameras/camera_follow_settings.h"

#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_DESCRIBE(CameraFollowSettings) {
    type.Field("screenX", &Self::screenX)
        .Field("screenY", &Self::screenY)
        .Field("deadZoneWidth", &Self::deadZoneWidth)
        .Field("deadZoneHeight", &Self::deadZoneHeight)
        .Field("softZoneWidth", &Self::softZoneWidth)
        .Field("softZoneHeight", &Self::softZoneHeight)
        .Validate(&Self::CheckChanges);
}

KORVATH_DESCRIBE(CameraOffsetSettings) {
    type.Field("depth", &Self::depth)
        .Field("heightOffset", &Self::heightOffset)
        .Field("viewAngle", &Self::viewAngle)
        .Field("verticalBorders", &Self::verticalBorders);
}

KORVATH_DESCRIBE(ResolutionContainer) {
    type.Field("aspect", &Self::aspect).Field("settings", &Self::settings);
}

KORVATH_DESCRIBE(ScreenResolutionSettings) {
    type.Field("resolutions", &Self::resolutions);
}

// The follow camera tests the soft zone first, so a smaller one would cause a hard chase inside
// the dead zone. A dead width of 0.4 raises a soft width of 0.3 to 0.4.
void CameraFollowSettings::CheckChanges() {
    softZoneWidth = std::max(softZoneWidth, deadZoneWidth);
    softZoneHeight = std::max(softZoneHeight, deadZoneHeight);
}

CameraOffsetSettings ScreenResolutionSettings::GetOffsetSettings(float aspectRatio) const {
    if (resolutions.empty()) {
        throw std::logic_error("The follow camera has no offsets for any screen");
    }
    // The entries may be listed in any order, and this const method sorts a copy.
    std::vector<ResolutionContainer> sorted = resolutions;
    std::ranges::stable_sort(sorted, {}, &ResolutionContainer::aspect);
    // Leaving the last entry out of the search means the result can always be dereferenced. For
    // aspects 1.3, 1.8 and 2.2, a ratio of 2.0 finds nothing among the first two and lands on 2.2,
    // with 1.8 below it: an even blend.
    const auto upper = std::ranges::lower_bound(sorted.begin(), sorted.end() - 1, aspectRatio, {},
                                                &ResolutionContainer::aspect);
    // At or below the smallest aspect, or with a single entry, both ends are the same entry.
    const auto lower = upper == sorted.begin() ? upper : upper - 1;
    return Lerp(lower->settings, upper->settings,
                InverseLerp(lower->aspect, upper->aspect, aspectRatio));
}

CameraFollowSettings Lerp(const CameraFollowSettings& from, const CameraFollowSettings& to,
                          float t) {
    // Values are matched by position, so they must keep the order in which the struct declares its
    // fields.
    return {Lerp(from.screenX, to.screenX, t),
            Lerp(from.screenY, to.screenY, t),
            Lerp(from.deadZoneWidth, to.deadZoneWidth, t),
            Lerp(from.deadZoneHeight, to.deadZoneHeight, t),
            Lerp(from.softZoneWidth, to.softZoneWidth, t),
            Lerp(from.softZoneHeight, to.softZoneHeight, t)};
}

CameraOffsetSettings Lerp(const CameraOffsetSettings& from, const CameraOffsetSettings& to,
                          float t) {
    return {Lerp(from.depth, to.depth, t), Lerp(from.heightOffset, to.heightOffset, t),
            Lerp(from.viewAngle, to.viewAngle, t),
            Lerp(from.verticalBorders, to.verticalBorders, t)};
}

} // namespace korvath
