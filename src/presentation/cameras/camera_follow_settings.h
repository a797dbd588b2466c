#pragma once

#include "engine/core/math.h"

#include <vector>

namespace korvath {

/// The follow camera's two zones, as shares of the screen, centred at (1 - screenX, 1 - screenY).
struct CameraFollowSettings {
    float screenX = 0.5f;
    float screenY = 0.5f;
    /// The camera stands still while its target is in here.
    float deadZoneWidth = 0.0f;
    float deadZoneHeight = 0.0f;
    /// It follows gently in here, and hard beyond.
    float softZoneWidth = 0.0f;
    float softZoneHeight = 0.0f;

    /// Grows the soft zone to hold the dead zone.
    void CheckChanges();
};

struct CameraOffsetSettings {
    float depth = 10.0f;
    float heightOffset = -2.0f;
    float viewAngle = -6.0f; ///< Negative looks down, by about 0.64 degrees a unit.
    Vec2 verticalBorders;    ///< The lowest and highest heights that the view may show.
};

struct ResolutionContainer {
    float aspect = 1.0f;
    CameraOffsetSettings settings;
};

struct ScreenResolutionSettings {
    std::vector<ResolutionContainer> resolutions;

    /// A blend of the two entries on either side of the ratio. Throws when there are none.
    CameraOffsetSettings GetOffsetSettings(float aspectRatio) const;
};

CameraFollowSettings Lerp(const CameraFollowSettings& from, const CameraFollowSettings& to,
                          float t);
CameraOffsetSettings Lerp(const CameraOffsetSettings& from, const CameraOffsetSettings& to,
                          float t);

} // namespace korvath
