/*
 * Checks the skill data that ships for each hero: the tree that sells the skills, the decoder that
 * says what they give, the button icons and the asset packs. Heroes() lists whom to check, and the
 * names of the other documents are built from each hero's folder. The tests then match these
 * documents against one another by skill id, skill family and picture. The last test instead adds
 * small documents of its own, to see which of them loading refuses.
 */
#include "engine/assets/asset_store.h"
#include "engine/content/content_library.h"
#include "engine/reflection/data_reader.h"
#include "engine/reflection/data_writer.h"
#include "engine/video/video_decoder.h"
#include "metagame/configuration/data/unit_configs.h"
#include "skills/skill_catalogue.h"
#include "support/engine/engine_test.h"
#include "support/game/shipped_content.h"
#include "ui/assets/asset_database.h"
#include "units/contracts/skill_models.h"

#include <algorithm>
#include <map>
#include <ranges>
#include <set>

namespace korvath {
namespace {

/// A hero, whose skills are sold in `skill_tree_<folder>` and told in `<folder>_bought_skills`.
struct HeroSkills {
    // The id inside the hero's preset, which skills carry as their CharacterId; the folder below
    // only serves to build document names.
    std::string character;
    std::string folder;
};

// The list comes from the shipped content, so a hero added there is checked without a change here.
std::vector<HeroSkills> Heroes() {
    ShippedContent content(ContentLibrary::Current());
    std::vector<HeroSkills> heroes;
    for (const std::string& preset : content.Heroes()) {
        heroes.push_back({ContentLibrary::Current().Document(preset)["id"].AsString(),
                          ShippedContent::KindName(preset)});
    }
    return heroes;
}

const SkillSetConfig& TreeOf(const HeroSkills& hero) {
    return ContentLibrary::Current().Load<SkillSetConfig>(
        fmt::format("skill_tree_{}", hero.folder));
}

/// What each bought skill gives in battle.
const SkillsDecoderConfiguration& DecoderOf(const HeroSkills& hero) {
    return ContentLibrary::Current().Load<SkillsDecoderConfiguration>(
        fmt::format("{}_bought_skills", hero.folder));
}

using HeroSkillsTest = EngineTest;

TEST_F(HeroSkillsTest, EveryHeroSellsExactlyItsSkillsAndEachGivesSomethingInBattle) {
    for (const HeroSkills& hero : Heroes()) {
        SCOPED_TRACE(hero.character);
        const SkillSetConfig& tree = TreeOf(hero);
        const SkillsDecoderConfiguration& decoder = DecoderOf(hero);

        // Sorted lists, not sets, are compared, so a skill listed twice on one side and once on
        // the other fails too.
        std::vector<std::string> sold;
        for (const SkillConfig& skill : tree.Items) {
            sold.push_back(skill.Id.ToString());
            EXPECT_EQ(skill.CharacterId.ToString(), hero.character) << skill.Id.ToString();
        }
        // What the tree sells and what a purchase gives are told in two files, which must agree.
        std::vector<std::string> told;
        for (const DecodedSkill& skill : decoder.DecodedSkills) {
            told.push_back(skill.Id.ToString());
        }
        std::ranges::sort(sold);
        std::ranges::sort(told);
        EXPECT_EQ(sold, told);

        int roots = 0;
        for (const SkillConfig& skill : tree.Items) {
            const std::string& id = skill.Id.ToString();
            // A skill is a root when no skill in the tree unlocks it. If A unlocks B and C, those
            // two are children and the count is 1; a second skill that nothing unlocks makes it 2,
            // and a ring in which each is unlocked by another makes it 0.
            const bool isChild = std::ranges::any_of(tree.Items, [&](const SkillConfig& other) {
                return std::ranges::count(other.UnlockSkills, skill.Id) > 0;
            });
            roots += isChild ? 0 : 1;
            // One level to buy, and then it is whole.
            ASSERT_EQ(skill.Levels.size(), 2u) << id;
            // The size check just before stops the test first, so both indexes are in range.
            EXPECT_EQ(skill.Levels[0].Level, 0) << id;
            EXPECT_EQ(skill.Levels[1].Level, 1) << id << ": a bought skill would show as locked";
            EXPECT_TRUE(skill.Levels[0].LevelUpPrice) << id << " has no price";
            EXPECT_FALSE(skill.IconId.IsEmpty()) << id;

            // Asked at level 1, the level a skill has once it is bought.
            const SkillModels active = decoder.GetActiveSkills(skill.Id, 1);
            const auto passive = decoder.GetPassiveSkills(skill.Id, 1);
            EXPECT_FALSE(active.empty() && passive.empty()) << id << " gives nothing";
            // A passive that changes a move may show that move's presses too.
            EXPECT_TRUE(active.empty() || !skill.ComboSequence.empty())
                << id << " is pressed, but its card does not show how";
        }
        EXPECT_EQ(roots, 1) << "a tree grows from one skill";
    }
}

TEST_F(HeroSkillsTest, ASkillsCardShowsThePictureOfTheButtonThatStartsIt) {
    for (const HeroSkills& hero : Heroes()) {
        SCOPED_TRACE(hero.character);
        // In battle each family has one button, with the picture of its first listed model.
        const auto& resources = ContentLibrary::Current().Load<SkillsResources>(
            fmt::format("{}_button_icons", hero.folder));
        std::map<std::string, std::string> buttons;
        for (const SkillResource& each : resources.resourcesList) {
            // try_emplace leaves an existing entry alone, which is what keeps the first model's
            // picture when a family is listed again.
            buttons.try_emplace(each.model->skillFamily, each.icon.Id());
        }
        std::map<std::string, std::string> pictures;
        for (const std::string& pack :
             {std::string("assets_buttons"), fmt::format("assets_{}", hero.folder)}) {
            for (const SpriteAsset& each :
                 ContentLibrary::Current().Load<AssetPack>(pack).SpriteAssetSet) {
                // The first entry wins here too, so for an id found in both packs the picture from
                // assets_buttons is used.
                pictures.try_emplace(each.Id.ToString(), each.Sprite.Id());
            }
        }
        const SkillsDecoderConfiguration& decoder = DecoderOf(hero);
        for (const SkillConfig& skill : TreeOf(hero).Items) {
            const std::string& id = skill.Id.ToString();
            std::set<std::string> shown;
            for (const SkillComboItemData& step : skill.ComboSequence) {
                // For an icon id in neither pack, the index operator adds an empty entry instead
                // of failing, and the check below has to judge it.
                const std::string& picture = pictures[step.IconId.ToString()];
                // Pictures are compared by the id of the sprite, so two icon ids that share one
                // sprite count as the same picture.
                EXPECT_TRUE(std::ranges::count(buttons | std::views::values, picture) > 0)
                    << id << ": no button in battle shows " << step.IconId.ToString();
                shown.insert(picture);
            }
            // Finishers run under the button that chose them, so only families with a button
            // count; a move started from another's swing or jump shows that first press.
            std::set<std::string> starters;
            for (const auto& model : decoder.GetActiveSkills(skill.Id, 1)) {
                // Looking before indexing matters: indexing an absent family would add an empty
                // picture to buttons, and the search through its values for later skills would see
                // it.
                if (buttons.contains(model->skillFamily)) {
                    starters.insert(buttons[model->skillFamily]);
                }
            }
            // One match is enough: with starters a and b and a card that shows b and c, the skill
            // passes. A skill with no active model, or none whose family has a button, has no
            // starters and passes as well.
            EXPECT_TRUE(starters.empty() ||
                        std::ranges::any_of(starters,
                                            [&](const auto& each) { return shown.contains(each); }))
                << id << " does not show the button that starts it";
        }
    }
}

TEST_F(HeroSkillsTest, EverySkillThatIsPressedHasALoopingPreviewOfItInTheGame) {
    // 8 << 20 is 8,388,608 bytes, a limit on the previews of all heroes together, not of each one.
    constexpr std::uintmax_t MostBytes = 8 << 20;
    std::uintmax_t bytes = 0;
    for (const HeroSkills& hero : Heroes()) {
        const SkillSetConfig& tree = TreeOf(hero);
        const SkillsDecoderConfiguration& decoder = DecoderOf(hero);
        const AssetPack& pack =
            ContentLibrary::Current().Load<AssetPack>(fmt::format("assets_{}", hero.folder));
        for (const SkillConfig& skill : tree.Items) {
            const std::string& id = skill.Id.ToString();
            // A passive that changes one of his moves, such as a quicker dodge, is shown by it.
            const auto passives = decoder.GetPassiveSkills(skill.Id, 1);
            // A skill counts as pressed if it gives an active model, or if at least one of its
            // passives names a skill it changes.
            const bool isPressed = !decoder.GetActiveSkills(skill.Id, 1).empty() ||
                                   std::ranges::any_of(passives, [](const auto& each) {
                                       return static_cast<bool>(each->ChangedSkill());
                                   });
            if (!isPressed) {
                // The rule holds the other way round too: a skill that is not pressed must name no
                // clip.
                EXPECT_TRUE(skill.VideoClipId.IsEmpty()) << id;
                continue;
            }
            // Only the hero's own pack is searched, so a clip that lies in another pack counts as
            // missing.
            const auto video =
                std::ranges::find(pack.VideoAssetSet, skill.VideoClipId, &VideoClipAsset::Id);
            ASSERT_NE(video, pack.VideoAssetSet.end()) << id << " has no preview in its pack";
            const std::filesystem::path file =
                Engine::Get<AssetStore>().File(AssetKind::Video, video->Video.id);
            // Added once per skill, so a clip that two skills share counts twice towards the
            // limit.
            bytes += std::filesystem::file_size(file);
            EXPECT_GE(VideoDecoder(file).FrameCount(), 30) << id;
        }
    }
    EXPECT_LT(bytes, MostBytes);
}

TEST_F(HeroSkillsTest, ASkillThatCouldNeverBeBoughtIsRefused) {
    // The first case has a level but none above 0, the second has no levels at all.
    for (const auto& [id, levels] :
         {std::pair{"only_level_0", R"([{"Level": 0}])"}, {"no_levels", "[]"}}) {
        // The doubled braces come out of fmt::format as single ones, and the lone pair after
        // Levels takes the case's list.
        ContentLibrary::Current().AddText(
            id, fmt::format(R"({{"$type": "SkillSetConfig", "Items": [{{"Id": "Nothing",
                "CharacterId": "Zeffa", "Levels": {}}}]}})",
                            levels));
        // The text is added outside the check, so the error has to come from Load.
        EXPECT_THROW(ContentLibrary::Current().Load<SkillSetConfig>(id), DataError) << id;
    }
    // The counterpart has the same fields and a level 1 besides, and it loads. That ties the
    // refusals above to the levels and not to some other part of the text.
    ContentLibrary::Current().AddText("sound", R"({"$type": "SkillSetConfig", "Items": [
        {"Id": "Something", "CharacterId": "Zeffa", "Levels": [{"Level": 0}, {"Level": 1}]}]})");
    EXPECT_NO_THROW(ContentLibrary::Current().Load<SkillSetConfig>("sound"));
}

} // namespace
} // namespace korvath
