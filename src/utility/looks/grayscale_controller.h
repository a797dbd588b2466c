#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

#include <vector>

namespace korvath {

class Graphic;
class Image;

/// Greys out part of a window, and gives it back the colours it had at the first call.
class GrayscaleController final : public Component {
public:
    void EnableGrayscale() { Apply(true); }
    void DisableGrayscale() { Apply(false); }

    /// Their tint is replaced by a grey.
    std::vector<Handle<Graphic>> graphicElements;
    /// Their pictures are drawn without colour.
    std::vector<Handle<Image>> materials;
    Color grayscaleColor; ///< What black turns into; lighter colours take less of it.

private:
    void Apply(bool gray);

    std::vector<Color> _defaultColors;
};

} // namespace korvath
