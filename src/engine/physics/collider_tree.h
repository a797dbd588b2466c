#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/layers.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct btDbvt;
struct btDbvtNode;

namespace korvath {

class Collider;

/// Where one collider is filed.
struct ColliderTreeLeaf {
    Collider* collider = nullptr;
    /// In the tree of moving colliders, or null while the collider is among the fixed ones.
    btDbvtNode* node = nullptr;
    /// The box the collider was filed with while it is fixed, and its place among them.
    Vec3 fixedMin{0.0f};
    Vec3 fixedMax{0.0f};
    std::int32_t fixedIndex = -1;
    /// The collider's layer when it was filed as fixed, as Fold() gives it.
    std::uint32_t fixedLayers = 0;
    bool hasMoved = false;
};

/// Finds quickly which of many colliders may lie in a box or along a line. It answers with a few
/// too many, in no useful order. A collider that does not move costs nothing to keep.
///
/// Colliders that have not moved since they were filed are gathered, from time to time, into a
/// packed tree of four-way nodes, each of whose boxes are tested together. The rest stay in a tree
/// that is cheap to change. A fixed collider that moves goes back to the second tree with the same
/// box.
class ColliderTree {
public:
    using Entry = ColliderTreeLeaf*;

    ColliderTree();
    ~ColliderTree();

    Entry Insert(Collider& collider, const Bounds& bounds);
    void Move(Entry entry, const Bounds& bounds);
    void Remove(Entry entry);

    /// The colliders that `bounds` may touch while it moves by `offset`, among them every one on
    /// `layers`. The list is the tree's own and holds only until the next question.
    const std::vector<Collider*>& Along(const Bounds& bounds, Vec3 offset, LayerMask layers);

private:
    /// Four boxes side by side, so that one question tests them together.
    struct alignas(16) PackedNode {
        std::array<float, 4> minX, minY, minZ, maxX, maxY, maxZ;
        /// Another node, or for a fixed leaf its place among them with the bits flipped.
        std::array<std::int32_t, 4> child;
        /// The layers of everything under each box, folded.
        std::array<std::uint32_t, 4> layers;
        std::int32_t count;
    };
    /// A step of the build, which splits the leaves two ways before they are packed four by four.
    struct Split {
        Vec3 min;
        Vec3 max;
        std::int32_t halves[2];
        /// The fixed leaf this is, or -1 for a split.
        std::int32_t leaf;
        std::uint32_t layers;
    };

    /// Adds to the answer every collider whose box passes `touches(min, max)`; `lanesTouched(node)`
    /// gives the same answers for the four boxes of a packed node, a bit for each, and may also
    /// leave out boxes with nothing wanted in them.
    template <class Test, class LaneTest>
    void Gather(const Test& touches, const LaneTest& lanesTouched);
    void Rebalance();
    void PackFixedLeaves();
    /// What the build keeps while it splits: the leaves in order along each axis, and room.
    struct SplitWork {
        std::array<std::vector<std::int32_t>, 3> orders;
        std::vector<float> costs;
        std::vector<bool> isLower;
        std::vector<std::int32_t> spare;
    };
    std::int32_t SplitRange(SplitWork& work, size_t begin, size_t end);
    std::int32_t Pack(std::int32_t split);

    std::unique_ptr<btDbvt> _tree;
    std::vector<const btDbvtNode*> _pending;
    std::vector<Collider*> _found;
    int _insertsSinceBalancing = 0;
    std::vector<ColliderTreeLeaf*> _fixed;
    /// The colliders of `_fixed`, for the search to read without going through their leaves.
    std::vector<Collider*> _fixedColliders;
    std::vector<Split> _splits;
    std::vector<PackedNode> _packed;
    std::vector<std::int32_t> _packedPending;
    size_t _fixedLeft = 0;
    /// Those of every collider in the packed tree, folded.
    std::uint32_t _fixedLayers = 0;
};

} // namespace korvath
