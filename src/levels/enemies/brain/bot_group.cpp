/*
 * Lends a fixed pool of tokens to the bots registered in one group. DistributeTokens moves tokens
 * out to bots, and TakeBackToken puts them back after starting the cooldown that matches their
 * status. Tokens that are out are not tracked one by one: they are the shortfall of the pool, so
 * bots must give theirs back before SetConfig refills it.
 */
#include "levels/enemies/brain/bot_group.h"

#include <algorithm>

namespace korvath {

BotGroup::BotGroup(const BotGroupConfig& config) : _currentGroupId(config.GroupId()) {
    SetConfig(config);
}

void BotGroup::SetConfig(const BotGroupConfig& config) {
    _config = config;
    _tokens.clear();
    for (int i = 0; i < config.MaxAttackers(); ++i) {
        _tokens.push_back(std::make_unique<AttackToken>(_currentGroupId));
    }
}

int BotGroup::SentToBotTokens() const {
    // With MaxAttackers 3 and one token left in the pool, 2 are out.
    return std::max(0, _config.MaxAttackers() - static_cast<int>(_tokens.size()));
}

int BotGroup::FreeTokens() const {
    return static_cast<int>(std::ranges::count_if(_tokens, &IAttackToken::IsAvailable));
}

std::vector<Handle<IBot>> BotGroup::PreparedBots() const {
    std::vector<Handle<IBot>> prepared = _bots;
    std::erase_if(prepared, [](Handle<IBot> bot) { return bot->Token() || !bot->ReadyToAttack(); });
    std::ranges::stable_sort(prepared, {},
                             [](Handle<IBot> bot) { return bot->DistanceToTarget(); });
    return prepared;
}

void BotGroup::DistributeTokens(int allowedTokensQuantity) {
    // Going down keeps the remaining indices valid after an erase. With 2 allowed and 3 free,
    // index 1 is offered first, then 0.
    for (int index = std::min(allowedTokensQuantity, FreeTokens()) - 1; index >= 0; --index) {
        // The list is built anew for each token, so a bot that has just received one is left out.
        for (const Handle<IBot>& bot : PreparedBots()) {
            if (bot->TryReceiveToken(_tokens[index])) {
                _tokens.erase(_tokens.begin() + index);
                break;
            }
        }
    }
}

void BotGroup::TakeBackTokens() {
    // The copy keeps the loop valid should a bot be added or removed while tokens come back.
    for (const Handle<IBot>& bot : std::vector(_bots)) {
        TakeBackToken(bot->TryTakeBackToken());
    }
}

void BotGroup::ForceTakeBackTokens() {
    for (const Handle<IBot>& bot : std::vector(_bots)) {
        bot->ForceReturnToken();
    }
}

void BotGroup::TakeBackToken(OwnedToken token) {
    if (!token || std::ssize(_tokens) >= _config.MaxAttackers()) {
        return;
    }
    if (token->Status() == AttackTokenStatus::Interrupted) {
        token->StartCooldown(_config.TakeBackTokenCooldown());
    } else if (token->Status() == AttackTokenStatus::Used) {
        token->StartCooldown(_config.TokenCooldown());
    }
    _tokens.push_back(std::move(token));
}

void BotGroup::RegisterBot(Handle<IBot> bot) {
    if (std::find(_bots.begin(), _bots.end(), bot) == _bots.end()) {
        _bots.push_back(bot);
    }
}

void BotGroup::RemoveBot(Handle<IBot> bot) {
    // A token that left with its bot would count against the brain's limit for good.
    bot->ForceReturnToken();
    std::erase(_bots, bot);
}

} // namespace korvath
