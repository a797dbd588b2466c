/*
 * Describes the haptic types to the reflection system, so that data can fill them by field name.
 * An effect may be an object with its members or just a pattern name, which the converter expands.
 */
#include "services/haptics/haptic_effect_preset.h"

#include "engine/reflection/data_reader.h"
#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_ENUM(HapticPresetType, None, Selection, Success, Warning, Failure, LightImpact,
             MediumImpact, HeavyImpact, RigidImpact, SoftImpact);

KORVATH_DESCRIBE(HapticClip) {
    type.Field("duration", &Self::duration).Field("amplitudes", &Self::amplitudes);
}

KORVATH_DESCRIBE_AS(HapticEffectPreset::HapticEffectPlatformPreset, "HapticEffectPlatformPreset") {
    type.Field("IsEnabled", &Self::IsEnabled)
        .Field("HapticClip", &Self::HapticClip)
        .Field("HapticPreset", &Self::HapticPreset);
}

KORVATH_DESCRIBE(HapticEffectPreset) {
    type.Field("IsEnabled", &Self::IsEnabled)
        .Field("AndroidPreset", &Self::AndroidPreset)
        .Field("IosPreset", &Self::IosPreset);
    // For short, the name of a pattern enables that pattern everywhere.
    type.Convert([](Self& self, const Json& json, DataReader& reader) {
        if (json.IsString()) {
            // The clip stays empty, so that playback falls through to the named pattern: "Success"
            // gives an enabled effect with an enabled Success preset for both platforms.
            const Self::HapticEffectPlatformPreset pattern{
                true, {}, reader.Read<HapticPresetType>(json)};
            self = {true, pattern, pattern};
        } else {
            reader.ReadMembers(json, ObjectRef::Of(self));
        }
    });
}

} // namespace korvath
