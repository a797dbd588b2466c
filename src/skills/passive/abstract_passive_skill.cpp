/*
 * Runs the life of a passive effect: activating applies or refreshes it and restarts its clock,
 * and ticking ends it when its time is up.
 */
#include "skills/passive/abstract_passive_skill.h"

namespace korvath {

std::optional<float> PassiveSkillBase::TimeLeft() const {
    return _duration < 0.0f ? std::nullopt : std::optional(std::max(_duration - _lifeTime, 0.0f));
}

void PassiveSkillBase::Activate() {
    if (!_isEnable) {
        return;
    }
    _lifeTime = 0.0f;
    if (std::exchange(_isActive, true)) {
        RefreshOnUnit();
    } else {
        EnableOnUnit();
    }
}

void PassiveSkillBase::Deactivate() {
    if (std::exchange(_isActive, false)) {
        _subscriptions.Clear();
        DisableOnUnit();
    }
}

void PassiveSkillBase::Tick(float step) {
    if (_isEnable) {
        _lifeTime += step;
        // A negative duration gives nullopt, which never equals 0, so such a skill does not run
        // out.
        if (TimeLeft() == 0.0f) {
            Deactivate();
        }
    }
}

} // namespace korvath
