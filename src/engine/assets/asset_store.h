#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_error.h"

namespace korvath {

struct ClipData;
struct ClipSummary;
struct ImageData;
struct ModelData;
struct ModelOutline;

enum class AssetKind { Model, Clip, Texture, Sound, Video };

/// The built assets, by id: `Engine::Get<AssetStore>().Model("vornik")`.
///
/// Each is read on first use and then kept, at the same address, until it is forgotten. Clips are
/// shared with whoever plays them, and those that nobody holds any more can be let go together.
/// An asset that is missing or corrupt throws an `AssetError` that names it.
class AssetStore {
public:
    /// Reads from the folder that the asset builder wrote.
    AssetStore();
    explicit AssetStore(std::filesystem::path folder);
    ~AssetStore();

    const ModelData& Model(std::string_view id);
    /// The model without its vertices: made from the store's copy where it has one, and otherwise
    /// read from the file without them, and not kept.
    ModelOutline Outline(std::string_view id) const;
    /// The store keeps its own share until `ForgetUnheldClips`, so a plain reference to the clip
    /// stays good until then.
    std::shared_ptr<const ClipData> Clip(std::string_view id);
    /// The length, looping and events of a clip, which stay known after its tracks are let go: a
    /// clip is read for them only the first time. The reference stays good until the clip is
    /// forgotten by `Forget`.
    const ClipSummary& SummaryOf(std::string_view id);
    const ImageData& Texture(std::string_view id);

    /// Registers an asset that was made in memory. Its id must not be loaded already.
    const ModelData& Add(std::string_view id, ModelData model);
    std::shared_ptr<const ClipData> Add(std::string_view id, ClipData clip);
    const ImageData& Add(std::string_view id, ImageData texture);

    /// Drops a model, clip or picture read from its file, which its next use reads again. Nothing
    /// may still refer to it. One made in memory stays.
    void Forget(AssetKind kind, std::string_view id);
    /// Drops each clip read from its file that nobody but the store holds, such as those of a
    /// level's enemies once they have gone. Whoever plays one later reads it again; its summary
    /// stays.
    void ForgetUnheldClips();

    bool Has(AssetKind kind, std::string_view id) const;
    /// The asset's file, for the kinds that their players read themselves. Throws if it is missing.
    std::filesystem::path File(AssetKind kind, std::string_view id) const;
    /// The ids of all files of a kind, sorted.
    std::vector<std::string> Ids(AssetKind kind) const;

private:
    template <class Asset, class Holder = std::unique_ptr<Asset>>
    using Shelf = std::map<std::string, Holder, std::less<>>;

    std::filesystem::path PathOf(AssetKind kind, std::string_view id) const;
    bool IsReadFromFile(AssetKind kind, std::string_view id) const;

    std::filesystem::path _folder;
    Shelf<ModelData> _models;
    Shelf<ClipData, std::shared_ptr<const ClipData>> _clips;
    std::map<std::string, ClipSummary, std::less<>> _summaries;
    Shelf<ImageData> _textures;
};

} // namespace korvath
