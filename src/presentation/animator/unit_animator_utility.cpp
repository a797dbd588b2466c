/*
 * Swaps an Animator's controller while keeping values set on it, and maps IK goals to bones. The
 * save functions copy state out of the animator into vectors, and the matching restore functions
 * write it back. The swap puts SetController between the two halves for parameters and layer
 * weights. Playing states have their own pair, which the swap does not call.
 */
#include "presentation/animator/unit_animator_utility.h"

#include "engine/animation/animator.h"

namespace korvath::UnitAnimatorUtility {

HumanoidBone GetBone(IkGoal goal) {
    switch (goal) {
    case IkGoal::LeftFoot:
        return HumanoidBone::LeftFoot;
    case IkGoal::RightFoot:
        return HumanoidBone::RightFoot;
    case IkGoal::LeftHand:
        return HumanoidBone::LeftHand;
    case IkGoal::RightHand:
        return HumanoidBone::RightHand;
    }
    // Reached only by a value outside the four goals.
    return HumanoidBone::Chest;
}

void SwitchAnimatorController(Animator& animator,
                              std::shared_ptr<const AnimatorController> controller) {
    // Both snapshots must come before SetController, because they read the parameters and layers
    // through the animator itself.
    const std::vector<AnimParam> parameters = SaveAnimationStates(animator);
    const std::vector<float> weights = SaveLayerWeights(animator);
    animator.SetController(std::move(controller));
    RestoreLayerWeights(animator, weights);
    RestoreAnimationState(parameters, animator);
    // A step of zero seconds evaluates the restored values now without moving the animation
    // forward.
    animator.Update(0.0f);
}

std::vector<AnimParam> SaveAnimationStates(const Animator& animator) {
    std::vector<AnimParam> parameters;
    for (const ParameterInfo& parameter : animator.Parameters()) {
        parameters.push_back({parameter.kind, parameter.name, animator.GetFloat(parameter.name)});
    }
    return parameters;
}

void RestoreAnimationState(const std::vector<AnimParam>& parameters, Animator& animator) {
    for (const AnimParam& parameter : parameters) {
        // Triggers are saved with the rest but skipped here, so one that was pending does not fire
        // on the new controller.
        if (parameter.type != ParameterKind::Trigger) {
            animator.SetFloat(parameter.paramName, parameter.data);
        }
    }
}

std::vector<float> SaveLayerWeights(const Animator& animator) {
    std::vector<float> weights;
    for (int layer = 0; layer < animator.LayerCount(); ++layer) {
        weights.push_back(animator.LayerWeight(layer));
    }
    return weights;
}

void RestoreLayerWeights(Animator& animator, const std::vector<float>& weights) {
    // Stops at the shorter of the two: three saved weights on an animator with two layers restore
    // two. std::cmp_less compares the signed index with the unsigned size without a sign
    // conversion.
    for (int layer = 0; layer < animator.LayerCount() && std::cmp_less(layer, weights.size());
         ++layer) {
        animator.SetLayerWeight(layer, weights[layer]);
    }
}

std::vector<AnimatorStateInfo> SaveLayerStateInfo(const Animator& animator) {
    std::vector<AnimatorStateInfo> states;
    for (int layer = 0; layer < animator.LayerCount(); ++layer) {
        states.push_back(animator.CurrentState(layer));
    }
    return states;
}

void RestoreLayerStateInfo(Animator& animator, const std::vector<AnimatorStateInfo>& states) {
    for (const AnimatorStateInfo& state : states) {
        animator.Play(state.name, state.normalizedTime);
    }
}

} // namespace korvath::UnitAnimatorUtility
