/*
 * Creates, returns and destroys effects, objects and components, and hands results to later nodes
 * through shared variables. An effect can be kept either as its scene object or as its pool
 * element, and the kind of variable decides which nodes can take it further: the element is what
 * ReturnEffectTaskNode needs, the scene object what DestroyObjectTaskNode needs. Each node
 * finishes within OnEnter.
 */
#include "engine/core/log.h"
#include "engine/reflection/describe.h"
#include "skills/graph/task_node.h"
#include "units/contracts/unit_animator.h"
#include "utility/pools/effect_pool.h"

namespace korvath {

// Nodes that make and remove objects and effects. What they make belongs to the scene, and so
// outlasts the skill unless the graph removes it.

struct CreateEffectTaskNode final : TwoSideSkillNode {
    CreateEffectTaskNode() : TwoSideSkillNode("Create Effect") {}

    void OnEnter() override {
        const EffectPreset* preset = effect.Get().Get();
        // The two branches differ in what the animator returns: without playEffect the result is
        // stored as it is, with it a pool element comes back, from which only the scene object is
        // kept.
        if (!playEffect) {
            outputEffect.Set(unit->Animator().CreateEffect(preset));
            return;
        }
        const Handle<EffectPoolableElement> element = unit->Animator().CreateAndPlayEffect(preset);
        // No element means no object to take, so the output is emptied and does not keep the
        // effect of an earlier run.
        outputEffect.Set(element ? &element->Object() : nullptr);
    }

    EffectPresetSharedVariable effect;
    UnitSharedVariable unit;
    TransformSharedVariable outputEffect;
    /// Otherwise the effect is not placed, and takes only its lifetime from the preset.
    bool playEffect = false;
};

KORVATH_DESCRIBE(CreateEffectTaskNode) {
    type.Field("effect", &Self::effect)
        .Field("unit", &Self::unit)
        .Field("outputEffect", &Self::outputEffect)
        .Field("playEffect", &Self::playEffect);
}

struct CreatePoolEffectTaskNode final : TwoSideSkillNode {
    CreatePoolEffectTaskNode() : TwoSideSkillNode("Create Pool Effect") {}

    void OnEnter() override {
        // Stores the pool element itself and not its object, so that ReturnEffectTaskNode can give
        // it back later.
        outputEffect.Set(unit->Animator().CreateAndPlayEffect(effect.Get().Get()));
    }

    EffectPresetSharedVariable effect;
    UnitSharedVariable unit;
    PoolableEffectSharedVariable outputEffect;
};

KORVATH_DESCRIBE(CreatePoolEffectTaskNode) {
    type.Field("effect", &Self::effect)
        .Field("unit", &Self::unit)
        .Field("outputEffect", &Self::outputEffect);
}

struct ReturnEffectTaskNode final : TwoSideSkillNode {
    ReturnEffectTaskNode() : TwoSideSkillNode("Return Effect") {}

    void OnEnter() override {
        // The handle is tested first because the second test reads through it. An effect whose
        // object is already inactive is left alone, so entering the node again after that does not
        // return it twice.
        if (effect.Get() && effect->Object().IsActiveInHierarchy()) {
            effect->ReturnElement();
        }
    }

    PoolableEffectSharedVariable effect;
};

KORVATH_DESCRIBE(ReturnEffectTaskNode) {
    type.Field("effect", &Self::effect);
}

/// Makes an empty object at the world's origin.
struct CreateObjectTaskNode final : TwoSideSkillNode {
    CreateObjectTaskNode() : TwoSideSkillNode("Create Object") {}

    void OnEnter() override {
        const Handle<SceneObject> object = SceneObject::Create(objectName.Get());
        object->SetParent(objectParent.Get());
        // Set last, so a node that reads the output finds the object already under its parent.
        objectOutput.Set(object);
    }

    StringSharedVariable objectName;
    TransformSharedVariable objectParent;
    TransformSharedVariable objectOutput;
};

KORVATH_DESCRIBE(CreateObjectTaskNode) {
    type.Field("objectName", &Self::objectName)
        .Field("objectParent", &Self::objectParent)
        .Field("objectOutput", &Self::objectOutput);
}

struct DestroyObjectTaskNode final : TwoSideSkillNode {
    DestroyObjectTaskNode() : TwoSideSkillNode("Destroy Object") {}

    void OnEnter() override {
        // An empty variable makes this a no-op. The variable itself is not cleared here.
        if (objectForDelete.Get()) {
            objectForDelete->Destroy();
        }
    }

    TransformSharedVariable objectForDelete;
};

KORVATH_DESCRIBE(DestroyObjectTaskNode) {
    type.Field("objectForDelete", &Self::objectForDelete);
}

/// Finds or adds a component of a described class.
struct AddComponentTaskNode final : TwoSideSkillNode {
    // Looks the name up among the types derived from Component. A type without a create operation
    // also gives null, so that OnEnter can call create on whatever it gets.
    static const TypeInfo* GetComponentType(std::string_view typeName) {
        const TypeInfo* type = TypeInfo::Find(typeName, &TypeOf<Component>());
        return type && type->Operations().create ? type : nullptr;
    }

    void OnEnter() override {
        const TypeInfo* type = GetComponentType(componentName.Get());
        // An unknown name is logged and the skill goes on; outputComponent keeps what it held
        // before.
        if (!type) {
            Log::Error("Attempt add empty component");
            return;
        }
        // From here on objectTransform must hold an object.
        SceneObject& object = *objectTransform.Get();
        for (Component* existing : object.Components()) {
            // The first component that can be cast to the type is reused, so running the node
            // twice on one object gives the same component and adds no second one.
            if (ObjectRef::Of(*existing).CastTo(*type)) {
                outputComponent.Set(existing);
                return;
            }
        }
        // The new object is paired with its type so that As can turn it into a Component pointer.
        // The unique_ptr owns it until AddComponent takes it over.
        std::unique_ptr<Component> made(
            ObjectRef(type->Operations().create(), *type).As<Component>());
        outputComponent.Set(object.AddComponent(std::move(made)));
    }

    TransformSharedVariable objectTransform;
    StringSharedVariable componentName;
    ComponentSharedVariable outputComponent;
};

KORVATH_DESCRIBE(AddComponentTaskNode) {
    type.Field("objectTransform", &Self::objectTransform)
        .Field("componentName", &Self::componentName)
        .Field("outputComponent", &Self::outputComponent);
}

} // namespace korvath
