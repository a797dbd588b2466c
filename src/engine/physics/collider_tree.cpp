#include "engine/physics/collider_tree.h"

#include "engine/physics/bullet_math.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace korvath {
namespace {

/// How far a moving collider may stray before it is filed again.
constexpr float slack = 0.3f;

btDbvtVolume ToVolume(const Bounds& bounds) {
    return btDbvtVolume::FromMM(ToBullet(bounds.min), ToBullet(bounds.max));
}

/// Whether the box from `low` to `high` touches `volume` while it moves by `offset`.
bool Crosses(Vec3 low, Vec3 high, Vec3 offset, const btDbvtVolume& volume) {
    const btVector3& mins = volume.Mins();
    const btVector3& maxs = volume.Maxs();
    // Most boxes of the tree lie off to one side, which is found without dividing.
    for (int axis = 0; axis < 3; ++axis) {
        if (mins[axis] - high[axis] > std::max(offset[axis], 0.0f) ||
            maxs[axis] - low[axis] < std::min(offset[axis], 0.0f)) {
            return false;
        }
    }
    float entry = 0.0f;
    float exit = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(offset[axis]) > 1e-6f) {
            const float first = (mins[axis] - high[axis]) / offset[axis];
            const float second = (maxs[axis] - low[axis]) / offset[axis];
            entry = std::max(entry, std::min(first, second));
            exit = std::min(exit, std::max(first, second));
        }
    }
    return entry <= exit;
}

} // namespace

ColliderTree::ColliderTree() : _tree(std::make_unique<btDbvt>()) {}

ColliderTree::~ColliderTree() = default;

ColliderTree::Entry ColliderTree::Insert(Collider& collider, const Bounds& bounds) {
    ++_insertsSinceBalancing;
    btDbvtVolume volume = ToVolume(bounds);
    // Keeps a ray that ends on the surface from being lost to rounding.
    volume.Expand({0.01f, 0.01f, 0.01f});
    return _tree->insert(volume, &collider);
}

void ColliderTree::Move(Entry entry, const Bounds& bounds) {
    btDbvtVolume volume = ToVolume(bounds);
    _tree->update(entry, volume, slack);
}

void ColliderTree::Remove(Entry entry) {
    _insertsSinceBalancing = std::max(_insertsSinceBalancing - 1, 0);
    _tree->remove(entry);
}

std::vector<Collider*> ColliderTree::Along(const Bounds& bounds, Vec3 offset) {
    // A scene is inserted street by street, which leaves the tree lopsided.
    if (_insertsSinceBalancing > 64 + _tree->m_leaves / 4) {
        _tree->optimizeTopDown(4);
        _insertsSinceBalancing = 0;
    }

    const Vec3 low = bounds.min;
    const Vec3 high = bounds.max;
    std::vector<Collider*> found;
    if (_tree->m_root) {
        _pending.push_back(_tree->m_root);
    }
    while (!_pending.empty()) {
        const btDbvtNode& node = *_pending.back();
        _pending.pop_back();
        if (!Crosses(low, high, offset, node.volume)) {
            continue;
        }
        if (node.isleaf()) {
            found.push_back(static_cast<Collider*>(node.data));
        } else {
            _pending.push_back(node.childs[0]);
            _pending.push_back(node.childs[1]);
        }
    }
    return found;
}

} // namespace korvath
