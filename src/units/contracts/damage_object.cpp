/*
 * Places and sizes an attack's hit box, copies its reactions, and tells the data reader how an
 * attack is written. DamageObject relies on memberwise copying, so the cloning in
 * ReactionsDataPack is what keeps the reactions of two copies apart.
 */
#include "units/contracts/damage_object.h"

#include "engine/content/content_library.h"
#include "engine/reflection/describe.h"

#include <algorithm>

namespace korvath {

bool DamageData::Has(DamageAttribute attribute) const {
    return std::ranges::find(Attributes, attribute) != Attributes.end();
}

std::string DamageData::ToString() const {
    std::string text;
    for (const DamageAttribute attribute : Attributes) {
        text.append(attribute.Name()).append(" ");
    }
    return text;
}

Vec3 DamageCollider::GetPosition(Vec3 anchorPosition, float scale, Vec3 dir) const {
    // Both offsets grow with the scale. At scale 2, a heightOffset of 0.5 and a forwardOffset of 1
    // put the centre 1 up and 2 along dir, which should therefore be of unit length.
    return anchorPosition + (axis::Up * heightOffset + dir * forwardOffset) * scale;
}

Vec3 DamageCollider::GetSize(float scale) const {
    // With collider zero, size 2 at scale 1.5 gives a cube of edge 3. A collider that is set is
    // returned as it stands, though GetPosition still scales its offsets.
    return IsZero(collider) ? Vec3(size * scale) : collider;
}

ReactionsDataPack::ReactionsDataPack(const ReactionsDataPack& other) {
    for (const auto& reaction : other.Reactions) {
        // Null entries are dropped, so a copy can be shorter than its source and later entries
        // move up.
        if (reaction) {
            Reactions.push_back(reaction->Clone());
        }
    }
}

ReactionsDataPack& ReactionsDataPack::operator=(const ReactionsDataPack& other) {
    // The temporary is an rvalue, so this picks the defaulted move assignment and does not call
    // itself. The clones are complete before the old list goes, which also makes self-assignment
    // work.
    return *this = ReactionsDataPack(other);
}

KORVATH_DESCRIBE(DamageData) {
    type.Field("Attributes", &Self::Attributes).Field("damage", &Self::damage);
}

KORVATH_DESCRIBE(DamageEffects) {
    type.Field("slowMotion", &Self::slowMotion)
        .Field("slowMotionConfig", &Self::slowMotionConfig)
        .Field("zoom", &Self::zoom)
        .Field("shakeCamera", &Self::shakeCamera)
        .Field("knockDownAnimationIndex", &Self::knockDownAnimationIndex)
        .Field("hitAnimationIndex", &Self::hitAnimationIndex)
        .Field("deathAnimationIndex", &Self::deathAnimationIndex)
        .Field("targetBone", &Self::targetBone)
        .Field("showFX", &Self::showFX)
        .Field("detachEffect", &Self::detachEffect)
        .Field("effect", &Self::effect)
        .Field("sound", &Self::sound)
        .Field("HapticEffectPreset", &Self::HapticEffectPreset);
}

KORVATH_DESCRIBE(DamageCollider) {
    type.Field("size", &Self::size)
        .Field("collider", &Self::collider)
        .Field("forwardOffset", &Self::forwardOffset)
        .Field("heightOffset", &Self::heightOffset);
}

KORVATH_DESCRIBE(ReactionsDataPack) {
    // Data gives just the list.
    type.Field("Reactions", &Self::Reactions);
    type.Convert([](Self& self, const Json& json, DataReader& reader) {
        reader.Read(json, self.Reactions);
    });
}

// TemporaryData is not registered, so it is no named field for data to fill.
KORVATH_DESCRIBE(DamageObject) {
    type.Field("attackTrigger", &Self::attackTrigger)
        .Field("data", &Self::data)
        .Field("effects", &Self::effects)
        .Field("collider", &Self::collider)
        .Field("reactions", &Self::reactions)
        .Copyable();
    // Attacks are held by value, but may still start from a shared one: "id" or {"$like": "id"}.
    type.Convert([](Self& self, const Json& json, DataReader& reader) {
        ContentLibrary& content = ContentLibrary::Current();
        // A bare string replaces the whole attack with the loaded one; nothing set in self before
        // survives.
        if (json.IsString()) {
            self = content.Load<DamageObject>(json.AsString());
        } else {
            // With "$like", the members are read from what ApplyLike returns, otherwise from the
            // object as written.
            reader.ReadMembers(json.Contains("$like") ? content.ApplyLike(json) : json,
                               ObjectRef::Of(self));
        }
    });
}

} // namespace korvath
