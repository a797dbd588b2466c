#pragma once

#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "view_options.h"

namespace korvath::viewer {

/// A camera with portrait light over a chequered floor of half-metre squares.
class Studio {
public:
    Studio(const ViewOptions& options, PixelSize defaultTileSize);

    /// A picture of the box from `yaw` degrees round it.
    ImageData Photograph(const Bounds& subject, float yaw);
    /// Moves the floor back, as if the subject had walked that far.
    void SlideFloor(float metres);

private:
    const ViewOptions& _options;
    Display _display;
    Handle<Camera> _camera;
    Handle<SceneObject> _floor;
};

/// The box round the meshes under `root`, as they are posed now.
Bounds MeasureMeshes(const SceneObject& root);

} // namespace korvath::viewer
