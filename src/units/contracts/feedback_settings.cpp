/*
 * Registers the feedback records under the names that data uses, and adds short spellings for the
 * two that are written most simply, the animator trigger and the sound key.
 */
#include "units/contracts/feedback_settings.h"

#include "engine/reflection/data_reader.h"
#include "engine/reflection/describe.h"

#include <fmt/format.h>

namespace korvath {

// "Attack" with index 2 gives "Animation(Key:Attack Value:2)".
std::string AnimatorTriggerInfo::ToString() const {
    return fmt::format("Animation(Key:{0} Value:{1})", parameterName, parameterValue);
}

KORVATH_DESCRIBE(AnimatorTriggerInfo) {
    type.Field("parameterName", &Self::parameterName)
        .Field("parameterValue", &Self::parameterValue)
        .Copyable();
    // For short: "Attack" or ["Attack", 2].
    type.Convert([](Self& self, const Json& json, DataReader& reader) {
        if (json.IsString()) {
            // The whole record is assigned, so the index goes back to 0 whatever it was before.
            self = {json.AsString()};
        } else if (json.IsArray() && json.Size() == 2) {
            // Only an array of exactly two entries is taken as name and index; any other length
            // falls through to the member reader.
            self = {reader.Read<std::string>(json[0]), reader.Read<int>(json[1])};
        } else {
            reader.ReadMembers(json, ObjectRef::Of(self));
        }
    });
}

KORVATH_DESCRIBE(AnimatedCurveData) {
    type.Field("curve", &Self::curve).Field("valueScaler", &Self::valueScaler);
}

KORVATH_DESCRIBE(SoundKey) {
    type.Field("Key", &Self::Key).Copyable();
    // The value itself is read as Key, so data writes the key directly, without an object around
    // it.
    type.Convert(
        [](Self& self, const Json& json, DataReader& reader) { reader.Read(json, self.Key); });
}

KORVATH_DESCRIBE(EulerShakeSettings) {
    type.Field("duration", &Self::duration)
        .Field("scale", &Self::scale)
        .Field("rotateCurve", &Self::rotateCurve);
}

KORVATH_DESCRIBE(SlowMotionSettings) {
    type.Field("duration", &Self::duration).Field("scaleCurve", &Self::scaleCurve);
}

KORVATH_DESCRIBE(ZoomSettings) {
    type.Field("duration", &Self::duration)
        .Field("zoom", &Self::zoom)
        .Field("playerInFocus", &Self::playerInFocus)
        .Field("zoomCurve", &Self::zoomCurve);
}

} // namespace korvath
