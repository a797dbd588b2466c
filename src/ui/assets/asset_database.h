#pragma once

#include "engine/canvas/sprite.h"
#include "engine/content/asset_ref.h"
#include "engine/video/video_player.h"
#include "metagame/core/ids.h"

#include <vector>

namespace korvath {

struct SpriteAsset {
    SpriteAssetId Id;
    korvath::Sprite Sprite;
};

struct VideoClipAsset {
    VideoClipAssetId Id;
    VideoClip Video;
};

struct AssetPack {
    std::vector<VideoClipAsset> VideoAssetSet;
    std::vector<SpriteAsset> SpriteAssetSet;
};

/// The pictures and videos that the metagame's configuration names by id.
///
/// An id that is not listed is a ConfigurationException; one listed twice, an
/// InvalidOperationError.
class IAssetDatabase {
public:
    virtual ~IAssetDatabase() = default;
    virtual const VideoClipAsset& GetVideoClipAsset(const VideoClipAssetId& assetId) const = 0;
    virtual const SpriteAsset& GetSpriteAsset(const SpriteAssetId& assetId) const = 0;
    /// That of the first id that is listed.
    virtual const SpriteAsset&
    GetFirstSpriteAsset(const std::vector<SpriteAssetId>& assetIds) const = 0;
};

class AssetDatabase final : public IAssetDatabase {
public:
    const VideoClipAsset& GetVideoClipAsset(const VideoClipAssetId& assetId) const override;
    const SpriteAsset& GetSpriteAsset(const SpriteAssetId& assetId) const override;
    const SpriteAsset&
    GetFirstSpriteAsset(const std::vector<SpriteAssetId>& assetIds) const override;

    /// Adds every AssetPack in that folder of content/.
    void AddPacksFrom(const std::string& folder);

    std::vector<VideoClipAsset> VideoAssetSet;
    std::vector<SpriteAsset> SpriteAssetSet;
    std::vector<AssetRef<AssetPack>> AssetPackSet;
};

} // namespace korvath
