#pragma once

#include "engine/content/asset_ref.h"
#include "engine/core/subscription.h"
#include "engine/reflection/reflected.h"
#include "engine/scene/component.h"

namespace korvath {

class BehaviourTree;
class BehaviourTreeAsset;
class EnemyController;
class IUnit;
struct EnemyBehaviourSettings;

/// Keeps an enemy's behaviour tree informed, through the variables and events that
/// docs/formats/levels.md lists.
class EnemyBehaviourProvider final : public Component {
public:
    /// Loads the tree, which stays off until StartBehaviour.
    void InitBehaviour(const AssetRef<BehaviourTreeAsset>& tree, Handle<EnemyController> enemy);
    void UpdateBehaviour(const EnemyBehaviourSettings& settings);
    void SetHealth(int health);
    void SetPointOfInterest(Vec3 point, Quat rotation);
    void StartBehaviour();
    void TakeHit();
    /// Passes on the controller's tactic.
    void SetTactic();
    /// Picks up the controller's target if it has none. One that still exists is never replaced.
    void UpdateVariables();
    void SetTarget(Handle<IUnit> unit);

private:
    KORVATH_REFLECTED;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;

    EnemyController& Enemy() const;
    /// Does nothing for an enemy without a tree.
    template <class T>
    void Write(std::string_view variable, const T& value);
    void Send(std::string_view event);
    bool HasTree() const;
    void WatchTarget();

    Handle<BehaviourTree> _behaviourTree;
    bool _enabledBehaviour = false;
    Handle<IUnit> _target;
    Subscription _healthWatch;
    Subscriptions _targetWatch;
};

} // namespace korvath
