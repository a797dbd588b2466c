#pragma once

#include "engine/core/geometry.h"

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
    bool hasMoved = false;
};

/// Finds quickly which of many colliders may lie in a box or along a line. It answers with a few
/// too many, in no useful order. A collider that does not move costs nothing to keep.
///
/// Colliders that have not moved since they were filed are gathered, from time to time, into a
/// packed tree that is searched without chasing pointers. The rest stay in a tree that is cheap
/// to change. A fixed collider that moves goes back to the second tree with the same box.
class ColliderTree {
public:
    using Entry = ColliderTreeLeaf*;

    ColliderTree();
    ~ColliderTree();

    Entry Insert(Collider& collider, const Bounds& bounds);
    void Move(Entry entry, const Bounds& bounds);
    void Remove(Entry entry);

    /// The colliders that `bounds` may touch while it moves by `offset`. The list is the tree's
    /// own and holds only until the next question.
    const std::vector<Collider*>& Along(const Bounds& bounds, Vec3 offset);

private:
    struct PackedNode {
        Vec3 min;
        Vec3 max;
        /// Where the search goes on when this box is missed: just past the nodes below it.
        std::int32_t next;
        /// The fixed leaf this node is, or -1 for a node with children.
        std::int32_t leaf;
    };

    /// Adds to the answer every collider whose box passes `touches(min, max)`.
    template <class Test>
    void Gather(const Test& touches);
    void Rebalance();
    void PackFixedLeaves();
    std::int32_t PackRange(std::vector<std::int32_t>& order, size_t begin, size_t end);

    std::unique_ptr<btDbvt> _tree;
    std::vector<const btDbvtNode*> _pending;
    std::vector<Collider*> _found;
    int _insertsSinceBalancing = 0;
    std::vector<ColliderTreeLeaf*> _fixed;
    std::vector<PackedNode> _packed;
    size_t _fixedLeft = 0;
};

} // namespace korvath
