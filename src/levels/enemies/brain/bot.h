#pragma once

#include "engine/reactive/reactive_property.h"
#include "levels/enemies/brain/attack_token.h"

namespace korvath {

class EnemyController;
class IBotsBrainProvider;
class IUnit;

/// One enemy's link to the bots brain.
class IBot : public virtual Tracked {
public:
    virtual const ReactiveProperty<bool>& HasToken() const = 0;
    virtual const BotGroupId& GroupId() const = 0;
    /// Null when it holds none.
    virtual IAttackToken* Token() const = 0;
    virtual bool ReadyToAttack() const = 0;
    /// The gap to the nearest target; 0 when there is none.
    virtual float DistanceToTarget() const = 0;
    /// Gives up a token that is used, or that the enemy has lost its chance to use, and sends the
    /// enemy to wait. Null when it keeps the token or has none.
    virtual OwnedToken TryTakeBackToken() = 0;
    /// The same, handing the token straight to the brain.
    virtual bool TryReturnToken() = 0;
    /// Hands the token to the brain whatever its status.
    virtual void ForceReturnToken() = 0;
    /// Empties `token` when it accepts.
    virtual bool TryReceiveToken(OwnedToken& token) = 0;
};

class Bot final : public IBot {
public:
    Bot(IBotsBrainProvider& brainProvider, EnemyController& enemyController);

    const ReactiveProperty<bool>& HasToken() const override { return _hasToken; }
    const BotGroupId& GroupId() const override;
    IAttackToken* Token() const override { return _token.get(); }
    bool ReadyToAttack() const override;
    float DistanceToTarget() const override;
    OwnedToken TryTakeBackToken() override;
    bool TryReturnToken() override;
    void ForceReturnToken() override;
    bool TryReceiveToken(OwnedToken& token) override;

private:
    IUnit& Unit() const;
    bool HasTargetInRange() const;
    bool IsAskingForTurn() const;
    bool UnitReady() const;
    bool CanStillUseToken() const;
    OwnedToken ReleaseToken();

    Handle<IBotsBrainProvider> _brainProvider;
    EnemyController& _enemyController;
    OwnedToken _token;
    ReactiveProperty<bool> _hasToken;
};

} // namespace korvath
