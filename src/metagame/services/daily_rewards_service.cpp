/*
 * Pays the daily rewards and those of the premium subscription, and keeps the timers of both. Each
 * call builds its view from the saved state and the clock, so whether something can be claimed is
 * judged at that moment. A claim follows one path: check that the content can be given, record the
 * claim, apply the content, save. The subscription provider also decides whether the feature
 * exists at all, so its users need not look at the feature switch.
 */
#include "metagame/services/daily_rewards_service.h"

#include "engine/injection/container.h"
#include "metagame/configuration/game_features_configuration.h"
#include "metagame/models/content_model.h"
#include "metagame/storage/game_state_storage.h"

namespace korvath {
namespace {

class DailyRewardsService final : public IDailyRewardsService {
public:
    DailyRewardsService(IGameStateStorage& storage, IDailyRewardsConfiguration& configuration,
                        IContentModel& contentModel, IDateTimeProvider& clock,
                        IRandomService& random)
        : _storage(storage), _configuration(configuration), _contentModel(contentModel),
          _clock(clock), _random(random) {}

    DailyRewards Get() const override {
        return {_storage.Get().DailyRewards, _configuration, _clock, _random};
    }

    /// A reward that can't be given is not offered either.
    bool CanClaimReward() const override {
        // One view answers both questions, so the reward tested is the one that is due. The reward
        // is looked at only if a claim is allowed.
        const DailyRewards rewards = Get();
        return rewards.CanClaimReward() &&
               _contentModel.CanApply(metagame::Game(_storage.Get()), {rewards.NextReward()});
    }

    ContentItem ClaimReward() override {
        DailyRewards rewards = Get();
        const metagame::Game game(_storage.Get());
        // A reward that can't be given is not counted as claimed.
        _contentModel.RequireApplicable(game, *rewards.NextReward().Content);
        // A claim that is not due is refused here, ahead of the apply and the save. The returned
        // reward has to be the one that NextReward showed, since that is what was checked.
        ContentItem reward = rewards.ClaimReward();
        _contentModel.ApplyContent(game, *reward.Content);
        _storage.Save();
        return reward;
    }

    void Refresh() override {
        Get().Refresh();
        _storage.Save();
    }

private:
    IGameStateStorage& _storage;
    IDailyRewardsConfiguration& _configuration;
    IContentModel& _contentModel;
    IDateTimeProvider& _clock;
    IRandomService& _random;
};

class PremiumSubscriptionProvider final : public IPremiumSubscriptionProvider {
public:
    PremiumSubscriptionProvider(IGameStateStorage& storage,
                                IPremiumSubscriptionConfiguration& configuration,
                                IGameFeaturesConfiguration& features, IDateTimeProvider& clock)
        : _storage(storage), _configuration(configuration), _features(features), _clock(clock) {}

    // Both branches return an object, so callers use the result without a null test. With the
    // feature off the saved subscription is not passed on, and so stays as it is until the feature
    // returns.
    std::shared_ptr<IPremiumSubscription> Get() const override {
        GameState& state = _storage.Get();
        if (!_features.IsPremiumSubscriptionEnabled()) {
            return std::make_shared<NonePremiumSubscription>(_clock);
        }
        // Claiming and showing change the subscription through this object and then just save the
        // storage, so it has to write through to the state passed here.
        return std::make_shared<PremiumSubscription>(state.PremiumSubscription, _configuration,
                                                     _clock, state.CreatedAt);
    }

private:
    IGameStateStorage& _storage;
    IPremiumSubscriptionConfiguration& _configuration;
    IGameFeaturesConfiguration& _features;
    IDateTimeProvider& _clock;
};

class PremiumSubscriptionService final : public IPremiumSubscriptionService {
public:
    PremiumSubscriptionService(IGameStateStorage& storage, IPremiumSubscriptionProvider& provider,
                               IContentModel& contentModel)
        : _storage(storage), _provider(provider), _contentModel(contentModel) {}

    /// A reward that can't be given is not offered either.
    bool CanClaimDailyReward() const override {
        const std::shared_ptr<IPremiumSubscription> premium = _provider.Get();
        return premium->CanClaimDailyReward() &&
               _contentModel.CanApply(metagame::Game(_storage.Get()), {premium->DailyReward()});
    }

    ContentItem ClaimDailyReward() override {
        // The same object is kept for the whole claim, so a feature switch that changes midway
        // can't mix two kinds of subscription.
        const std::shared_ptr<IPremiumSubscription> premium = _provider.Get();
        const metagame::Game game(_storage.Get());
        // Fetched before the claim, which moves the countdown on.
        ContentItem reward = premium->DailyReward();
        // A reward that can't be given leaves the countdown as it was.
        if (premium->CanClaimDailyReward()) {
            _contentModel.RequireApplicable(game, *reward.Content);
        }
        // Called even when nothing is due, so that the refusal comes from the subscription itself;
        // its throw skips the apply and the save.
        premium->ClaimDailyReward();
        _contentModel.ApplyContent(game, *reward.Content);
        _storage.Save();
        return reward;
    }

    void RefreshDailyRewardTimer() override {
        _provider.Get()->RefreshDailyRewardTimer();
        _storage.Save();
    }

    // Show marks the subscription as shown, so after it this turns false.
    bool CanShow() const override { return !_provider.Get()->IsShown(); }

    void Show() override {
        _provider.Get()->Show();
        _storage.Save();
    }

private:
    IGameStateStorage& _storage;
    IPremiumSubscriptionProvider& _provider;
    IContentModel& _contentModel;
};

} // namespace

// The campaign's progress provider takes the subscription provider bound here, so campaign
// services need this call as well.
void BindDailyRewardServices(Container& container) {
    container.Bind<IDailyRewardsService, DailyRewardsService>();
    container.Bind<IPremiumSubscriptionProvider, PremiumSubscriptionProvider>();
    container.Bind<IPremiumSubscriptionService, PremiumSubscriptionService>();
}

} // namespace korvath
