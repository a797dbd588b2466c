#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/core/curve.h"

namespace korvath {

class SceneObject;

/// One value over time: a number, a vector, a colour or a flag. Flags jump; the rest move smoothly
/// through their keys.
struct PropertyTrack {
    std::string object;   ///< A path from the animated object, or the name of a descendant.
    std::string property; ///< "Class.member" of a component, or a member of the object itself.
    std::array<Curve, 4> channels;

    void Apply(SceneObject& root, float time) const;
    void ReadData(const Json& json, DataReader& reader);
};

/// Calls the described method of that name on every component of the animated object that has it.
struct PropertyClipEvent {
    float time = 0.0f;
    std::string method;
    std::optional<int> argument; ///< For a method that takes a number.
};

/// An animation of any described values of an object and its descendants.
/// See docs/formats/interface.md.
class PropertyClip final : public Asset {
public:
    std::string name; ///< What code asks for it by; its asset id when empty.
    bool loop = false;
    std::vector<PropertyTrack> tracks;
    std::vector<PropertyClipEvent> events;

    const std::string& Name() const { return name.empty() ? AssetId() : name; }
    /// Seconds, up to the last key or event.
    float Length() const;
    /// Poses `root` as it is at that time. Raises no event.
    void Sample(SceneObject& root, float time) const;
};

} // namespace korvath
