/*
 * Describes the platform variants of a float and a string to reflection, so that each can be
 * reached by name.
 */
#include "utility/configuration/platform_type.h"

#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_DESCRIBE(PlatformFloat) {
    type.Field("android", &Self::android).Field("ios", &Self::ios).Field("desktop", &Self::desktop);
}

KORVATH_DESCRIBE(PlatformString) {
    type.Field("android", &Self::android).Field("ios", &Self::ios).Field("desktop", &Self::desktop);
}

} // namespace korvath
