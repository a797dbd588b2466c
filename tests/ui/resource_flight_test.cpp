/*
 * Covers how an amount of a resource is shown: first the flight of particles that carries it to a
 * counter in shares, then the factory that turns a content item into the icon, rarity and labels
 * of its card. The flight is started by a command with one callback for each share that lands and
 * one for the end, and the test adds up what those callbacks receive.
 */
#include "engine/core/time.h"
#include "metagame/core/content.h"
#include "support/game/window_test.h"
#include "ui/mediators/cash/content_item_view_model_factory.h"
#include "ui/views/cash/cash_popups.h"
#include "ui/views/cash/move_resource_popup.h"
#include "ui/views/style/view_settings.h"
#include "ui/views/widgets/content_item.h"

#include <numeric>

namespace korvath {
namespace {

using ResourceFlightTest = WindowTest;

TEST_F(ResourceFlightTest, TheSharesAddUpAndOnlyTheLastLandingCompletes) {
    Open<CashPopupViewModel>();
    const auto flight = scope.Resolve<IPopupProvider>().Get<MoveResourcePopupViewModel>();
    // The game's time stands still from here, so the flight has to land on time that the scale
    // does not touch.
    Time::SetScale(0.0f);
    std::vector<int> shares;
    int completions = 0;
    const auto fly = [&](int amount) {
        flight->MoveResources.Execute(
            {Sprite("cash_note"), canvas, Widget("CashAmount"), amount},
            [&](int share) { shares.push_back(share); }, [&] { ++completions; });
    };

    // Nothing to carry still completes, and at once, with no time run. The exchange sets the count
    // back to 0 for the flights below.
    fly(0);
    EXPECT_EQ(std::exchange(completions, 0), 1);

    EXPECT_TRUE(LeavesTheGamesNumbers([&] {
        // The second flight starts 0.2 seconds after the first, while that one is under way. Their
        // shares must add up to 1003 + 1 = 1004, and the two together complete once.
        fly(1003);
        RunFor(0.2f);
        fly(1);
        RunFor(2.0f);
    }));
    EXPECT_GT(shares.size(), 10u);
    EXPECT_EQ(std::reduce(shares.begin(), shares.end()), 1004);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Widget("resource_particle"));
}

TEST(ContentItemViewModelFactoryTest, ShowsAnAmountOnlyForWhatIsCounted) {
    // Cash has a sprite of its own here; the shards, the token and the character are not listed
    // and fall back to the gift.
    const ResourcesViewSettings settings{
        Sprite("gift"), {{std::make_shared<ResourceContent>(Cash()), Sprite("cash")}}};
    const CharacterId hero("Zeffa");
    const struct {
        ContentItem item;
        std::string icon;
        bool showsAmount;
        bool showsShard;
    } cases[] = {
        {ContentItem::Of(Cash(250)), "cash", true, false},
        {ContentItem::Of(CharacterShards(hero, 3)), "gift", true, true},
        {ContentItem::Of(AdToken(2)), "gift", false, false},
        {{std::make_shared<CharacterContent>(hero, 1), Rarity::Epic, false}, "gift", false, false},
        {{std::make_shared<SkillContent>(SkillId("Yank"), 1), Rarity::Rare, false},
         "",
         false,
         false},
    };
    for (const auto& [item, icon, showsAmount, showsShard] : cases) {
        const auto model = ContentItemViewModelFactory(settings).CreateItemViewModel(item);
        // Compared as integers, so the rarity on the view model and the one on the item must keep
        // the same numbering.
        EXPECT_EQ(int(model->ItemRarity.Value()), int(item.Rarity));
        EXPECT_EQ(model->IconSprite.Value().Id(), icon);
        EXPECT_EQ(model->ShowAmountLabel.Value(), showsAmount);
        EXPECT_EQ(model->ShowShardIcon.Value(), showsShard);
    }
}

} // namespace
} // namespace korvath
