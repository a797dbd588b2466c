#pragma once

#include "engine/core/time.h"
#include "levels/enemies/brain/brain_config.h"

#include <memory>

namespace korvath {

enum class AttackTokenStatus { Ready, Used, Interrupted };

/// Permission for one attack.
class IAttackToken {
public:
    virtual ~IAttackToken() = default;
    virtual const BotGroupId& GroupId() const = 0;
    /// Ready, and done resting.
    virtual bool IsAvailable() const = 0;
    virtual AttackTokenStatus Status() const = 0;
    /// Also makes it Ready again.
    virtual void StartCooldown(float duration) = 0;
    virtual void Use() = 0;
    virtual void Interrupt() = 0;
};

/// A token is in one place at a time: its group's pool, or the hands of one bot.
using OwnedToken = std::unique_ptr<IAttackToken>;

class AttackToken final : public IAttackToken {
public:
    explicit AttackToken(BotGroupId groupId) : _groupId(std::move(groupId)) {}

    const BotGroupId& GroupId() const override { return _groupId; }
    bool IsAvailable() const override {
        return _nextAvailableTime <= Time::Now() && _status == AttackTokenStatus::Ready;
    }
    AttackTokenStatus Status() const override { return _status; }
    void StartCooldown(float duration) override {
        _nextAvailableTime = Time::Now() + duration;
        _status = AttackTokenStatus::Ready;
    }
    void Use() override { _status = AttackTokenStatus::Used; }
    void Interrupt() override { _status = AttackTokenStatus::Interrupted; }

private:
    BotGroupId _groupId;
    AttackTokenStatus _status = AttackTokenStatus::Ready;
    double _nextAvailableTime = 0.0;
};

} // namespace korvath
