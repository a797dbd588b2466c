/*
 * Looks up sprites and video clips by id across the database's own lists and the packs attached to
 * it. The getters go through Find, which gives own lists and packs equal rank, and they turn a
 * missing record into an exception. AddPacksFrom widens the search, so it has to run before the
 * lookups that need its packs. Results are references into the stored lists, so changing a list
 * can invalidate them.
 */
#include "ui/assets/asset_database.h"

#include "engine/content/content_library.h"
#include "engine/reflection/describe.h"
#include "metagame/configuration/configuration_exception.h"
#include "metagame/configuration/data/record_lookup.h"
#include "metagame/core/assert_utils.h"
#include "metagame/core/lookup.h"

#include <fmt/ranges.h>

namespace korvath {
namespace {

/// The one item with that id among the database's own and those of its packs, or null.
template <class Item, class Id>
const Item* Find(const std::vector<Item>& own, const std::vector<AssetRef<AssetPack>>& packs,
                 std::vector<Item> AssetPack::* list, const Id& id) {
    // No source overrides another. An id present in the own list and in one pack gives two
    // non-null candidates, which the last FindSingle rejects; stopping at the first hit would hide
    // the duplicate.
    std::vector<const Item*> candidates{FindSingle(own, &Item::Id, id)};
    for (const AssetRef<AssetPack>& pack : packs) {
        candidates.push_back(FindSingle((*pack).*list, &Item::Id, id));
    }
    const auto found = FindSingle(candidates, [](const Item* item) { return item != nullptr; });
    return found ? *found : nullptr;
}

} // namespace

const VideoClipAsset& AssetDatabase::GetVideoClipAsset(const VideoClipAssetId& assetId) const {
    AssertUtils::NotEmpty(assetId, "assetId");
    return RequireRecord(Find(VideoAssetSet, AssetPackSet, &AssetPack::VideoAssetSet, assetId),
                         "VideoClipAsset with id", assetId.ToString());
}

const SpriteAsset& AssetDatabase::GetSpriteAsset(const SpriteAssetId& assetId) const {
    AssertUtils::NotEmpty(assetId, "assetId");
    return RequireRecord(Find(SpriteAssetSet, AssetPackSet, &AssetPack::SpriteAssetSet, assetId),
                         "SpriteAsset with id", assetId.ToString());
}

const SpriteAsset&
AssetDatabase::GetFirstSpriteAsset(const std::vector<SpriteAssetId>& assetIds) const {
    AssertUtils::IsValidArg(!assetIds.empty(), "assetIds");
    std::vector<std::string> tried;
    // Order is preference: for ids a and b with just b listed, b's asset is returned; with
    // neither, the message names [a,b].
    for (const SpriteAssetId& id : assetIds) {
        if (const SpriteAsset* found =
                Find(SpriteAssetSet, AssetPackSet, &AssetPack::SpriteAssetSet, id)) {
            return *found;
        }
        tried.push_back(id);
    }
    throw ConfigurationException(
        fmt::format("Can't find SpriteAsset with id from [{}]", fmt::join(tried, ",")));
}

void AssetDatabase::AddPacksFrom(const std::string& folder) {
    for (const std::string& id : ContentLibrary::Current().IdsOf<AssetPack>(folder)) {
        // Appends without looking for repeats. Adding one folder twice lists its packs twice, and
        // Find then rejects their ids as duplicates.
        AssetPackSet.emplace_back(id);
    }
}

KORVATH_DESCRIBE(SpriteAsset) {
    type.Field("Id", &Self::Id).Field("Sprite", &Self::Sprite);
}

KORVATH_DESCRIBE(VideoClipAsset) {
    type.Field("Id", &Self::Id).Field("Video", &Self::Video);
}

KORVATH_DESCRIBE(AssetPack) {
    type.Field("VideoAssetSet", &Self::VideoAssetSet)
        .Field("SpriteAssetSet", &Self::SpriteAssetSet);
}

// The folder setting is not kept as a value; setting it runs AddPacksFrom, which adds to
// AssetPackSet.
KORVATH_DESCRIBE(AssetDatabase) {
    type.Field("VideoAssetSet", &Self::VideoAssetSet)
        .Field("SpriteAssetSet", &Self::SpriteAssetSet)
        .Field("AssetPackSet", &Self::AssetPackSet)
        .Setter("folder", &Self::AddPacksFrom);
}

} // namespace korvath
