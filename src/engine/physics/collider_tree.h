#pragma once

#include "engine/core/geometry.h"

#include <memory>
#include <vector>

struct btDbvt;
struct btDbvtNode;

namespace korvath {

class Collider;

/// Finds quickly which of many colliders may lie in a box or along a line. It answers with a few
/// too many, in no useful order. A collider that does not move costs nothing to keep.
class ColliderTree {
public:
    using Entry = btDbvtNode*;

    ColliderTree();
    ~ColliderTree();

    Entry Insert(Collider& collider, const Bounds& bounds);
    void Move(Entry entry, const Bounds& bounds);
    void Remove(Entry entry);

    /// The colliders that `bounds` may touch while it moves by `offset`.
    std::vector<Collider*> Along(const Bounds& bounds, Vec3 offset);

private:
    std::unique_ptr<btDbvt> _tree;
    std::vector<const btDbvtNode*> _pending;
    int _insertsSinceBalancing = 0;
};

} // namespace korvath
