#pragma once

#include "presentation/animator/abstract_unit_animator.h"

namespace korvath {

struct ClipEvent;

/// The animator of every skin. A clip's events call its described methods by name.
class UnitAnimator final : public AbstractUnitAnimator {
public:
    void Check4Hit();
    void Check4HitStart();
    void Check4HitEnd();
    /// Plays the sound with that key from the figure's middle.
    void PlaySFX(std::string_view sfxName) const;

private:
    void OnCreate() override;
    void CallEntryPoint(const ClipEvent& event);
};

} // namespace korvath
