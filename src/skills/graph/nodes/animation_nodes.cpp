/*
 * Lets a skill graph play clips, set animator parameters, shake the camera and look up bones on a
 * unit's model. Each node does its work in one OnEnter call: it reads its input variables, calls
 * the unit's animator and, where there is a result, writes it to an output variable for later
 * nodes. The nodes do not test their unit first, so the graph must have set it by then.
 */
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "engine/render/mesh_renderer.h"
#include "skills/graph/task_node.h"
#include "units/contracts/unit_animator.h"

namespace korvath {

// Nodes that drive a unit's model.

/// Starts a clip and does not wait for it.
struct PlayAnimationTaskNode final : TwoSideSkillNode {
    PlayAnimationTaskNode() : TwoSideSkillNode("PlayAnimation") {}

    // SetTrigger both starts the clip and returns the number stored here, so later nodes can time
    // themselves by it.
    void OnEnter() override { _duration.Set(_unit->Animator().SetTrigger(_animation.Get())); }

    UnitSharedVariable _unit;
    AnimationTriggerSharedVariable _animation;
    FloatSharedVariable _duration;
};

KORVATH_DESCRIBE(PlayAnimationTaskNode) {
    type.Field("unit", &Self::_unit)
        .Field("animation", &Self::_animation)
        .Field("duration", &Self::_duration);
}

struct GetAnimationDurationTaskNode final : TwoSideSkillNode {
    GetAnimationDurationTaskNode() : TwoSideSkillNode("GetAnimationDuration") {}

    void OnEnter() override {
        // Only asks for the duration; unlike PlayAnimationTaskNode, it sets no trigger.
        _durationOutput.Set(_unit->Animator().GetDuration(_animation.Get()));
    }

    UnitSharedVariable _unit;
    AnimationTriggerSharedVariable _animation;
    FloatSharedVariable _durationOutput;
};

KORVATH_DESCRIBE(GetAnimationDurationTaskNode) {
    type.Field("unit", &Self::_unit)
        .Field("animation", &Self::_animation)
        .Field("durationOutput", &Self::_durationOutput);
}

struct SetAnimationBoolTaskNode final : TwoSideSkillNode {
    SetAnimationBoolTaskNode() : TwoSideSkillNode("SetAnimationBool") {}

    void OnEnter() override { _unit->Animator().SetAnimatorBool(_parameter.Get(), _value.Get()); }

    UnitSharedVariable _unit;
    StringSharedVariable _parameter;
    BoolSharedVariable _value;
};

KORVATH_DESCRIBE(SetAnimationBoolTaskNode) {
    type.Field("unit", &Self::_unit)
        .Field("parameter", &Self::_parameter)
        .Field("value", &Self::_value);
}

struct SetAnimationTriggerTaskNode final : TwoSideSkillNode {
    SetAnimationTriggerTaskNode() : TwoSideSkillNode("AnimationTrigger") {}

    void OnEnter() override {
        // A plain setting of the node and not a shared variable, so other nodes cannot change it
        // through the graph. The default, false, toggles the trigger.
        if (reset) {
            _unit->Animator().ResetTrigger(_parameter.Get());
        } else {
            _unit->Animator().ToggleTrigger(_parameter.Get());
        }
    }

    UnitSharedVariable _unit;
    StringSharedVariable _parameter;
    bool reset = false;
};

KORVATH_DESCRIBE(SetAnimationTriggerTaskNode) {
    type.Field("unit", &Self::_unit)
        .Field("parameter", &Self::_parameter)
        .Field("reset", &Self::reset);
}

struct ShakeCameraTaskNode final : TwoSideSkillNode {
    void OnEnter() override { unit->Animator().CamShake(shakeFactor.Get()); }

    UnitSharedVariable unit;
    FloatSharedVariable shakeFactor;
};

KORVATH_DESCRIBE(ShakeCameraTaskNode) {
    type.Field("unit", &Self::unit).Field("shakeFactor", &Self::shakeFactor);
}

/// Finds a part of the model by name or path or, without one, a humanoid bone.
struct SelectBoneTaskNode final : TwoSideSkillNode {
    SelectBoneTaskNode() : TwoSideSkillNode("BoneSelector") {}

    void OnEnter() override {
        const IUnitAnimator& animator = unit->Animator();
        const std::string name = customBone.Get();
        // A text in customBone wins over humanBone: with "Hand" there, the animator searches by
        // that text and humanBone is not even read. The result is stored as it comes, with no test
        // for a bone that was not found.
        boneOutput.Set(name.empty() ? animator.GetBone(humanBone.Get()) : animator.GetBone(name));
    }

    UnitSharedVariable unit;
    BoneSharedVariable humanBone;
    StringSharedVariable customBone;
    TransformSharedVariable boneOutput;
};

KORVATH_DESCRIBE(SelectBoneTaskNode) {
    type.Field("unit", &Self::unit)
        .Field("humanBone", &Self::humanBone)
        .Field("customBone", &Self::customBone)
        .Field("boneOutput", &Self::boneOutput);
}

/// Reports each skin that a bone moves. Despite its name, it leaves the skins as they are.
struct RemoveBoneTaskStarterTaskNode final : TwoSideSkillNode {
    void OnEnter() override {
        // Several skins may use the same bone, so the search goes on after a match and logs one
        // line for each such skin.
        for (const Handle<SkinnedMeshRenderer>& skin : unit->Animator().SelectedSkins()) {
            const auto& bones = skin->Bones();
            if (const auto found = std::ranges::find(bones, bone.Get()); found != bones.end()) {
                // The number logged is the bone's place in that skin's own list, counted from
                // zero: 2 for the third bone.
                Log::Error("Bone contains {0}", found - bones.begin());
            }
        }
    }

    UnitSharedVariable unit;
    TransformSharedVariable bone;
};

KORVATH_DESCRIBE(RemoveBoneTaskStarterTaskNode) {
    type.Field("unit", &Self::unit).Field("bone", &Self::bone);
}

} // namespace korvath
