/*
 * Plays the mini game after a level and calls the caller's completion when it is over. MetaGames
 * checks the type, has the factory build the game and keeps it as the current one; the game shows
 * its window and waits for a Hide. A refused type gets an EmptyMetaGame, which completes inside
 * Show, so callers need no case of their own.
 */
#include "features/meta_games/meta_games.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/injection/container.h"
#include "engine/reflection/enums.h"
#include "metagame/services/inventory_service.h"
#include "ui/navigation/ui_navigator.h"
#include "ui/views/rewards/cases_screen.h"
#include "ui/views/rewards/roulette_screen.h"
#include "ui/views/rewards/skill_reward_screen.h"

namespace korvath {
namespace {

// TryShow keeps the game after Show returns, because a window game holds the subscription that
// waits for its window.
class IMetaGame : public virtual Tracked {
public:
    virtual void Show(CompleteAction completeAction) = 0;
};

/// A mini game that is over when a certain window is hidden.
class WindowMetaGame : public IMetaGame {
public:
    WindowMetaGame(IWindowProvider& windowProvider, IUINavigator& navigator)
        : _windows(windowProvider), _navigator(navigator) {}

protected:
    void CompleteWhenHidden(IWindowViewModelBase& window, CompleteAction completeAction) {
        _completeAction = std::move(completeAction);
        _hiding = window.Hide.Subscribe([this] { CompleteMeta(); });
    }

    IWindowProvider& _windows;
    IUINavigator& _navigator;

private:
    // Moves the completion out before calling it, so it runs once at most, and an empty one is
    // skipped. The call may lead back into TryShow, which retires this game, so nothing here
    // touches a member afterwards.
    void CompleteMeta() {
        _hiding.Reset();
        if (const CompleteAction complete = std::exchange(_completeAction, {})) {
            complete();
        }
    }

    CompleteAction _completeAction;
    Subscription _hiding;
};

class CasesMetaGame final : public WindowMetaGame {
public:
    using WindowMetaGame::WindowMetaGame;

    void Show(CompleteAction completeAction) override {
        const WindowModel cases = _windows.GetScreen<LevelRewardsHyperCasualCasesViewModel>();
        // Listen before showing, so that a hide during Show is not missed.
        CompleteWhenHidden(*cases, std::move(completeAction));
        _navigator.Show(cases);
    }
};

/// The roulette's window leads on to the skills by itself.
class BuySkillsMetaGame final : public WindowMetaGame {
public:
    using WindowMetaGame::WindowMetaGame;

    void Show(CompleteAction completeAction) override {
        const WindowModel skills = _windows.GetScreen<LevelRewardsHyperCasualSkillsViewModel>();
        // Hidden before CompleteWhenHidden listens, so this hide does not end the game; the one
        // that counts comes after the roulette has led on to the skills.
        skills->Hide.Execute();
        CompleteWhenHidden(*skills, std::move(completeAction));
        _navigator.Show(_windows.GetScreen<LevelRewardsHyperCasualRouletteViewModel>());
    }
};

class EmptyMetaGame final : public IMetaGame {
public:
    void Show(CompleteAction completeAction) override {
        if (completeAction) {
            completeAction();
        }
    }
};

class ShowMetaConditions {
public:
    // The level is ignored; the type alone decides.
    bool CanShow(int /*level*/, MetaGameType metaType) const {
        return metaType == MetaGameType::Cases || metaType == MetaGameType::Chests ||
               metaType == MetaGameType::Skills;
    }
};

class MetaGamesFactory {
public:
    explicit MetaGamesFactory(Container& container) : _container(container) {}

    std::unique_ptr<IMetaGame> Create(MetaGameType metaGameType) const {
        switch (metaGameType) {
        case MetaGameType::Cases:
            return _container.Create<CasesMetaGame>();
        case MetaGameType::Skills:
            return _container.Create<BuySkillsMetaGame>();
        default:
            // Logged, yet still answered with a game, so the caller's completion runs and its flow
            // goes on.
            Log::Error("The meta game type {} is not supported", EnumName(metaGameType));
            return std::make_unique<EmptyMetaGame>();
        }
    }

private:
    Container& _container;
};

class MetaGames final : public IMetaGames {
public:
    MetaGames(MetaGamesFactory& factory, ShowMetaConditions& conditions,
              IInventoryDecorator& displayedCash)
        : _factory(factory), _conditions(conditions), _displayedCash(displayedCash) {}

    // Asks the same condition as TryShow: a type it refuses resets the displayed cash here and
    // gets the empty game there.
    void SettleCashCounter(int level, MetaGameType meta) override {
        if (!_conditions.CanShow(level, meta)) {
            _displayedCash.Reset();
        }
    }

    void TryShow(int level, MetaGameType meta, CompleteAction complete) override {
        // The previous one may still be on the stack, calling its completion.
        Engine::Current().Retire(std::move(_current));
        _current = _conditions.CanShow(level, meta) ? _factory.Create(meta)
                                                    : std::make_unique<EmptyMetaGame>();
        // _current is already replaced, as Show may complete at once and the completion may call
        // TryShow again.
        _current->Show(std::move(complete));
    }

private:
    MetaGamesFactory& _factory;
    ShowMetaConditions& _conditions;
    IInventoryDecorator& _displayedCash;
    std::unique_ptr<IMetaGame> _current;
};

} // namespace

void BindMetaGames(Container& container) {
    container.Bind<MetaGamesFactory>();
    container.Bind<ShowMetaConditions>();
    container.Bind<IMetaGames, MetaGames>();
}

} // namespace korvath
