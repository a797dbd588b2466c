/*
 * Turns configuration entries into what the offer windows display: price and countdown texts,
 * skill previews and hero pictures. A purchase is reached in two steps, from the offer to its
 * price and from the price's purchase id to the catalog, and the product id lookup builds on that
 * same path. Asset ids become sprites and videos through two small helpers, which the skill
 * preview and the promotional picture share.
 */
#include "ui/mediators/offers/offer_shelf.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "metagame/configuration/character_configuration.h"
#include "metagame/configuration/offer_configuration.h"
#include "metagame/configuration/skill_configuration.h"
#include "metagame/core/prices.h"
#include "ui/assets/asset_database.h"
#include "ui/views/widgets/skill_preview.h"
#include "units/factory/character_skin_set.h"
#include "utility/localization/localized_frase.h"
#include "utility/timers/timer.h"

#include <fmt/format.h>

namespace korvath {

std::optional<InAppPurchase> OfferShelf::FindPurchase(const OfferId& offer,
                                                      std::string_view offerName) const {
    // The pointer form of the cast yields null for any other kind of price, so such an offer ends
    // in the log line and an empty result, not in an exception.
    const auto* price = dynamic_cast<const InAppPurchasePrice*>(&_offers.GetPrice(offer));
    if (!price) {
        Log::Error("Can't find in-app purchase for {}", offerName);
        return std::nullopt;
    }
    return _catalog.GetPurchase(price->PurchaseId());
}

std::optional<InAppProductId> OfferShelf::FindProductId(const OfferId& offer,
                                                        std::string_view offerName) const {
    // A failure has already been logged by FindPurchase, so it is only passed on as an empty
    // result.
    if (const std::optional<InAppPurchase> purchase = FindPurchase(offer, offerName)) {
        return _catalog.GetProductId(purchase->Id);
    }
    return std::nullopt;
}

std::string OfferShelf::PriceText(const InAppPurchase& purchase) {
    return fmt::format("${:.2f}", purchase.PriceUSD);
}

int OfferShelf::DiscountPercent(const InAppPurchase& purchase) {
    // The discount is stored as a fraction: 0.25 gives 25, and 0.125 gives 12.5, which rounds to
    // 12.
    return RoundHalfEvenToInt(static_cast<float>(purchase.Discount * 100.0));
}

std::string OfferShelf::CountdownText(utility::Timer& timer) {
    std::string text = timer.GetFormatedTime("{0:D2}:{1:D2}:{2:D2}");
    // With less than a day left the day count is 0 and the timer's own text stays without a
    // prefix.
    if (const int days = (timer.TriggerDate() - Time::UtcNow()).Days(); days >= 1) {
        text = Localize("offers.days_left", {days}) + " " + text;
    }
    return text;
}

std::string OfferShelf::FullPriceText(const InAppPurchase& purchase) {
    // A discount of everything has no price to go back to.
    if (purchase.Discount >= 1.0) {
        return PriceText(purchase);
    }
    // The stored price already has the discount taken off, so dividing by the remaining share
    // undoes it: 4.99 at a discount of 0.75 gives 19.96.
    return fmt::format("${:.2f}", purchase.PriceUSD / (1.0 - purchase.Discount));
}

void OfferShelf::FillSkillPreview(SkillPreviewViewModel& preview, const SkillId& skill) const {
    preview.SkillIconViewModel.Icon.SetValue(SpriteOf(_skills.GetIconId(skill)));
    preview.SkillIconViewModel.SkillState.SetValue(SkillUpgradeState::MaxLevel);
    preview.SkillId.SetValue(skill.ToString());
    preview.SkillName.SetValue(_skills.GetLocalizedNameKey(skill));
    const SpriteAssetId picture = _skills.GetPreviewIconId(skill);
    // Setting an empty sprite also clears a picture left in the view model by an earlier skill.
    preview.SkillPreviewImage.SetValue(picture.IsEmpty() ? Sprite() : SpriteOf(picture));
    preview.SkillPreviewVideoClip.SetValue(VideoOf(_skills.GetVideoClipId(skill)));
}

Sprite OfferShelf::PromoPictureOf(const CharacterId& character) const {
    const CharacterSkinConfig& skin =
        _skins.GetCharacterSkinConfig(_defaultSkins.GetDefaultCharacterSkin(character));
    return SpriteOf(skin.PromoCharacterSprite);
}

VideoClip OfferShelf::VideoOf(const VideoClipAssetId& id) const {
    return id.IsEmpty() ? VideoClip() : _assets.GetVideoClipAsset(id).Video;
}

Sprite OfferShelf::SpriteOf(const SpriteAssetId& id) const {
    return _assets.GetSpriteAsset(id).Sprite;
}

} // namespace korvath
