#include "engine/physics/collider_tree.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <numeric>
#include <span>

namespace korvath {
namespace {

/// How far a moving collider may stray before it is filed again.
constexpr float slack = 0.3f;

/// A set of layers in half the bits, where each bit stands for two layers. Two sets that share no
/// folded bit share no layer.
std::uint32_t Fold(LayerMask layers) {
    return static_cast<std::uint32_t>(layers.bits) | static_cast<std::uint32_t>(layers.bits >> 32);
}

std::uint32_t FoldedLayerOf(const Collider& collider) {
    return Fold(collider.Object().GetLayer());
}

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

// Four floats, or four flags of all bits set or clear, handled at once. The compiler turns their
// arithmetic into the processor's vector instructions, whichever processor it is.
using Floats = float __attribute__((vector_size(16)));
using Flags = std::int32_t __attribute__((vector_size(16)));

[[gnu::always_inline]] inline Floats Load(const std::array<float, 4>& values) {
    Floats loaded;
    std::memcpy(&loaded, values.data(), sizeof(loaded));
    return loaded;
}

[[gnu::always_inline]] inline Floats Splat(float value) {
    return Floats{value, value, value, value};
}

/// `a` where the flag is set, else `b`.
[[gnu::always_inline]] inline Floats Select(Flags flags, Floats a, Floats b) {
    return reinterpret_cast<Floats>((reinterpret_cast<Flags>(a) & flags) |
                                    (reinterpret_cast<Flags>(b) & ~flags));
}

/// One bit for each set flag, the first lane lowest.
[[gnu::always_inline]] inline unsigned Bits(Flags flags) {
#if defined(__SSE__)
    return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(flags)));
#else
    return static_cast<unsigned>((flags[0] & 1) | (flags[1] & 2) | (flags[2] & 4) | (flags[3] & 8));
#endif
}

/// Which of a node's boxes the moving box touches on its way, a bit for each, as Crosses() answers
/// for each one: the same steps, four boxes at a time.
template <class Node>
[[gnu::always_inline]] inline unsigned LanesCrossed(const MovingBox& box, const Node& node) {
    const Floats mins[3] = {Load(node.minX), Load(node.minY), Load(node.minZ)};
    const Floats maxs[3] = {Load(node.maxX), Load(node.maxY), Load(node.maxZ)};
    Floats before[3];
    Floats after[3];
    Flags missed{};
    for (int axis = 0; axis < 3; ++axis) {
        before[axis] = mins[axis] - Splat(box.high[axis]);
        after[axis] = maxs[axis] - Splat(box.low[axis]);
        missed |= (before[axis] > Splat(box.ahead[axis])) | (after[axis] < Splat(box.behind[axis]));
    }
    if (!box.isStill) {
        Floats entry = Splat(0.0f);
        Floats exit = Splat(1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            if (box.isMoving[axis]) {
                const Floats first = before[axis] / Splat(box.offset[axis]);
                const Floats second = after[axis] / Splat(box.offset[axis]);
                // As std::min() and std::max() choose, so that every answer is the same.
                const Floats low = Select(second < first, second, first);
                const Floats high = Select(first < second, second, first);
                entry = Select(entry < low, low, entry);
                exit = Select(high < exit, high, exit);
            }
        }
        missed |= ~(entry <= exit);
    }
    return Bits(~missed);
}

/// The same for a box that stays where it is, as Overlaps() answers.
template <class Node>
[[gnu::always_inline]] inline unsigned LanesOverlapped(const StillBox& box, const Node& node) {
    const Flags beyond =
        (Load(node.minX) > Splat(box.high.x)) | (Load(node.minY) > Splat(box.high.y)) |
        (Load(node.minZ) > Splat(box.high.z)) | (Load(node.maxX) < Splat(box.low.x)) |
        (Load(node.maxY) < Splat(box.low.y)) | (Load(node.maxZ) < Splat(box.low.z));
    return Bits(~beyond);
}

/// Which of a node's boxes hold anything on the folded layers.
template <class Node>
[[gnu::always_inline]] inline unsigned LanesOn(const Node& node, std::uint32_t layers) {
    Flags held;
    std::memcpy(&held, node.layers.data(), sizeof(held));
    const auto wanted = static_cast<std::int32_t>(layers);
    return Bits((held & Flags{wanted, wanted, wanted, wanted}) != 0);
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
    if (Contains(entry->fixedMin, entry->fixedMax, volume) &&
        FoldedLayerOf(*entry->collider) == entry->fixedLayers) {
        return;
    }
    // Filed as if it had been in the tree of moving colliders all along.
    _fixed[entry->fixedIndex] = nullptr;
    _fixedColliders[entry->fixedIndex] = nullptr;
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
        _fixedColliders[entry->fixedIndex] = nullptr;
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
            leaf->fixedLayers = FoldedLayerOf(*leaf->collider);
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
    _fixedColliders.resize(_fixed.size());
    for (size_t index = 0; index < _fixed.size(); ++index) {
        _fixed[index]->fixedIndex = static_cast<std::int32_t>(index);
        _fixedColliders[index] = _fixed[index]->collider;
    }
    _packed.clear();
    _fixedLayers = 0;
    if (_fixed.empty()) {
        return;
    }
    // The leaves in order along each axis, sorted once; each split keeps both halves in order.
    SplitWork work;
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<std::int32_t>& order = work.orders[axis];
        order.resize(_fixed.size());
        std::iota(order.begin(), order.end(), 0);
        std::ranges::stable_sort(order, {}, [&](std::int32_t leaf) {
            return _fixed[leaf]->fixedMin[axis] + _fixed[leaf]->fixedMax[axis];
        });
    }
    work.costs.resize(_fixed.size());
    work.isLower.resize(_fixed.size());
    work.spare.resize(_fixed.size());
    _splits.clear();
    _splits.reserve(_fixed.size() * 2);
    const std::int32_t top = SplitRange(work, 0, _fixed.size());
    _fixedLayers = _splits[top].layers;
    _packed.reserve(_fixed.size() / 2 + 1);
    if (_splits[top].leaf >= 0) {
        // A lone leaf still needs a node to stand in.
        PackedNode& node = _packed.emplace_back();
        const Split& only = _splits[top];
        node.minX = {only.min.x};
        node.minY = {only.min.y};
        node.minZ = {only.min.z};
        node.maxX = {only.max.x};
        node.maxY = {only.max.y};
        node.maxZ = {only.max.z};
        node.child = {~only.leaf};
        node.layers = {only.layers};
        node.count = 1;
    } else {
        Pack(top);
    }
    _splits = {};
}

std::int32_t ColliderTree::Pack(std::int32_t split) {
    // The node takes the place of a split and of those just below it: up to four boxes.
    const auto at = static_cast<std::int32_t>(_packed.size());
    _packed.emplace_back();
    std::int32_t below[4];
    int count = 0;
    for (const std::int32_t half : _splits[split].halves) {
        if (_splits[half].leaf >= 0) {
            below[count++] = half;
        } else {
            below[count++] = _splits[half].halves[0];
            below[count++] = _splits[half].halves[1];
        }
    }
    for (int lane = 0; lane < count; ++lane) {
        const Split& part = _splits[below[lane]];
        const std::int32_t child = part.leaf >= 0 ? ~part.leaf : Pack(below[lane]);
        PackedNode& node = _packed[at];
        node.minX[lane] = part.min.x;
        node.minY[lane] = part.min.y;
        node.minZ[lane] = part.min.z;
        node.maxX[lane] = part.max.x;
        node.maxY[lane] = part.max.y;
        node.maxZ[lane] = part.max.z;
        node.child[lane] = child;
        node.layers[lane] = part.layers;
    }
    _packed[at].count = count;
    return at;
}

std::int32_t ColliderTree::SplitRange(SplitWork& work, size_t begin, size_t end) {
    const auto at = static_cast<std::int32_t>(_splits.size());
    const std::span<std::int32_t> first(work.orders[0].data() + begin, end - begin);
    Vec3 min = _fixed[first[0]]->fixedMin;
    Vec3 max = _fixed[first[0]]->fixedMax;
    for (const std::int32_t leaf : first) {
        min = glm::min(min, _fixed[leaf]->fixedMin);
        max = glm::max(max, _fixed[leaf]->fixedMax);
    }
    _splits.push_back({.min = min, .max = max, .halves = {-1, -1}, .leaf = -1, .layers = 0});
    if (first.size() == 1) {
        _splits[at].leaf = first[0];
        _splits[at].layers = _fixed[first[0]]->fixedLayers;
        return at;
    }

    // Splits where the two halves' boxes, weighed by how many leaves each holds, are least.
    const auto area = [](Vec3 min, Vec3 max) {
        const Vec3 size = max - min;
        return size.x * size.y + size.y * size.z + size.z * size.x;
    };
    const size_t count = end - begin;
    int bestAxis = 0;
    size_t bestSplit = count / 2;
    float bestCost = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const std::int32_t* const sorted = work.orders[axis].data() + begin;
        std::vector<float>& before = work.costs;
        Vec3 low = _fixed[sorted[0]]->fixedMin;
        Vec3 high = _fixed[sorted[0]]->fixedMax;
        for (size_t index = 1; index < count; ++index) {
            before[index] = area(low, high) * static_cast<float>(index);
            low = glm::min(low, _fixed[sorted[index]]->fixedMin);
            high = glm::max(high, _fixed[sorted[index]]->fixedMax);
        }
        low = _fixed[sorted[count - 1]]->fixedMin;
        high = _fixed[sorted[count - 1]]->fixedMax;
        for (size_t index = count - 1; index >= 1; --index) {
            const float cost = before[index] + area(low, high) * static_cast<float>(count - index);
            if (cost < bestCost) {
                bestCost = cost;
                bestAxis = axis;
                bestSplit = index;
            }
            low = glm::min(low, _fixed[sorted[index - 1]]->fixedMin);
            high = glm::max(high, _fixed[sorted[index - 1]]->fixedMax);
        }
    }

    // The other two orders are parted the same way, each half keeping its order.
    const size_t middle = begin + bestSplit;
    for (size_t index = begin; index < end; ++index) {
        work.isLower[work.orders[bestAxis][index]] = index < middle;
    }
    for (int axis = 0; axis < 3; ++axis) {
        if (axis == bestAxis) {
            continue;
        }
        std::int32_t* const sorted = work.orders[axis].data();
        size_t lower = begin;
        size_t upper = 0;
        for (size_t index = begin; index < end; ++index) {
            if (work.isLower[sorted[index]]) {
                sorted[lower++] = sorted[index];
            } else {
                work.spare[upper++] = sorted[index];
            }
        }
        std::copy_n(work.spare.begin(), upper, sorted + lower);
    }
    const std::int32_t lowerHalf = SplitRange(work, begin, middle);
    const std::int32_t upperHalf = SplitRange(work, middle, end);
    _splits[at].halves[0] = lowerHalf;
    _splits[at].halves[1] = upperHalf;
    _splits[at].layers = _splits[lowerHalf].layers | _splits[upperHalf].layers;
    return at;
}

const std::vector<Collider*>& ColliderTree::Along(const Bounds& bounds, Vec3 offset,
                                                  LayerMask layers) {
    if (_insertsSinceBalancing > 64 + (_tree->m_leaves + static_cast<int>(_fixedLeft)) / 4) {
        Rebalance();
    }

    _found.clear();
    // Whole parts of the tree can be passed over only when some fixed collider is on a layer that
    // is not asked for, which is worth the test.
    const std::uint32_t wanted = Fold(layers);
    const bool mayPassOver = (_fixedLayers & ~wanted) != 0;
    if (offset == Vec3(0.0f)) {
        const StillBox box{bounds.min, bounds.max};
        const auto touches = [&](Vec3 mins, Vec3 maxs) { return Overlaps(box, mins, maxs); };
        if (mayPassOver) {
            Gather(touches, [&](const PackedNode& node) {
                return LanesOverlapped(box, node) & LanesOn(node, wanted);
            });
        } else {
            Gather(touches, [&](const PackedNode& node) { return LanesOverlapped(box, node); });
        }
    } else {
        const MovingBox box(bounds.min, bounds.max, offset);
        const auto touches = [&](Vec3 mins, Vec3 maxs) { return Crosses(box, mins, maxs); };
        if (mayPassOver) {
            Gather(touches, [&](const PackedNode& node) {
                return LanesCrossed(box, node) & LanesOn(node, wanted);
            });
        } else {
            Gather(touches, [&](const PackedNode& node) { return LanesCrossed(box, node); });
        }
    }
    return _found;
}

template <class Test, class LaneTest>
void ColliderTree::Gather(const Test& touches, const LaneTest& lanesTouched) {
    if (_fixedLeft > 0) {
        // Held apart from the answer, which the compiler cannot tell they never share memory with.
        const PackedNode* const packed = _packed.data();
        Collider* const* const fixed = _fixedColliders.data();
        _packedPending.push_back(0);
        while (!_packedPending.empty()) {
            const PackedNode& node = packed[_packedPending.back()];
            _packedPending.pop_back();
            unsigned lanes = lanesTouched(node) & ((1u << node.count) - 1u);
            while (lanes != 0) {
                const std::int32_t child = node.child[std::countr_zero(lanes)];
                lanes &= lanes - 1u;
                if (child >= 0) {
                    _packedPending.push_back(child);
                } else if (Collider* const collider = fixed[~child]) {
                    _found.push_back(collider);
                }
            }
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
