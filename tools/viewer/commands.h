#pragma once

#include "engine/assets/image_data.h"
#include "view_options.h"

namespace korvath::viewer {

/// A row of views from all round for each model or template.
ImageData ViewModels(const ViewOptions& options);
/// A row of frames for each clip. The first id is the model that plays them.
ImageData ViewClips(const ViewOptions& options);
/// A row of moments for each template.
ImageData ViewEffects(const ViewOptions& options);
/// One picture for each camera.
ImageData ViewScene(const ViewOptions& options);

} // namespace korvath::viewer
