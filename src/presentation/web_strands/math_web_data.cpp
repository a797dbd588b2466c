/*
 * Describes the strand settings to the engine's reflection and copies tuned settings into a preset
 * while that preset keeps its own thickness and effect.
 */
#include "presentation/web_strands/math_web_data.h"

#include "engine/reflection/describe.h"

namespace korvath {

KORVATH_DESCRIBE(MathWebData) {
    type.Field("attachConeEffect", &Self::attachConeEffect)
        .Field("spawnDuration", &Self::spawnDuration)
        .Field("spawnRange", &Self::spawnRange)
        .Field("thickness", &Self::thickness)
        .Field("gravity", &Self::gravity)
        .Field("pointsDensity", &Self::pointsDensity)
        .Field("waveAmplitude", &Self::waveAmplitude)
        .Field("waveFrequency", &Self::waveFrequency)
        .Field("spawnFadeFactor", &Self::spawnFadeFactor)
        .Field("verticalAmplitudeFadeFactor", &Self::verticalAmplitudeFadeFactor)
        .Field("horizontalAmplitudeFadeFactor", &Self::horizontalAmplitudeFadeFactor)
        .Field("waveFrequencyFadeFactor", &Self::waveFrequencyFadeFactor);
}

KORVATH_DESCRIBE(MathWebBehaviourPreset) {}

void MathWebBehaviourPreset::CloneFrom(const MathWebData& referenceData) {
    // Working on a copy lets the preset's own two values be put back before the overwrite: a
    // preset with thickness 0.5 stays at 0.5 when the reference has 1.
    MathWebData copy = referenceData;
    copy.thickness = thickness;
    copy.attachConeEffect = attachConeEffect;
    // The cast selects the assignment of the base part, which holds all the settings.
    static_cast<MathWebData&>(*this) = std::move(copy);
}

} // namespace korvath
