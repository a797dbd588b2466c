#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/layers.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace korvath {

class Collider;

/// Four boxes side by side, so that one question tests them together.
struct alignas(16) ColliderTreeNode {
    std::array<float, 4> minX, minY, minZ, maxX, maxY, maxZ;
    /// Another node, or for a fixed leaf its place among them with the bits flipped.
    std::array<std::int32_t, 4> child;
    /// The layers of everything under each box, folded.
    std::array<std::uint32_t, 4> layers;
    std::int32_t count;

    void SetBox(std::size_t lane, Vec3 min, Vec3 max) {
        minX[lane] = min.x;
        minY[lane] = min.y;
        minZ[lane] = min.z;
        maxX[lane] = max.x;
        maxY[lane] = max.y;
        maxZ[lane] = max.z;
    }
};
/// The fixed colliders round a place that someone keeps asking about, so that the next questions
/// near it need not search the whole tree. Its owner keeps it; the tree fills it and knows when it
/// no longer holds.
class ColliderTreeNeighbourhood {
public:
    /// Where a question must lie to be answered from it.
    struct Inner {
        Vec3 min{0.0f};
        Vec3 max{0.0f};
    };

private:
    friend class ColliderTree;

    Inner _inner;
    /// That of the tree's fixed colliders when it was filled, or 0 while it holds nothing.
    std::uint64_t _version = 0;
    LayerMask _layers;
    /// The boxes that the fixed colliders are filed with, four to a node; each child is the place
    /// of its collider in `_colliders`.
    std::vector<ColliderTreeNode> _boxes;
    std::vector<Collider*> _colliders;
};

/// Where one collider is filed.
struct ColliderTreeLeaf {
    Collider* collider = nullptr;
    /// The box the collider is filed with, a little larger than its own.
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    /// Its place among the moving colliders, or -1 while it is among the fixed ones.
    std::int32_t movingIndex = -1;
    /// Its place among the fixed colliders, or -1 while it is among the moving ones.
    std::int32_t fixedIndex = -1;
    /// The collider's layer when it was filed as fixed, as Fold() gives it.
    std::uint32_t fixedLayers = 0;
    bool hasMoved = false;
    /// For a collider that moves and asks about its own place, what lies round it.
    std::unique_ptr<ColliderTreeNeighbourhood> near;
};

/// Finds quickly which of many colliders may lie in a box or along a line. It answers with a few
/// too many, in no useful order. A collider that does not move costs nothing to keep.
///
/// Colliders that have not moved since they were filed are gathered, from time to time, into a
/// packed tree of four-way nodes, each of whose boxes are tested together. The rest, which are few,
/// stay in a plain list that is tested four at a time. A fixed collider that moves goes back to the
/// list, filed as if it had been there all along.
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
    /// The same answer, in the same order, for a question asked near those that `near` was kept
    /// for. `near` is filled again whenever it does not reach far enough round the question or no
    /// longer holds.
    const std::vector<Collider*>& Along(const Bounds& bounds, Vec3 offset, LayerMask layers,
                                        ColliderTreeNeighbourhood& near);
    /// Whether a question would be answered from `near` as it stands, without filling it again.
    bool Covers(const ColliderTreeNeighbourhood& near, const Bounds& bounds, Vec3 offset,
                LayerMask layers) const;
    /// The same answer as `Along`, for a question about the place of the collider filed at
    /// `asker`, if any: one that keeps moving keeps a neighbourhood for its questions.
    const std::vector<Collider*>& AlongFrom(Entry asker, const Bounds& bounds, Vec3 offset,
                                            LayerMask layers);

private:
    using PackedNode = ColliderTreeNode;
    /// A step of the build, which splits the leaves two ways before they are packed four by four.
    struct Split {
        Vec3 min;
        Vec3 max;
        std::int32_t halves[2];
        /// The fixed leaf this is, or -1 for a split.
        std::int32_t leaf;
        std::uint32_t layers;
    };

    /// Adds to the answer every collider whose box passes `lanesTouched(node)`, which tests the
    /// four boxes of a node together and gives a bit for each. `fixedLanesTouched` may also leave
    /// out packed boxes with nothing wanted in them.
    template <class FixedTest, class MovingTest>
    void Gather(const FixedTest& fixedLanesTouched, const MovingTest& lanesTouched);
    /// Hands `take(node, lane, collider)` every fixed collider whose box passes the test, in the
    /// order in which the tree is walked.
    template <class FixedTest, class Take>
    void WalkFixed(const FixedTest& fixedLanesTouched, const Take& take);
    /// Adds to the answer every moving collider whose box passes the test.
    template <class MovingTest>
    void GatherMoving(const MovingTest& lanesTouched);
    /// Fills `near` with the fixed colliders on `layers` whose boxes touch the box from `min` to
    /// `max`.
    void Fill(ColliderTreeNeighbourhood& near, Vec3 min, Vec3 max, LayerMask layers);
    /// Marks every neighbourhood filled until now as no longer holding.
    void NoteFixedChange();
    void AddMoving(ColliderTreeLeaf& leaf);
    void RemoveMoving(ColliderTreeLeaf& leaf);
    /// Writes the leaf's box into its place among the moving colliders.
    void PlaceMoving(const ColliderTreeLeaf& leaf);
    void RebalanceIfDue();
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

    std::vector<ColliderTreeLeaf*> _moving;
    /// The boxes of `_moving`, four to a node.
    std::vector<PackedNode> _movingBoxes;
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
    /// Changes whenever a fixed collider comes or goes, and is never the same in two trees.
    std::uint64_t _fixedVersion = 0;
};

} // namespace korvath
