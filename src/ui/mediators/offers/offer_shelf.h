#pragma once

#include "engine/canvas/sprite.h"
#include "engine/video/video_player.h"
#include "metagame/core/ids.h"
#include "metagame/core/in_app_purchase.h"

#include <optional>
#include <string>
#include <string_view>

namespace korvath {

namespace utility {
class Timer;
}

class IAssetDatabase;
class ICharacterSkinSetConfig;
class IDefaultCharacterSkinSetConfiguration;
class IInAppPurchaseConfiguration;
class IOfferConfiguration;
class ISkillConfiguration;
struct SkillPreviewViewModel;

/// What the offer windows have in common: an offer's entry in the price catalog, its price texts,
/// and the skills and heroes it shows. Nothing is cached, so a patched configuration shows at once.
class OfferShelf {
public:
    OfferShelf(IOfferConfiguration& offers, IInAppPurchaseConfiguration& catalog,
               ISkillConfiguration& skills, IAssetDatabase& assets,
               IDefaultCharacterSkinSetConfiguration& defaultSkins, ICharacterSkinSetConfig& skins)
        : _offers(offers), _catalog(catalog), _skills(skills), _assets(assets),
          _defaultSkins(defaultSkins), _skins(skins) {}

    /// The catalog entry that the offer's price names. An offer priced otherwise has none, which is
    /// logged as "Can't find in-app purchase for <offerName>".
    std::optional<InAppPurchase> FindPurchase(const OfferId& offer,
                                              std::string_view offerName) const;
    std::optional<InAppProductId> FindProductId(const OfferId& offer,
                                                std::string_view offerName) const;

    /// "$4.99".
    static std::string PriceText(const InAppPurchase& purchase);
    /// The discount in whole percent, halves going to the even neighbour.
    static int DiscountPercent(const InAppPurchase& purchase);
    /// What the price would be without the discount, written as the price is.
    static std::string FullPriceText(const InAppPurchase& purchase);

    /// What is left of an offer's time: hours, minutes and seconds, two digits each, with the whole
    /// days before them once a day or more is left ("2d 03:15:10").
    static std::string CountdownText(utility::Timer& timer);

    /// The skill at its highest level, with its name, icon, picture and video. A skill that has no
    /// picture or video shows none.
    void FillSkillPreview(SkillPreviewViewModel& preview, const SkillId& skill) const;
    /// The hero's promotional picture, in its default skin.
    Sprite PromoPictureOf(const CharacterId& character) const;
    Sprite SpriteOf(const SpriteAssetId& id) const;
    /// None for an empty id.
    VideoClip VideoOf(const VideoClipAssetId& id) const;

private:
    IOfferConfiguration& _offers;
    IInAppPurchaseConfiguration& _catalog;
    ISkillConfiguration& _skills;
    IAssetDatabase& _assets;
    IDefaultCharacterSkinSetConfiguration& _defaultSkins;
    ICharacterSkinSetConfig& _skins;
};

} // namespace korvath
