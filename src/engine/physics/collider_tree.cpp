#include "engine/physics/collider_tree.h"

#include "engine/physics/bullet_math.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>
#include <limits>

namespace korvath {
namespace {

/// How far a moving collider may stray before it is filed again.
constexpr float slack = 0.3f;

btDbvtVolume ToVolume(const Bounds& bounds) {
    return btDbvtVolume::FromMM(ToBullet(bounds.min), ToBullet(bounds.max));
}

/// A box moving by `offset`, with what every test of it against another box needs.
struct MovingBox {
    MovingBox(Vec3 low, Vec3 high, Vec3 offset)
        : low(low), high(high), offset(offset), ahead(glm::max(offset, 0.0f)),
          behind(glm::min(offset, 0.0f)), isMoving(glm::greaterThan(glm::abs(offset), Vec3(1e-6f))),
          isStill(!glm::any(isMoving)) {}

    Vec3 low;
    Vec3 high;
    Vec3 offset;
    Vec3 ahead;
    Vec3 behind;
    glm::bvec3 isMoving;
    bool isStill;
};

/// Whether the moving box touches the box from `mins` to `maxs` on its way.
[[gnu::always_inline]] inline bool Crosses(const MovingBox& box, Vec3 mins, Vec3 maxs) {
    const Vec3 low = box.low;
    const Vec3 high = box.high;
    const Vec3 offset = box.offset;
    // Most boxes of the tree lie off to one side, which is found without dividing.
    for (int axis = 0; axis < 3; ++axis) {
        if (mins[axis] - high[axis] > box.ahead[axis] ||
            maxs[axis] - low[axis] < box.behind[axis]) {
            return false;
        }
    }
    if (box.isStill) {
        return true;
    }
    float entry = 0.0f;
    float exit = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (box.isMoving[axis]) {
            const float first = (mins[axis] - high[axis]) / offset[axis];
            const float second = (maxs[axis] - low[axis]) / offset[axis];
            entry = std::max(entry, std::min(first, second));
            exit = std::min(exit, std::max(first, second));
        }
    }
    return entry <= exit;
}

/// A box that stays where it is. Overlaps() gives the same answer as Crosses() does for an offset
/// of exactly nothing, in fewer steps: most questions are about boxes that do not move.
struct StillBox {
    Vec3 low;
    Vec3 high;
};

[[gnu::always_inline]] inline bool Overlaps(const StillBox& box, Vec3 mins, Vec3 maxs) {
    // Written as "not beyond" so that a box with a NaN in it is taken, as Crosses() takes it.
    return !(mins.x > box.high.x) & !(mins.y > box.high.y) & !(mins.z > box.high.z) &
           !(maxs.x < box.low.x) & !(maxs.y < box.low.y) & !(maxs.z < box.low.z);
}

bool Contains(Vec3 min, Vec3 max, const btDbvtVolume& volume) {
    for (int axis = 0; axis < 3; ++axis) {
        if (volume.Mins()[axis] < min[axis] || volume.Maxs()[axis] > max[axis]) {
            return false;
        }
    }
    return true;
}

/// Every leaf of `tree`, in no useful order.
std::vector<ColliderTreeLeaf*> LeavesOf(const btDbvt& tree) {
    std::vector<ColliderTreeLeaf*> leaves;
    std::vector<const btDbvtNode*> pending;
    if (tree.m_root) {
        pending.push_back(tree.m_root);
    }
    while (!pending.empty()) {
        const btDbvtNode* node = pending.back();
        pending.pop_back();
        if (node->isleaf()) {
            leaves.push_back(static_cast<ColliderTreeLeaf*>(node->data));
        } else {
            pending.push_back(node->childs[0]);
            pending.push_back(node->childs[1]);
        }
    }
    return leaves;
}

} // namespace

ColliderTree::ColliderTree() : _tree(std::make_unique<btDbvt>()) {}

ColliderTree::~ColliderTree() {
    for (ColliderTreeLeaf* leaf : LeavesOf(*_tree)) {
        delete leaf;
    }
    for (ColliderTreeLeaf* leaf : _fixed) {
        delete leaf;
    }
}

ColliderTree::Entry ColliderTree::Insert(Collider& collider, const Bounds& bounds) {
    ++_insertsSinceBalancing;
    btDbvtVolume volume = ToVolume(bounds);
    // Keeps a ray that ends on the surface from being lost to rounding.
    volume.Expand({0.01f, 0.01f, 0.01f});
    auto* leaf = new ColliderTreeLeaf{.collider = &collider};
    leaf->node = _tree->insert(volume, leaf);
    return leaf;
}

void ColliderTree::Move(Entry entry, const Bounds& bounds) {
    btDbvtVolume volume = ToVolume(bounds);
    if (entry->node) {
        entry->hasMoved = true;
        _tree->update(entry->node, volume, slack);
        return;
    }
    if (Contains(entry->fixedMin, entry->fixedMax, volume)) {
        return;
    }
    // Filed as if it had been in the tree of moving colliders all along.
    _fixed[entry->fixedIndex] = nullptr;
    --_fixedLeft;
    entry->fixedIndex = -1;
    entry->hasMoved = true;
    volume.Expand({slack, slack, slack});
    entry->node = _tree->insert(volume, entry);
}

void ColliderTree::Remove(Entry entry) {
    _insertsSinceBalancing = std::max(_insertsSinceBalancing - 1, 0);
    if (entry->node) {
        _tree->remove(entry->node);
    } else {
        _fixed[entry->fixedIndex] = nullptr;
        --_fixedLeft;
    }
    delete entry;
}

void ColliderTree::Rebalance() {
    // A scene is filed street by street, and most of it never moves.
    for (ColliderTreeLeaf* leaf : LeavesOf(*_tree)) {
        if (!leaf->hasMoved) {
            leaf->fixedMin = FromBullet(leaf->node->volume.Mins());
            leaf->fixedMax = FromBullet(leaf->node->volume.Maxs());
            _tree->remove(std::exchange(leaf->node, nullptr));
            _fixed.push_back(leaf);
        }
    }
    PackFixedLeaves();
    if (_tree->m_root) {
        _tree->optimizeTopDown(4);
    }
    _insertsSinceBalancing = 0;
}

void ColliderTree::PackFixedLeaves() {
    std::erase(_fixed, nullptr);
    _fixedLeft = _fixed.size();
    std::vector<std::int32_t> order(_fixed.size());
    for (size_t index = 0; index < _fixed.size(); ++index) {
        _fixed[index]->fixedIndex = static_cast<std::int32_t>(index);
        order[index] = static_cast<std::int32_t>(index);
    }
    _packed.clear();
    _packed.reserve(_fixed.size() * 2);
    if (!order.empty()) {
        PackRange(order, 0, order.size());
    }
}

std::int32_t ColliderTree::PackRange(std::vector<std::int32_t>& order, size_t begin, size_t end) {
    const auto at = static_cast<std::int32_t>(_packed.size());
    Vec3 min = _fixed[order[begin]]->fixedMin;
    Vec3 max = _fixed[order[begin]]->fixedMax;
    for (size_t index = begin + 1; index < end; ++index) {
        min = glm::min(min, _fixed[order[index]]->fixedMin);
        max = glm::max(max, _fixed[order[index]]->fixedMax);
    }
    _packed.push_back({.min = min, .max = max, .next = at + 1, .leaf = -1});
    if (end - begin == 1) {
        _packed[at].leaf = order[begin];
        return at;
    }

    // Splits where the two halves' boxes, weighed by how many leaves each holds, are least.
    auto centre = [&](std::int32_t leaf) {
        return _fixed[leaf]->fixedMin + _fixed[leaf]->fixedMax;
    };
    auto area = [](Vec3 min, Vec3 max) {
        const Vec3 size = max - min;
        return size.x * size.y + size.y * size.z + size.z * size.x;
    };
    const auto first = order.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto last = order.begin() + static_cast<std::ptrdiff_t>(end);
    const size_t count = end - begin;
    std::vector<float> before(count);
    int bestAxis = 0;
    size_t bestSplit = count / 2;
    float bestCost = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        std::stable_sort(first, last, [&](std::int32_t one, std::int32_t other) {
            return centre(one)[axis] < centre(other)[axis];
        });
        Vec3 low = _fixed[*first]->fixedMin;
        Vec3 high = _fixed[*first]->fixedMax;
        for (size_t index = 1; index < count; ++index) {
            before[index] = area(low, high) * static_cast<float>(index);
            low = glm::min(low, _fixed[first[index]]->fixedMin);
            high = glm::max(high, _fixed[first[index]]->fixedMax);
        }
        low = _fixed[*(last - 1)]->fixedMin;
        high = _fixed[*(last - 1)]->fixedMax;
        for (size_t index = count - 1; index >= 1; --index) {
            const float cost = before[index] + area(low, high) * static_cast<float>(count - index);
            if (cost < bestCost) {
                bestCost = cost;
                bestAxis = axis;
                bestSplit = index;
            }
            low = glm::min(low, _fixed[first[index - 1]]->fixedMin);
            high = glm::max(high, _fixed[first[index - 1]]->fixedMax);
        }
    }
    std::stable_sort(first, last, [&](std::int32_t one, std::int32_t other) {
        return centre(one)[bestAxis] < centre(other)[bestAxis];
    });
    const size_t middle = begin + bestSplit;
    PackRange(order, begin, middle);
    PackRange(order, middle, end);
    _packed[at].next = static_cast<std::int32_t>(_packed.size());
    return at;
}

const std::vector<Collider*>& ColliderTree::Along(const Bounds& bounds, Vec3 offset) {
    if (_insertsSinceBalancing > 64 + (_tree->m_leaves + static_cast<int>(_fixedLeft)) / 4) {
        Rebalance();
    }

    _found.clear();
    if (offset == Vec3(0.0f)) {
        const StillBox box{bounds.min, bounds.max};
        Gather([&](Vec3 mins, Vec3 maxs) { return Overlaps(box, mins, maxs); });
    } else {
        const MovingBox box(bounds.min, bounds.max, offset);
        Gather([&](Vec3 mins, Vec3 maxs) { return Crosses(box, mins, maxs); });
    }
    return _found;
}

template <class Test>
void ColliderTree::Gather(const Test& touches) {
    if (_fixedLeft > 0) {
        // Held apart from the answer, which the compiler cannot tell they never share memory with.
        const PackedNode* const packed = _packed.data();
        ColliderTreeLeaf* const* const fixed = _fixed.data();
        const auto count = static_cast<std::int32_t>(_packed.size());
        for (std::int32_t index = 0; index < count;) {
            const PackedNode& node = packed[index];
            if (!touches(node.min, node.max)) {
                index = node.next;
                continue;
            }
            if (node.leaf >= 0 && fixed[node.leaf]) {
                _found.push_back(fixed[node.leaf]->collider);
            }
            ++index;
        }
    }

    if (_tree->m_root) {
        _pending.push_back(_tree->m_root);
    }
    while (!_pending.empty()) {
        const btDbvtNode& node = *_pending.back();
        _pending.pop_back();
        if (!touches(FromBullet(node.volume.Mins()), FromBullet(node.volume.Maxs()))) {
            continue;
        }
        if (node.isleaf()) {
            _found.push_back(static_cast<ColliderTreeLeaf*>(node.data)->collider);
        } else {
            _pending.push_back(node.childs[0]);
            _pending.push_back(node.childs[1]);
        }
    }
}

} // namespace korvath
