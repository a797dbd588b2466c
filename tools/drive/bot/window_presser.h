#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <map>
#include <string>
#include <vector>

namespace korvath {

class Hands;
class SceneObject;

struct ReachableButton {
    Handle<SceneObject> object;
    Vec2 position;
};

/// The buttons that a tap would reach now, in hierarchy order.
std::vector<ReachableButton> ReachableButtons();

/// Gets through whatever windows are open, spending what it can on the way. It goes by the names of
/// the buttons, and tries each only so often, so that it also finds its way out of a new window.
class WindowPresser {
public:
    /// One that is not spending passes by the buttons that buy.
    explicit WindowPresser(Hands& hands, bool isSpending = true)
        : _hands(hands), _isSpending(isSpending) {}

    /// Call it in every frame in which a window may be open.
    void Play();
    /// The windows are gone: the next ones are tried afresh.
    void Reset() { _taps.clear(); }

private:
    Hands& _hands;
    bool _isSpending;
    std::map<std::string, int> _taps;
    int _framesUntilTap = 0;
};

} // namespace korvath
