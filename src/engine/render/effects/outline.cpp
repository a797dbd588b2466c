/*
 * Keeps the component in the Enabled<Outline> list while it is enabled, whether or not
 * `highlighted` is set, so readers of the list must test that themselves.
 */
#include "engine/render/effects/outline.h"

#include "engine/reflection/describe.h"
#include "engine/render/enabled.h"

namespace korvath {

KORVATH_DESCRIBE(Outline) {
    type.Field("highlighted", &Self::highlighted)
        .Field("color", &Self::color)
        .Field("width", &Self::width)
        .Field("overlay", &Self::overlay);
}

void Outline::OnEnable() {
    Enabled<Outline>::Add(this);
}

void Outline::OnDisable() {
    Enabled<Outline>::Remove(this);
}

} // namespace korvath
