#include "engine/core/handle.h"

#include <deque>
#include <fmt/format.h>
#include <mutex>
#include <string_view>
#include <vector>

namespace korvath {
namespace {

/// An allocator, not game state: nothing observable depends on which slot an object gets.
struct SlotPool {
    std::mutex mutex;
    std::deque<std::uint32_t> slots;
    std::vector<std::uint32_t*> unused;
};

SlotPool& Pool() {
    // Never destroyed, because handles in static storage may be tested during exit.
    static auto* pool = new SlotPool;
    return *pool;
}

} // namespace

Tracked::Tracked() {
    SlotPool& pool = Pool();
    const std::scoped_lock lock(pool.mutex);
    if (pool.unused.empty()) {
        _slot = &pool.slots.emplace_back(0);
    } else {
        _slot = pool.unused.back();
        pool.unused.pop_back();
    }
    _generation = *_slot;
}

Tracked::~Tracked() {
    InvalidateHandles();
    SlotPool& pool = Pool();
    const std::scoped_lock lock(pool.mutex);
    pool.unused.push_back(_slot);
}

void Tracked::InvalidateHandles() {
    *_slot = _generation + 1;
}

void detail::ThrowDeadHandle(const char* function, bool wasSet) {
    // The signature ends in "[T = Name]", which names the type even when it is incomplete.
    std::string_view type = function;
    if (const auto start = type.rfind("[T = "); start != std::string_view::npos) {
        type = type.substr(start + 5, type.size() - start - 6);
    }
    throw DeadHandleError(fmt::format("Used {} {}", wasSet ? "a destroyed" : "a missing", type));
}

} // namespace korvath
