/*
 * Reads animation tracks from JSON and applies them to described members of a scene object or its
 * descendants. Each key is spread over four parallel curves, whatever the member's type; only
 * Apply, having looked up the member, decides how many channels count. A clip's length and pose
 * are gathered from its tracks, with events counting towards the length alone.
 */
#include "engine/property_animation/property_clip.h"

#include "engine/core/color.h"
#include "engine/property_animation/member_address.h"
#include "engine/reflection/data_reader.h"
#include "engine/reflection/describe.h"
#include "engine/scene/scene_object.h"

namespace korvath {
namespace {

/// One number stands for all channels, so that a uniform scale is written once.
Vec4 ReadKeyValue(const Json& json, DataReader& reader) {
    if (json.IsString()) {
        return reader.Read<Color>(json).ToVec4();
    }
    if (!json.IsArray()) {
        return Vec4(json.IsBool() ? float(json.AsBool()) : json.AsFloat());
    }
    // Channels that the array does not give stay 0, and those past the fourth are ignored: [1, 2]
    // becomes (1, 2, 0, 0).
    Vec4 value(0.0f);
    for (int i = 0; i < std::min(int(json.Size()), 4); ++i) {
        value[i] = json.Items()[i].AsFloat();
    }
    return value;
}

// Holds the value of the last key at or before the time, or the first key's before that. With keys
// of 1 at 0 s and 0 at 2 s, the flag is true at 1.9 and false at exactly 2. The curve must have a
// key.
bool FlagAt(const Curve& curve, float time) {
    const auto next = std::ranges::upper_bound(curve.keys, time, {}, &Curve::Key::time);
    return (next == curve.keys.begin() ? next : next - 1)->value != 0.0f;
}

} // namespace

void PropertyTrack::Apply(SceneObject& root, float time) const {
    // A path is tried before a descendant's name. Target and member are looked up again on each
    // call.
    Handle<SceneObject> target = root.Find(object);
    if (!target && !(target = root.FindDescendant(object))) {
        throw TypeError(fmt::format("{} has no \"{}\" to animate", root.Path(), object));
    }
    const auto [owner, member] = MemberAddress::Find(*target, property);
    const auto at = [&](int channel) { return channels[channel].Evaluate(time); };
    if (member->type == &TypeOf<bool>()) {
        member->Set(owner, FlagAt(channels[0], time));
    } else if (member->type == &TypeOf<Vec2>()) {
        member->Set(owner, Value(Vec2(at(0), at(1))));
    } else if (member->type == &TypeOf<Vec3>()) {
        member->Set(owner, Value(Vec3(at(0), at(1), at(2))));
    } else if (member->type == &TypeOf<Color>()) {
        member->Set(owner, Value(Color{at(0), at(1), at(2), at(3)}));
    } else {
        member->Set(owner, at(0));
    }
}

void PropertyTrack::ReadData(const Json& json, DataReader& reader) {
    reader.AllowOnly(json, {"object", "property", "keys"});
    reader.ReadMember(json, "object", object);
    reader.ReadMember(json, "property", property);
    for (const Json& key : json["keys"].Items()) {
        // Equal times are allowed: after a key at 1.5, another at 1.5 passes and one at 1.4 fails.
        if (key.Items().size() != 2 || key.Items()[0].AsFloat() < channels[0].EndTime()) {
            reader.Fail("keys are [time, value], in order of time");
        }
        const Vec4 value = ReadKeyValue(key.Items()[1], reader);
        // All four curves get the same key times, which lets channel 0 alone stand for the track's
        // end.
        for (int channel = 0; channel < 4; ++channel) {
            channels[channel].keys.push_back({key.Items()[0].AsFloat(), value[channel], {}, {}});
        }
    }
    if (channels[0].keys.empty()) {
        reader.Fail("a track needs at least one key");
    }
}

float PropertyClip::Length() const {
    float length = 0.0f;
    for (const PropertyTrack& track : tracks) {
        length = std::max(length, track.channels[0].EndTime());
    }
    // An event after the last key lengthens the clip, so playback reaches it: a last key at 1 and
    // an event at 1.5 give 1.5.
    for (const PropertyClipEvent& event : events) {
        length = std::max(length, event.time);
    }
    return length;
}

void PropertyClip::Sample(SceneObject& root, float time) const {
    for (const PropertyTrack& track : tracks) {
        track.Apply(root, time);
    }
}

KORVATH_DESCRIBE(PropertyTrack) {}

KORVATH_DESCRIBE(PropertyClipEvent) {
    type.Field("time", &Self::time)
        .Field("method", &Self::method)
        .Field("argument", &Self::argument);
}

KORVATH_DESCRIBE(PropertyClip) {
    type.Field("name", &Self::name)
        .Field("loop", &Self::loop)
        .Field("tracks", &Self::tracks)
        .Field("events", &Self::events);
}

} // namespace korvath
