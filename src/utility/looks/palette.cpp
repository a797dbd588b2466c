/*
 * Describes the palette types to the reflection system, from the enums and small presets up to the
 * Palette that holds them.
 */
#include "utility/looks/palette.h"

#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_ENUM(TimeState, Dawning, Morning, Day, Sunset, Evening, Night);
KORVATH_ENUM(Weather, None, Rain);

KORVATH_DESCRIBE(DirectionLightPreset) {
    type.Field("lightRotation", &Self::lightRotation)
        .Field("lightIntencity", &Self::lightIntencity)
        .Field("lightColor", &Self::lightColor);
}

// `colorField` is the property name given to the material, both when a blend is applied and when a
// look is recorded; recording replaces only `color`.
KORVATH_DESCRIBE(MaterialColor) {
    type.Field("colorField", &Self::colorField).Field("color", &Self::color);
}

KORVATH_DESCRIBE(MaterialFloat) {
    type.Field("floatField", &Self::floatField).Field("value", &Self::value);
}

KORVATH_DESCRIBE(MaterialPreset) {
    type.Field("colors", &Self::colors).Field("floats", &Self::floats);
}

// The four MaterialPreset fields are each matched to a switcher in
// SwitchersVisualProvider::Materials, so a new one needs an entry there too.
KORVATH_DESCRIBE(Palette) {
    type.Field("time", &Self::time)
        .Field("weather", &Self::weather)
        .Field("ambient", &Self::ambient)
        .Field("light", &Self::light)
        .Field("skybox", &Self::skybox)
        .Field("roadSteam", &Self::roadSteam)
        .Field("carsFlashlights", &Self::carsFlashlights)
        .Field("lampFlashlight", &Self::lampFlashlight);
}

} // namespace korvath
