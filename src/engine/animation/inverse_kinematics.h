#pragma once

#include "engine/animation/humanoid.h"

namespace korvath {

class Skeleton;

/// Turns the bones of a posed humanoid towards its targets. A limb whose target is out of reach
/// points at it, straight; one that lacks a bone is left alone.
void ApplyInverseKinematics(const Skeleton& skeleton, const IkTargets& targets);
/// Whether ApplyInverseKinematics would leave every bone as the clips put it.
bool IsIdle(const IkTargets& targets);

} // namespace korvath
