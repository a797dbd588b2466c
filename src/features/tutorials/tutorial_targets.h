#pragma once

#include "engine/scene/component.h"
#include "features/tutorials/tutorial_configuration.h"

#include <map>

namespace korvath {

class PropertyAnimation;
class TutorialController;

/// The objects that the actions of the skill tutorial work on, by free tags.
class ITutorialTargetObjectRegistry {
public:
    virtual ~ITutorialTargetObjectRegistry() = default;
    virtual void RegisterTargetObject(const std::string& tag, Handle<SceneObject> object) = 0;
    virtual Handle<SceneObject> FindTargetObject(const std::string& tag) const = 0;
};

class TutorialTargetObjectRegistry final : public ITutorialTargetObjectRegistry {
public:
    void RegisterTargetObject(const std::string& tag, Handle<SceneObject> object) override {
        _objects[tag] = object;
    }
    Handle<SceneObject> FindTargetObject(const std::string& tag) const override;

private:
    std::map<std::string, Handle<SceneObject>> _objects;
};

/// Puts its object into that registry.
class SkillTutorialTargetObjectView final : public Component {
public:
    void Construct(ITutorialTargetObjectRegistry* registry);
    SceneObject& Target() const { return Object(); }

    std::string tutorialTargetObjectTag;
};

/// Marks a part of the menus that the tutorial can ask about and point at.
class TutorialTargetObjectView final : public Component {
public:
    /// A window shown without the game has no controller.
    void Construct(TutorialController* controller);
    /// What the arrow points at.
    Handle<SceneObject> Target() const {
        return _targetObject ? _targetObject : Handle<SceneObject>(Object());
    }
    TutorialTargetObjectTag TargetObjectTag() const { return tutorialTargetObjectTag; }
    void PlayAnimation() const;
    void StopAnimation() const;

private:
    KORVATH_REFLECTED;

    void OnEnable() override { ActivityChanged(); }
    void OnDisable() override { ActivityChanged(); }
    void ActivityChanged() const;

    TutorialTargetObjectTag tutorialTargetObjectTag = TutorialTargetObjectTag::None;
    Handle<SceneObject> _targetObject;
    Handle<PropertyAnimation> _animation;
    bool _notifyOnEnable = false;
    Handle<TutorialController> _controller;
};

} // namespace korvath
