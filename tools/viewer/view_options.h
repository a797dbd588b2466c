#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/launch_options.h"

namespace korvath::viewer {

/// What the command line asked for; see docs/viewer.md.
struct ViewOptions {
    std::vector<std::string> ids;
    std::string output = "view.png";
    std::optional<PixelSize> tileSize;
    std::optional<int> frames;
    std::optional<int> columns;

    std::optional<float> yaw; ///< Degrees round the subject; 0 faces its front.
    float pitch = 8.0f;
    float zoom = 1.0f;
    std::optional<float> aimHeight;
    bool transparent = false;

    std::vector<std::string> toggled; ///< Nodes to switch on or off.
    std::vector<std::string> held;    ///< Each is "model[@node]", put in a hand.
    std::string poseClip;
    float seconds = 0.0f;

    std::vector<std::string> cameras; ///< Each is "x,y,z,lookX,lookY,lookZ".
    std::vector<std::string> extras;  ///< Each is "model@x,y,z[,yaw]".
    std::string quality = "high";
    bool timed = false;
};

} // namespace korvath::viewer
