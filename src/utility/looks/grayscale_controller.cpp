/*
 * Switches graphics between their own tint and a grey made from it, and sets the grayscale value
 * on the materials of images.
 */
#include "utility/looks/grayscale_controller.h"

#include "engine/canvas/graphics/image.h"
#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_DESCRIBE(GrayscaleController) {
    type.Field("graphicElements", &Self::graphicElements)
        .Field("materials", &Self::materials)
        .Field("grayscaleColor", &Self::grayscaleColor)
        .Method("EnableGrayscale", &Self::EnableGrayscale)
        .Method("DisableGrayscale", &Self::DisableGrayscale);
}

void GrayscaleController::Apply(bool gray) {
    for (std::size_t index = 0; index < graphicElements.size(); ++index) {
        Color& color = graphicElements[index]->color;
        // Records a colour the first time its index is reached, before it is overwritten. Later
        // calls find it by position, so the list must keep its order.
        if (index == _defaultColors.size()) {
            _defaultColors.push_back(color);
        }
        const Color original = _defaultColors[index];
        // The plain average of the channels: (0.2, 0.4, 0.6) gives 0.4, so the result lies 40% of
        // the way from grayscaleColor to that grey.
        const float level = (original.r + original.g + original.b) / 3.0f;
        color = gray ? Lerp(grayscaleColor, Color{level, level, level}, level) : original;
    }
    for (const Handle<Image>& image : materials) {
        image->material.SetFloat(ImageMaterial::Grayscale, gray ? 1.0f : 0.0f);
    }
}

} // namespace korvath
