#include "arena.h"
#include "bot/bot.h"
#include "commands.h"
#include "driven_game.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/image_data.h"
#include "engine/content/content_library.h"
#include "engine/content/object_template.h"
#include "engine/core/installation.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "game_view.h"
#include "levels/spawning/spawn_point.h"
#include "metagame/configuration/data/game_config.h"
#include "metagame/configuration/game_config_provider.h"
#include "metagame/services/campaign_service.h"
#include "metagame/services/offer_service.h"
#include "metagame/services/promo_characters_service.h"
#include "ui/bindings/view_base.h"
#include "ui/mediators/offers/offer_mediators.h"
#include "ui/mediators/offers/premium_mediators.h"
#include "ui/navigation/window_providers.h"
#include "ui/views/rewards/skill_reward_screen.h"
#include "units/body/unit_body.h"
#include "units/contracts/active_skill.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/contracts/unit_movement.h"
#include "units/factory/unit_preset.h"
#include "units/unit_state/unit_state.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korvath {
namespace {

using Path = std::filesystem::path;

/// Has the art viewer, which lies beside this program, draw a picture.
void View(std::vector<std::string> arguments, const Path& picture) {
    const std::string program = installation::ProgramFolder() / "korvath-view";
    arguments.insert(arguments.begin(), program);
    arguments.insert(arguments.end(), {"-o", picture.string()});
    std::vector<char*> pointers;
    for (std::string& argument : arguments) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);

    pid_t viewer = 0;
    int status = 0;
    if (posix_spawn(&viewer, program.c_str(), nullptr, nullptr, pointers.data(), environ) != 0 ||
        waitpid(viewer, &status, 0) != viewer || status != 0) {
        throw std::runtime_error("korvath-view could not draw " + picture.string());
    }
}

void DrawCharacters(const Path& folder) {
    ContentLibrary& content = ContentLibrary::Current();
    for (const std::string& id : content.IdsOf<ObjectTemplate>("skins")) {
        if (const Json& model = content.Document(id)["Model"]["model"]; model.IsString()) {
            View({"model", model.AsString()}, folder / (id + ".png"));
        }
    }
}

void DrawClips(const Path& folder) {
    constexpr std::size_t ClipsToASheet = 6;
    const std::vector<std::string> clips = Engine::Get<AssetStore>().Ids(AssetKind::Clip);
    for (std::size_t first = 0; first < clips.size(); first += ClipsToASheet) {
        std::vector<std::string> arguments{"clip", "vornik"};
        arguments.insert(arguments.end(), clips.begin() + first,
                         clips.begin() + std::min(first + ClipsToASheet, clips.size()));
        View(arguments, folder / fmt::format("{}_to_{}.png", clips[first], arguments.back()));
    }
}

/// Every plaza, seen from its perch.
void DrawDistricts(const Path& folder) {
    for (const Handle<SpawnPoint>& perch :
         World::Current().FindFirst<PlayerSpawnPoint>()->SpawnPoints()) {
        const Vec3 eye = perch->Transform().TransformPoint({0.0f, 3.0f, -2.0f});
        const Vec3 aim = perch->Transform().TransformPoint({0.0f, -2.0f, 20.0f});
        View({"scene", "city",
              fmt::format("--camera={},{},{},{},{},{}", eye.x, eye.y, eye.z, aim.x, aim.y, aim.z)},
             folder / (perch->Object().Name() + ".png"));
    }
}

/// Three moments of each of the hero's skills, used on an enemy who stands still.
void DrawSkills(DrivenGame& game, const Path& folder) {
    const Handle<IUnit> hero = game_view::Hero();
    for (const Handle<IActiveSkill>& skill : hero->CombatManager().ActiveSkills().AllSkills()) {
        const Handle<IUnit> enemy = SpawnRing(1, 2.0f).front();
        KeepAlive({hero, enemy});
        // Across the picture, so that neither hides the other.
        hero->Transform().SetPositionAndRotation(enemy->Position() - axis::Right * 2.0f,
                                                 LookRotation(axis::Right));
        hero->Attributes().TryRemove(attr::OnPillar);
        hero->State().ReceiveAttackPower(100.0f);
        game.RunFor(1.5f);
        // A skill that belongs in the air, or on a wall, cannot be shown from here.
        if (skill->IsAvailable(skill->Family())) {
            skill->Use();
            for (int moment = 1; moment <= 3; ++moment) {
                game.RunFor(0.2f);
                SavePng(game.Screenshot(), folder / fmt::format("{}_{}.png", skill->Key(), moment));
            }
        }
        game.RunFor(1.0f);
        // Nobody holds its button, so one that lasts until that is let go would never end.
        hero->CombatManager().ActiveSkills().InterruptAll();
        game.RunFor(3.0f);
        enemy->Body().Destroy();
    }
}

/// Where a climber is in a climb, by what carries him: empty when he is not in one.
std::string ClimbPhase(const IUnit& hero) {
    const Handle<IActiveSkill> skill = hero.CombatManager().ActiveSkills().ActiveSkill();
    const std::string key = skill ? skill->Key() : std::string();
    for (const std::string_view phase : {"climb_begin", "climb_on_surface", "climb_on_roof"}) {
        if (key.starts_with(phase)) {
            return std::string(phase);
        }
    }
    return hero.State().IsClimbing() ? "climb" : "";
}

/// A hero who can climb, played by the bot as it tries the move: up a wall by the plaza, round
/// its corner when there is one near, and over the edge onto the roof.
void DrawClimb(DrivenGame& game, const Path& folder) {
    // Seconds into each phase at which a picture is taken.
    const std::map<std::string, std::vector<float>> moments = {
        {"climb_begin", {0.1f}},
        {"climb", {0.5f, 2.0f}},
        {"climb_on_surface", {0.15f}},
        {"climb_on_roof", {0.1f, 0.3f, 0.5f}},
        {"roof", {0.6f}}};
    const Handle<IUnit> hero = game_view::Hero();
    if (!hero->Movement().Settings().EnableClimbing()) {
        return;
    }
    Fighter bot(game.hands, game.Options().seed, false);
    std::string phase;
    float inPhase = 0.0f;
    std::size_t taken = 0;
    bool isOnRoof = false;
    game.RunUntil([&] { return isOnRoof && inPhase > moments.at("roof").back(); }, 120.0f,
                  "the hero to climb onto a roof",
                  [&] {
                      std::string now = ClimbPhase(*hero);
                      if (now.empty() && phase.starts_with("climb_on_roof")) {
                          isOnRoof = true;
                          // To stand there, not to head on for the fight.
                          game.hands.ReleaseKeys();
                      }
                      if (!isOnRoof) {
                          bot.Play(*hero);
                      }
                      if (isOnRoof) {
                          now = "roof";
                      }
                      if (now != phase) {
                          phase = now;
                          inPhase = 0.0f;
                          taken = 0;
                      }
                      inPhase += Time::Delta();
                      const auto shots = moments.find(phase);
                      if (shots != moments.end() && taken < shots->second.size() &&
                          inPhase >= shots->second[taken]) {
                          ++taken;
                          SavePng(game.Screenshot(),
                                  folder / fmt::format("{}_{}.png", phase, taken));
                      }
                  });
    game.hands.ReleaseKeys();
}

/// Gives the screens that follow a win something to show.
void EarnRewards() {
    constexpr int MostLevels = 10;
    const CampaignProgress progress = game_view::Resolve<ICampaignProgressProvider>().Get();
    for (int won = 0; won < MostLevels; ++won) {
        game_view::Resolve<ICampaignService>().CompleteLevel();
        if (progress.LastMetaGameType() == MetaGameType::Cases) {
            break;
        }
    }
    // The roulette, which the gallery does not play, would hand these on.
    const auto offers =
        game_view::Resolve<IWindowProvider>().GetScreen<LevelRewardsHyperCasualSkillsViewModel>();
    offers->LevelReward.SetValue(progress.GetLastRegularResourceReward<Cash>().Amount());
    offers->ShowRewardMultiplier.SetValue(true);
}

/// Some windows show only at levels that have what they offer: a promoted hero, a skill to try, a
/// one-time offer. Moves the campaign there, and returns what fills the window once it is open.
std::function<void()> PrepareFor(const std::string& window, const CampaignProgress& progress) {
    const auto at = [&](int level) { progress.SetCurrentLevel(level); };
    constexpr int MostLevels = 100;
    int promoted = 1;
    while (promoted < MostLevels &&
           !game_view::Resolve<IPromoCharactersService>().HasOffer(promoted)) {
        ++promoted;
    }
    if (window == "promo_character_offer_popup") {
        at(promoted + 1);
        // Nothing decides yet when these two offers are shown, so they close when asked to open.
        return [] { game_view::Resolve<PromoCharacterOfferViewMediator>().ShowOffer(); };
    }
    if (window == "one_time_offer_popup") {
        at(7);
        return [] { game_view::Resolve<OneTimeOfferViewMediator>().ShowOffer(); };
    }
    if (window == "try_promo_character_popup") {
        at(promoted);
    } else if (window == "try_skill_popup") {
        at(5);
    } else if (window == "premium_daily_reward_popup") {
        // Premium is taken at start-up; this stands for a game started with it on.
        game_view::Resolve<IGameConfigProvider>().Get().GameFeatures.IsPremiumSubscriptionEnabled =
            true;
        game_view::Resolve<PremiumSubscriptionDailyRewardViewMediator>().Initialize();
    } else if (window == "starter_pack_popup") {
        at(4);
        game_view::Resolve<IStarterPackOfferService>().TryActivate();
    }
    return {};
}

/// Each window over the running game, filled by its mediator where that has something to show.
void DrawWindows(DrivenGame& game, const std::string& kind, const Path& folder) {
    ContentLibrary& content = ContentLibrary::Current();
    const IWindowProvider& windows = game_view::Resolve<IWindowProvider>();
    for (const std::string& id : content.IdsOf<ObjectTemplate>("ui/" + kind)) {
        for (const ComponentRecipe& component :
             content.Load<ObjectTemplate>(id).Recipe().components) {
            if (!component.type->IsA(TypeOf<IView>()) ||
                !component.type->Element()->IsA(TypeOf<IWindowViewModelBase>())) {
                continue;
            }
            const std::type_info& type = component.type->Element()->Id();
            const WindowModel model = kind == "screens" ? windows.Screens().GetByType(type)
                                                        : windows.Popups().GetByType(type, true);
            const CampaignProgress progress = game_view::Resolve<ICampaignProgressProvider>().Get();
            const int level = progress.CurrentLevel();
            const std::function<void()> fill = PrepareFor(id, progress);
            model->TryShow.Execute();
            if (fill) {
                fill();
            }
            model->Show.Execute();
            game.RunFor(2.0f);
            SavePng(game.Screenshot(), folder / (id + ".png"));
            model->Hide.Execute();
            progress.SetCurrentLevel(level);
            game.RunFor(1.0f);
        }
    }
}

} // namespace

void MakeGallery(DrivenGame& game, const std::filesystem::path& folder) {
    game.PrepareToDraw();
    PlayerBot(game).ReachBattle();
    EmptyTheLevel(game);
    DrawSkills(game, folder / "skills");
    DrawClimb(game, folder / "climb");
    EarnRewards();
    DrawWindows(game, "screens", folder / "windows");
    DrawWindows(game, "popups", folder / "windows");
    DrawCharacters(folder / "characters");
    DrawClips(folder / "clips");
    DrawDistricts(folder / "districts");
}

} // namespace korvath
