#pragma once

#include "levels/enemies/brain/bot.h"

namespace korvath {

/// Enemies of one kind of behaviour, and the pool of tokens that they share.
class IBotGroup : public virtual Tracked {
public:
    virtual const BotGroupId& GroupId() const = 0;
    virtual int SentToBotTokens() const = 0;
    /// Those in the pool that are done resting.
    virtual int FreeTokens() const = 0;
    virtual int Priority() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual int UnitsAmount() const = 0;
    /// Fills the pool anew.
    virtual void SetConfig(const BotGroupConfig& config) = 0;
    /// To the ready bots, nearest first.
    virtual void DistributeTokens(int allowedTokensQuantity) = 0;
    /// From the bots that are done with theirs.
    virtual void TakeBackTokens() = 0;
    virtual void ForceTakeBackTokens() = 0;
    /// Starts the rest that the token's status calls for. A full pool drops it.
    virtual void TakeBackToken(OwnedToken token) = 0;
    virtual void RegisterBot(Handle<IBot> bot) = 0;
    /// Takes its token too.
    virtual void RemoveBot(Handle<IBot> bot) = 0;
};

class BotGroup final : public IBotGroup {
public:
    explicit BotGroup(const BotGroupConfig& config);

    const BotGroupId& GroupId() const override { return _currentGroupId; }
    int SentToBotTokens() const override;
    int FreeTokens() const override;
    int Priority() const override { return _config.Priority(); }
    bool IsEmpty() const override { return _bots.empty(); }
    int UnitsAmount() const override { return static_cast<int>(_bots.size()); }
    void SetConfig(const BotGroupConfig& config) override;
    void DistributeTokens(int allowedTokensQuantity) override;
    void TakeBackTokens() override;
    void ForceTakeBackTokens() override;
    void TakeBackToken(OwnedToken token) override;
    void RegisterBot(Handle<IBot> bot) override;
    void RemoveBot(Handle<IBot> bot) override;

private:
    std::vector<Handle<IBot>> PreparedBots() const;

    BotGroupConfig _config;
    std::vector<Handle<IBot>> _bots;
    std::vector<OwnedToken> _tokens; ///< Oldest first.
    BotGroupId _currentGroupId;
};

class IBotGroupsFactory {
public:
    virtual ~IBotGroupsFactory() = default;
    virtual std::unique_ptr<IBotGroup> InstantiateGroup(const BotGroupConfig& config) const = 0;
};

class BotGroupsFactory final : public IBotGroupsFactory {
public:
    std::unique_ptr<IBotGroup> InstantiateGroup(const BotGroupConfig& config) const override {
        return std::make_unique<BotGroup>(config);
    }
};

} // namespace korvath
