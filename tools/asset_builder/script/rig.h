#pragma once

#include "engine/assets/model_data.h"
#include "script.h"

namespace korvath::asset_builder {

/// A skeleton as it stands while shapes are fitted to it: no bone is turned.
class Rig {
public:
    struct Bone {
        std::string name;
        int parent = -1;
        Vec3 position{0.0f}; ///< In the model's space.
        float blend = 0.05f; ///< Metres on either side of the joint over which skin bends.
        Vec3 ease{0.0f};     ///< How the bone is turned when no clip is playing.
    };

    /// Carries out a "bone" or "chain" statement; false for any other.
    bool Read(Statement& statement);

    const std::vector<Bone>& Bones() const { return _bones; }
    /// The bone's index, or -1.
    int Find(std::string_view name) const;
    /// The same bone on the other side of the body; itself for one in the middle.
    int Opposite(int bone) const;
    /// The bones of a named chain, or of a comma-separated list of bones.
    std::vector<int> Chain(const std::string& text, const Words& asker) const;
    /// One node for each bone, in the same order.
    std::vector<ModelNode> Nodes() const;

private:
    void Place(const std::string& name, const std::string& parent, Bone bone, const Words& asker);

    std::vector<Bone> _bones;
    std::map<std::string, std::string> _chains;
};

} // namespace korvath::asset_builder
