#include "engine/physics/collider_tree.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <span>

namespace korvath {
namespace {

/// How far a moving collider may stray before it is filed again.
constexpr float slack = 0.3f;
/// How far round a question a neighbourhood reaches when it is filled.
constexpr float neighbourhoodReach = 1.0f;

std::uint64_t NextFixedVersion() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

/// A set of layers in half the bits, where each bit stands for two layers. Two sets that share no
/// folded bit share no layer.
std::uint32_t Fold(LayerMask layers) {
    return static_cast<std::uint32_t>(layers.bits) | static_cast<std::uint32_t>(layers.bits >> 32);
}

std::uint32_t FoldedLayerOf(const Collider& collider) {
    return Fold(collider.Object().GetLayer());
}

/// The box of a leaf, grown by `margin` on every side.
void FileWith(ColliderTreeLeaf& leaf, const Bounds& bounds, float margin) {
    leaf.min = bounds.min - margin;
    leaf.max = bounds.max + margin;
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

/// A box that stays where it is, which is tested in fewer steps: most questions are about boxes
/// that do not move.
struct StillBox {
    Vec3 low;
    Vec3 high;
};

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

/// Which of a node's boxes the moving box touches on its way, a bit for each. Most boxes lie off to
/// one side, which the first steps find without dividing; the rest are met where the moving box
/// enters every slab between two faces before it leaves any.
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

/// The same for a box that stays where it is. Written as "not beyond", so that a box with a NaN in
/// it is taken, as the moving test takes it.
template <class Node>
[[gnu::always_inline]] inline unsigned LanesOverlapped(const StillBox& box, const Node& node) {
    const Flags beyond =
        (Load(node.minX) > Splat(box.high.x)) | (Load(node.minY) > Splat(box.high.y)) |
        (Load(node.minZ) > Splat(box.high.z)) | (Load(node.maxX) < Splat(box.low.x)) |
        (Load(node.maxY) < Splat(box.low.y)) | (Load(node.maxZ) < Splat(box.low.z));
    return Bits(~beyond);
}

/// Calls `gather` with the lane test for `bounds`: the overlap test when it stays put, the sweep
/// test when it moves by `offset`.
template <class Gather>
[[gnu::always_inline]] inline void WithLaneTest(const Bounds& bounds, Vec3 offset,
                                                const Gather& gather) {
    if (offset == Vec3(0.0f)) {
        const StillBox box{bounds.min, bounds.max};
        gather([&](const auto& node) { return LanesOverlapped(box, node); });
    } else {
        const MovingBox box(bounds.min, bounds.max, offset);
        gather([&](const auto& node) { return LanesCrossed(box, node); });
    }
}

/// Which of a node's boxes hold anything on the folded layers.
template <class Node>
[[gnu::always_inline]] inline unsigned LanesOn(const Node& node, std::uint32_t layers) {
    Flags held;
    std::memcpy(&held, node.layers.data(), sizeof(held));
    const auto wanted = static_cast<std::int32_t>(layers);
    return Bits((held & Flags{wanted, wanted, wanted, wanted}) != 0);
}

/// Whether the leaf's box holds `bounds`. A box with a NaN in it holds nothing.
bool Holds(const ColliderTreeLeaf& leaf, const Bounds& bounds) {
    for (int axis = 0; axis < 3; ++axis) {
        if (!(leaf.min[axis] <= bounds.min[axis] && leaf.max[axis] >= bounds.max[axis])) {
            return false;
        }
    }
    return true;
}

/// Whether `bounds` sticks out of the leaf's box anywhere. Bounds with a NaN in them do not.
bool SticksOut(const Bounds& bounds, const ColliderTreeLeaf& leaf) {
    for (int axis = 0; axis < 3; ++axis) {
        if (bounds.min[axis] < leaf.min[axis] || bounds.max[axis] > leaf.max[axis]) {
            return true;
        }
    }
    return false;
}

/// Whether the box from `min` to `max` lies inside the neighbourhood's inner box. False for a box
/// with a NaN in it.
bool LiesWithin(Vec3 min, Vec3 max, const ColliderTreeNeighbourhood::Inner& inner) {
    return glm::all(glm::lessThanEqual(inner.min, min)) &&
           glm::all(glm::lessThanEqual(max, inner.max));
}

} // namespace

ColliderTree::ColliderTree() : _fixedVersion(NextFixedVersion()) {}

void ColliderTree::NoteFixedChange() {
    _fixedVersion = NextFixedVersion();
}

ColliderTree::~ColliderTree() {
    for (ColliderTreeLeaf* leaf : _moving) {
        delete leaf;
    }
    for (ColliderTreeLeaf* leaf : _fixed) {
        delete leaf;
    }
}

ColliderTree::Entry ColliderTree::Insert(Collider& collider, const Bounds& bounds) {
    ++_insertsSinceBalancing;
    auto* leaf = new ColliderTreeLeaf{.collider = &collider};
    // Keeps a ray that ends on the surface from being lost to rounding.
    FileWith(*leaf, bounds, 0.01f);
    AddMoving(*leaf);
    return leaf;
}

void ColliderTree::Move(Entry entry, const Bounds& bounds) {
    if (entry->movingIndex >= 0) {
        entry->hasMoved = true;
        if (!Holds(*entry, bounds)) {
            FileWith(*entry, bounds, slack);
            PlaceMoving(*entry);
        }
        return;
    }
    if (!SticksOut(bounds, *entry) && FoldedLayerOf(*entry->collider) == entry->fixedLayers) {
        return;
    }
    // Filed as if it had been among the moving colliders all along.
    NoteFixedChange();
    _fixed[entry->fixedIndex] = nullptr;
    _fixedColliders[entry->fixedIndex] = nullptr;
    --_fixedLeft;
    entry->fixedIndex = -1;
    entry->hasMoved = true;
    FileWith(*entry, bounds, slack);
    AddMoving(*entry);
}

void ColliderTree::Remove(Entry entry) {
    _insertsSinceBalancing = std::max(_insertsSinceBalancing - 1, 0);
    if (entry->movingIndex >= 0) {
        RemoveMoving(*entry);
    } else {
        NoteFixedChange();
        _fixed[entry->fixedIndex] = nullptr;
        _fixedColliders[entry->fixedIndex] = nullptr;
        --_fixedLeft;
    }
    delete entry;
}

void ColliderTree::AddMoving(ColliderTreeLeaf& leaf) {
    leaf.movingIndex = static_cast<std::int32_t>(_moving.size());
    _moving.push_back(&leaf);
    if (_movingBoxes.size() * 4 < _moving.size()) {
        _movingBoxes.emplace_back();
    }
    PlaceMoving(leaf);
}

void ColliderTree::RemoveMoving(ColliderTreeLeaf& leaf) {
    ColliderTreeLeaf* const last = _moving.back();
    _moving[leaf.movingIndex] = last;
    last->movingIndex = leaf.movingIndex;
    PlaceMoving(*last);
    _moving.pop_back();
    leaf.movingIndex = -1;
    if (_movingBoxes.size() * 4 >= _moving.size() + 4) {
        _movingBoxes.pop_back();
    }
}

void ColliderTree::PlaceMoving(const ColliderTreeLeaf& leaf) {
    PackedNode& node = _movingBoxes[static_cast<size_t>(leaf.movingIndex) / 4];
    node.SetBox(static_cast<size_t>(leaf.movingIndex) % 4, leaf.min, leaf.max);
}

void ColliderTree::RebalanceIfDue() {
    if (_insertsSinceBalancing > 64 + static_cast<int>(_moving.size() + _fixedLeft) / 4) {
        Rebalance();
    }
}

void ColliderTree::Rebalance() {
    // A scene is filed street by street, and most of it never moves.
    std::vector<ColliderTreeLeaf*> stillMoving;
    for (ColliderTreeLeaf* leaf : _moving) {
        leaf->movingIndex = -1;
        if (leaf->hasMoved) {
            stillMoving.push_back(leaf);
        } else {
            leaf->fixedLayers = FoldedLayerOf(*leaf->collider);
            _fixed.push_back(leaf);
        }
    }
    _moving.clear();
    _movingBoxes.clear();
    for (ColliderTreeLeaf* leaf : stillMoving) {
        AddMoving(*leaf);
    }
    PackFixedLeaves();
    _insertsSinceBalancing = 0;
}

void ColliderTree::PackFixedLeaves() {
    NoteFixedChange();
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
            return _fixed[leaf]->min[axis] + _fixed[leaf]->max[axis];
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
        node.SetBox(static_cast<size_t>(lane), part.min, part.max);
        node.child[lane] = child;
        node.layers[lane] = part.layers;
    }
    _packed[at].count = count;
    return at;
}

std::int32_t ColliderTree::SplitRange(SplitWork& work, size_t begin, size_t end) {
    const auto at = static_cast<std::int32_t>(_splits.size());
    const std::span<std::int32_t> first(work.orders[0].data() + begin, end - begin);
    Vec3 min = _fixed[first[0]]->min;
    Vec3 max = _fixed[first[0]]->max;
    for (const std::int32_t leaf : first) {
        min = glm::min(min, _fixed[leaf]->min);
        max = glm::max(max, _fixed[leaf]->max);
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
        Vec3 low = _fixed[sorted[0]]->min;
        Vec3 high = _fixed[sorted[0]]->max;
        for (size_t index = 1; index < count; ++index) {
            before[index] = area(low, high) * static_cast<float>(index);
            low = glm::min(low, _fixed[sorted[index]]->min);
            high = glm::max(high, _fixed[sorted[index]]->max);
        }
        low = _fixed[sorted[count - 1]]->min;
        high = _fixed[sorted[count - 1]]->max;
        for (size_t index = count - 1; index >= 1; --index) {
            const float cost = before[index] + area(low, high) * static_cast<float>(count - index);
            if (cost < bestCost) {
                bestCost = cost;
                bestAxis = axis;
                bestSplit = index;
            }
            low = glm::min(low, _fixed[sorted[index - 1]]->min);
            high = glm::max(high, _fixed[sorted[index - 1]]->max);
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
    RebalanceIfDue();

    _found.clear();
    // Whole parts of the tree can be passed over only when some fixed collider is on a layer that
    // is not asked for, which is worth the test.
    const std::uint32_t wanted = Fold(layers);
    const bool mayPassOver = (_fixedLayers & ~wanted) != 0;
    const auto gatherTouched = [&](const auto& touches) {
        if (mayPassOver) {
            Gather([&](const PackedNode& node) { return touches(node) & LanesOn(node, wanted); },
                   touches);
        } else {
            Gather(touches, touches);
        }
    };
    WithLaneTest(bounds, offset, gatherTouched);
    return _found;
}

template <class FixedTest, class MovingTest>
void ColliderTree::Gather(const FixedTest& fixedLanesTouched, const MovingTest& lanesTouched) {
    WalkFixed(fixedLanesTouched,
              [&](const PackedNode&, unsigned, Collider* collider) { _found.push_back(collider); });
    GatherMoving(lanesTouched);
}

template <class FixedTest, class Take>
void ColliderTree::WalkFixed(const FixedTest& fixedLanesTouched, const Take& take) {
    if (_fixedLeft == 0) {
        return;
    }
    // Held apart from the answer, which the compiler cannot tell they never share memory with.
    const PackedNode* const packed = _packed.data();
    Collider* const* const fixed = _fixedColliders.data();
    _packedPending.push_back(0);
    while (!_packedPending.empty()) {
        const PackedNode& node = packed[_packedPending.back()];
        _packedPending.pop_back();
        unsigned lanes = fixedLanesTouched(node) & ((1u << node.count) - 1u);
        while (lanes != 0) {
            const auto lane = static_cast<unsigned>(std::countr_zero(lanes));
            const std::int32_t child = node.child[lane];
            lanes &= lanes - 1u;
            if (child >= 0) {
                _packedPending.push_back(child);
            } else if (Collider* const collider = fixed[~child]) {
                take(node, lane, collider);
            }
        }
    }
}

template <class MovingTest>
void ColliderTree::GatherMoving(const MovingTest& lanesTouched) {
    const size_t moving = _moving.size();
    for (size_t group = 0; group < _movingBoxes.size(); ++group) {
        const size_t first = group * 4;
        unsigned lanes = lanesTouched(_movingBoxes[group]);
        if (moving - first < 4) {
            lanes &= (1u << (moving - first)) - 1u;
        }
        while (lanes != 0) {
            _found.push_back(
                _moving[first + static_cast<size_t>(std::countr_zero(lanes))]->collider);
            lanes &= lanes - 1u;
        }
    }
}

void ColliderTree::Fill(ColliderTreeNeighbourhood& near, Vec3 min, Vec3 max, LayerMask layers) {
    // Questions are answered from it only well inside it, clear of the rounding of the tests
    // that a moving box makes, which grows with the distance from the origin.
    const Vec3 room = 0.01f + 1e-6f * glm::max(glm::abs(min), glm::abs(max));
    near._inner = {min + room, max - room};
    near._version = _fixedVersion;
    near._layers = layers;
    near._boxes.clear();
    near._colliders.clear();
    const StillBox box{min, max};
    const std::uint32_t wanted = Fold(layers);
    const bool mayPassOver = (_fixedLayers & ~wanted) != 0;
    WalkFixed(
        [&](const PackedNode& node) {
            const unsigned touched = LanesOverlapped(box, node);
            return mayPassOver ? touched & LanesOn(node, wanted) : touched;
        },
        [&](const PackedNode& node, unsigned lane, Collider* collider) {
            const size_t place = near._colliders.size();
            if (place % 4 == 0) {
                near._boxes.emplace_back().count = 0;
            }
            PackedNode& boxes = near._boxes.back();
            boxes.minX[place % 4] = node.minX[lane];
            boxes.minY[place % 4] = node.minY[lane];
            boxes.minZ[place % 4] = node.minZ[lane];
            boxes.maxX[place % 4] = node.maxX[lane];
            boxes.maxY[place % 4] = node.maxY[lane];
            boxes.maxZ[place % 4] = node.maxZ[lane];
            boxes.child[place % 4] = static_cast<std::int32_t>(place);
            boxes.layers[place % 4] = node.layers[lane];
            ++boxes.count;
            near._colliders.push_back(collider);
        });
}

bool ColliderTree::Covers(const ColliderTreeNeighbourhood& near, const Bounds& bounds, Vec3 offset,
                          LayerMask layers) const {
    return near._version == _fixedVersion && near._layers == layers &&
           LiesWithin(glm::min(bounds.min, bounds.min + offset),
                      glm::max(bounds.max, bounds.max + offset), near._inner);
}

const std::vector<Collider*>& ColliderTree::AlongFrom(Entry asker, const Bounds& bounds,
                                                      Vec3 offset, LayerMask layers) {
    RebalanceIfDue();
    if (asker == nullptr || asker->movingIndex < 0 || !asker->hasMoved) {
        return Along(bounds, offset, layers);
    }
    if (!asker->near) {
        asker->near = std::make_unique<ColliderTreeNeighbourhood>();
    }
    return Along(bounds, offset, layers, *asker->near);
}

const std::vector<Collider*>& ColliderTree::Along(const Bounds& bounds, Vec3 offset,
                                                  LayerMask layers,
                                                  ColliderTreeNeighbourhood& near) {
    RebalanceIfDue();
    const Vec3 min = glm::min(bounds.min, bounds.min + offset);
    const Vec3 max = glm::max(bounds.max, bounds.max + offset);
    if (near._version != _fixedVersion || near._layers != layers ||
        !LiesWithin(min, max, near._inner)) {
        // A box with a NaN or an infinity in it is asked about the tree itself.
        if (!std::isfinite(min.x + min.y + min.z + max.x + max.y + max.z) ||
            !glm::all(glm::lessThanEqual(min, max))) {
            return Along(bounds, offset, layers);
        }
        Fill(near, min - neighbourhoodReach, max + neighbourhoodReach, layers);
    }

    _found.clear();
    // Every box kept in the neighbourhood is on a wanted layer, and lies where the tree's walk
    // would have reached it, in the order that the walk would have found it.
    const auto gatherTouched = [&](const auto& touches) {
        Collider* const* const colliders = near._colliders.data();
        for (const PackedNode& node : near._boxes) {
            unsigned lanes = touches(node) & ((1u << node.count) - 1u);
            while (lanes != 0) {
                _found.push_back(colliders[node.child[std::countr_zero(lanes)]]);
                lanes &= lanes - 1u;
            }
        }
        GatherMoving(touches);
    };
    WithLaneTest(bounds, offset, gatherTouched);
    return _found;
}

} // namespace korvath
