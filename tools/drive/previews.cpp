#include "arena.h"
#include "bot/bot.h"
#include "commands.h"
#include "driven_game.h"
#include "engine/assets/image_data.h"
#include "engine/canvas/canvas.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/video/video_encoder.h"
#include "game_view.h"
#include "metagame/configuration/character_configuration.h"
#include "metagame/configuration/skill_configuration.h"
#include "metagame/services/character_service.h"
#include "skills/skill_catalogue.h"
#include "units/body/unit_body.h"
#include "units/contracts/active_skill.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/factory/unit_preset.h"
#include "units/stats/unit_stats.h"
#include "units/unit_state/unit_state.h"
#include "utility/configuration/config_provider_service.h"

#include <fstream>

namespace korvath {
namespace {

using Path = std::filesystem::path;

// A preview is drawn at twice its size and halved, which smooths its edges.
constexpr int Width = 320;
constexpr int Height = 180;
constexpr int FramesPerSecond = 15;
constexpr float LeadIn = 0.15f; ///< Seconds before the skill starts, so that the loop shows it.
constexpr float ClipSeconds = 2.4f;
/// The ways to set a skill up, tried in turn until it can start: the enemy farther off for one that
/// needs room, stunned for one that takes only such, a crowd for one that wants several.
struct Setting {
    float distance; ///< Metres.
    int enemies = 1;
    bool isStunned = false;
};
constexpr Setting Settings[] = {{2.0f}, {5.0f}, {8.0f}, {2.0f, 1, true}, {5.0f, 3}};

/// The mean of each square of four pixels.
ImageData Halved(const ImageData& picture) {
    ImageData half = ImageData::Blank(picture.width / 2, picture.height / 2);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                int sum = 0;
                for (const auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                    sum += picture.Pixel(2 * x + dx, 2 * y + dy)[channel];
                }
                half.Pixel(x, y)[channel] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

/// The windows over the battle would hide it at this size.
void ShowWindows(bool isShown) {
    for (const Handle<Canvas>& canvas : World::Current().FindAll<Canvas>()) {
        canvas->SetEnabled(isShown);
    }
}

/// The hero to the left of the first enemy, as the gallery has them, charged full.
UnitList Stage(DrivenGame& game, const Setting& setting) {
    const Handle<IUnit> hero = game_view::Hero();
    const UnitList enemies = SpawnRing(setting.enemies, 2.0f);
    UnitList everyone = enemies;
    everyone.push_back(hero);
    KeepAlive(everyone);
    hero->Transform().SetPositionAndRotation(
        enemies.front()->Position() - axis::Right * setting.distance, LookRotation(axis::Right));
    hero->Attributes().TryRemove(attr::OnPillar);
    hero->State().ReceiveAttackPower(1000.0f);
    game.RunFor(1.0f);
    if (setting.isStunned) {
        enemies.front()->Attributes().Apply(attr::Stunned);
    }
    return enemies;
}

/// Clears the stage for the next skill.
void Unstage(DrivenGame& game, const UnitList& enemies) {
    game_view::Hero()->CombatManager().ActiveSkills().InterruptAll();
    game.RunFor(2.0f);
    for (const Handle<IUnit>& enemy : enemies) {
        if (enemy) {
            enemy->Body().Destroy();
        }
    }
    game.RunFor(0.5f);
}

/// The first of the models that a bought skill gives which can start in one of the settings; null
/// when none can, with nobody left on the stage.
Handle<IActiveSkill> Prepare(DrivenGame& game, const SkillModels& models, UnitList& enemies) {
    for (const Setting& setting : Settings) {
        enemies = Stage(game, setting);
        for (const AssetRef<ActiveSkillModel>& model : models) {
            const Handle<IActiveSkill> skill =
                game_view::Hero()->CombatManager().ActiveSkills().Get(model.Get());
            if (skill->IsAvailable(skill->Family())) {
                return skill;
            }
        }
        Unstage(game, enemies);
        enemies.clear();
    }
    return {};
}

/// With `--shots`, the middle picture of each is kept there as a PNG too.
std::string Record(DrivenGame& game, IActiveSkill& skill, const std::string& name) {
    VideoEncoder video({.width = Width, .height = Height, .framesPerSecond = FramesPerSecond});
    const int framesBetweenPictures =
        static_cast<int>(std::lround(1.0f / (FramesPerSecond * DrivenGame::FrameSeconds)));
    const int pictures = static_cast<int>(std::lround(ClipSeconds * FramesPerSecond));
    ShowWindows(false);
    for (int picture = 0; picture < pictures; ++picture) {
        if (picture == static_cast<int>(LeadIn * FramesPerSecond)) {
            skill.Use();
        }
        for (int frame = 0; frame < framesBetweenPictures; ++frame) {
            game.Step();
        }
        const ImageData shown = Halved(game.Screenshot());
        if (picture == pictures / 2 && !game.Options().shotsFolder.empty()) {
            std::filesystem::create_directories(game.Options().shotsFolder);
            SavePng(shown, game.Options().shotsFolder / (name + ".png"));
        }
        video.AddFrame(shown);
    }
    ShowWindows(true);
    return video.Finish();
}

/// The file of a skill's preview, as the skill tree names it.
std::string PreviewName(const SkillId& skill) {
    std::string name = "preview";
    for (std::size_t at = 0; at < skill.ToString().size(); ++at) {
        const char letter = skill.ToString()[at];
        const bool startsWord = std::isupper(static_cast<unsigned char>(letter)) && at > 0 &&
                                !std::isupper(static_cast<unsigned char>(skill.ToString()[at - 1]));
        if (at == 0 || startsWord) {
            name += '_';
        }
        if (letter != '_') {
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        }
    }
    return name;
}

} // namespace

std::vector<std::string> RecordPreviews(DrivenGame& game, const std::filesystem::path& folder) {
    PlayerBot(game).ReachBattle();
    EmptyTheLevel(game);
    std::filesystem::create_directories(folder);
    const Handle<IUnit> hero = game_view::Hero();
    const CharacterId character = game_view::Resolve<ICharacterService>().GetSelected()->Id();
    const SkillsDecoderConfiguration& decoder = *game_view::Resolve<IConfigProviderService>()
                                                     .Require<UnitsSkillsDictionary>()
                                                     .GetDecoder(*hero->Stats().Preset())
                                                     .decoder;
    for (const SkillId& id : game_view::Resolve<ISkillConfiguration>().GetAllSkills(character)) {
        const SkillModels models = decoder.GetActiveSkills(id, 1);
        if (models.empty()) {
            continue;
        }
        UnitList enemies;
        const Handle<IActiveSkill> skill = Prepare(game, models, enemies);
        if (!skill) {
            Log::Warning("{} cannot start on the ground: it keeps its picture", id.ToString());
            continue;
        }
        const Path file = folder / (PreviewName(id) + ".ogv");
        std::ofstream(file, std::ios::binary) << Record(game, *skill, PreviewName(id));
        fmt::print("{}: {} ({} bytes)\n", id.ToString(), file.string(),
                   std::filesystem::file_size(file));
        Unstage(game, enemies);
    }
    std::vector<std::string> others;
    for (const CharacterId& each :
         game_view::Resolve<ICharacterConfiguration>().GetAllCharacters()) {
        if (each != character) {
            others.push_back(each.ToString());
        }
    }
    return others;
}

} // namespace korvath
