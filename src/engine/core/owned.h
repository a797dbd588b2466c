#pragma once

#include "engine/core/handle.h"

#include <memory>

namespace korvath {

struct RetireAtEndOfFrame {
    RetireAtEndOfFrame() = default;
    template <class T>
    RetireAtEndOfFrame(std::default_delete<T>) {}

    void operator()(const Tracked* object) const;
};

/// Sole ownership of a Tracked object that may be dropped while one of its own methods is running:
/// it is freed at the end of the frame, so its destructor must not rely on its former owner.
/// A std::unique_ptr converts to it.
template <class T>
using Owned = std::unique_ptr<T, RetireAtEndOfFrame>;

} // namespace korvath
