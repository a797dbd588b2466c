/*
 * Finds built assets on disk by kind and id, reads them through the loaders and keeps them on one
 * shelf for each kind held in memory. `Fetch` and `Clip` look on the shelf first and load only on
 * a miss, while `Add` puts a ready-made asset on the same shelf through `Shelve`. A clip on its
 * shelf has a summary beside it, which `SummaryOf` counts on and which outlives the clip in
 * `ForgetUnheldClips`. Sounds and videos are only located, not kept.
 */
#include "engine/assets/asset_store.h"

#include "engine/assets/clip_data.h"
#include "engine/assets/gltf.h"
#include "engine/assets/image_data.h"
#include "engine/core/installation.h"

namespace korvath {
namespace {

struct KindInfo {
    std::string_view noun;
    std::string_view folder;
    std::string_view extension;
};

KindInfo InfoOf(AssetKind kind) {
    // The rows stand in the order of `AssetKind`, whose value is the index: a new kind needs its
    // row at the same place.
    static constexpr std::array<KindInfo, 5> kinds{{{"model", "models", ".glb"},
                                                    {"clip", "clips", ".glb"},
                                                    {"texture", "textures", ".png"},
                                                    {"sound", "sounds", ".wav"},
                                                    {"video", "videos", ".ogv"}}};
    return kinds[static_cast<std::size_t>(kind)];
}

/// Keeps the summary of a clip that has just been read or made, in place of any older one.
void Summarise(std::map<std::string, ClipSummary, std::less<>>& summaries, std::string_view id,
               const ClipData& clip) {
    ClipSummary summary{std::string(id), clip.duration, clip.loops, clip.events};
    // A clip read again after `ForgetUnheldClips` still has its summary. Assigning into that entry
    // keeps the address that `SummaryOf` has given out.
    if (const auto found = summaries.find(id); found != summaries.end()) {
        found->second = std::move(summary);
    } else {
        summaries.emplace(id, std::move(summary));
    }
}

/// A shelf holds its assets by unique pointer, or by shared pointer for those that are shared.
template <class Holder, class Asset>
Holder Hold(Asset asset) {
    if constexpr (std::is_same_v<Holder, std::unique_ptr<Asset>>) {
        return std::make_unique<Asset>(std::move(asset));
    } else {
        return std::make_shared<const Asset>(std::move(asset));
    }
}

// The reference returned points into the map, whose entries do not move when others come or go.
// Where the id is taken, the asset already there stays, the new one is dropped and the call
// throws.
template <class Shelf, class Asset>
const typename Shelf::mapped_type& Shelve(Shelf& shelf, std::string_view id, Asset asset) {
    using Holder = typename Shelf::mapped_type;
    const auto [place, isNew] = shelf.emplace(id, Hold<Holder>(std::move(asset)));
    if (!isNew) {
        throw AssetError(fmt::format("The asset \"{}\" is already loaded", id));
    }
    return place->second;
}

template <class Shelf, class Load>
const typename Shelf::mapped_type& Fetch(Shelf& shelf, std::string_view id, Load load) {
    const auto found = shelf.find(id);
    // `load` runs only on a miss. If it throws, nothing has been shelved, and the next call tries
    // again.
    return found != shelf.end() ? found->second : Shelve(shelf, id, load());
}

} // namespace

AssetStore::AssetStore() : AssetStore(installation::AssetFolder()) {}

AssetStore::AssetStore(std::filesystem::path folder) : _folder(std::move(folder)) {}

// Defined here, where the asset types are complete: the header only declares them, and the shelves
// must destroy them.
AssetStore::~AssetStore() = default;

const ModelData& AssetStore::Model(std::string_view id) {
    return *Fetch(_models, id, [&] { return gltf::LoadModel(File(AssetKind::Model, id)); });
}

ModelOutline AssetStore::Outline(std::string_view id) const {
    const auto found = _models.find(id);
    return found != _models.end() ? ModelOutline::Of(*found->second)
                                  : gltf::LoadModelOutline(File(AssetKind::Model, id));
}

std::shared_ptr<const ClipData> AssetStore::Clip(std::string_view id) {
    // Not done through `Fetch`, because a clip that has just been read must also be summarised.
    if (const auto found = _clips.find(id); found != _clips.end()) {
        return found->second;
    }
    const std::shared_ptr<const ClipData>& clip =
        Shelve(_clips, id, gltf::LoadClip(File(AssetKind::Clip, id)));
    Summarise(_summaries, id, *clip);
    return clip;
}

const ClipSummary& AssetStore::SummaryOf(std::string_view id) {
    if (const auto found = _summaries.find(id); found != _summaries.end()) {
        return found->second;
    }
    // Called for its effect: the clip it loads leaves a summary, so the search below finds one.
    Clip(id);
    return _summaries.find(id)->second;
}

const ImageData& AssetStore::Texture(std::string_view id) {
    return *Fetch(_textures, id, [&] { return LoadImage(File(AssetKind::Texture, id)); });
}

const ModelData& AssetStore::Add(std::string_view id, ModelData model) {
    return *Shelve(_models, id, std::move(model));
}

std::shared_ptr<const ClipData> AssetStore::Add(std::string_view id, ClipData clip) {
    const std::shared_ptr<const ClipData>& added = Shelve(_clips, id, std::move(clip));
    Summarise(_summaries, id, *added);
    return added;
}

const ImageData& AssetStore::Add(std::string_view id, ImageData texture) {
    return *Shelve(_textures, id, std::move(texture));
}

void AssetStore::Forget(AssetKind kind, std::string_view id) {
    if (!IsReadFromFile(kind, id)) {
        return; // Made in memory, it could not be read again.
    }
    const auto forget = [id](auto& shelf) {
        if (const auto found = shelf.find(id); found != shelf.end()) {
            shelf.erase(found);
        }
    };
    // Sounds and videos match no branch, as the store holds nothing of them.
    if (kind == AssetKind::Model) {
        forget(_models);
    } else if (kind == AssetKind::Clip) {
        forget(_clips);
        forget(_summaries);
    } else if (kind == AssetKind::Texture) {
        forget(_textures);
    }
}

void AssetStore::ForgetUnheldClips() {
    std::erase_if(_clips, [this](const auto& entry) {
        const auto& [id, clip] = entry;
        // A count of 1 is the shelf's own share. With one player holding the clip it is 2, and the
        // clip stays.
        return clip.use_count() == 1 && IsReadFromFile(AssetKind::Clip, id);
    });
}

bool AssetStore::Has(AssetKind kind, std::string_view id) const {
    const bool isLoaded = (kind == AssetKind::Model && _models.contains(id)) ||
                          (kind == AssetKind::Clip && _clips.contains(id)) ||
                          (kind == AssetKind::Texture && _textures.contains(id));
    std::error_code countsAsMissing;
    return isLoaded || std::filesystem::is_regular_file(PathOf(kind, id), countsAsMissing);
}

std::filesystem::path AssetStore::File(AssetKind kind, std::string_view id) const {
    std::filesystem::path file = PathOf(kind, id);
    std::error_code countsAsMissing;
    // With an error code the test answers false instead of throwing a filesystem error, so a path
    // that cannot be looked at is reported as a missing asset.
    if (!std::filesystem::is_regular_file(file, countsAsMissing)) {
        throw AssetError(fmt::format("There is no {} \"{}\" (looked for {})", InfoOf(kind).noun, id,
                                     file.string()));
    }
    return file;
}

std::vector<std::string> AssetStore::Ids(AssetKind kind) const {
    std::vector<std::string> ids;
    std::error_code countsAsEmpty;
    // A folder that is missing yields no entries, hence an empty list. Subfolders are not entered.
    for (const auto& entry :
         std::filesystem::directory_iterator(_folder / InfoOf(kind).folder, countsAsEmpty)) {
        if (entry.path().extension() == InfoOf(kind).extension) {
            ids.push_back(entry.path().stem());
        }
    }
    // The order in which a folder lists its files is unspecified.
    std::ranges::sort(ids);
    return ids;
}

// Asks the disk at the time of the call; nothing on the shelves records where an asset came from.
bool AssetStore::IsReadFromFile(AssetKind kind, std::string_view id) const {
    std::error_code countsAsMissing;
    return std::filesystem::is_regular_file(PathOf(kind, id), countsAsMissing);
}

std::filesystem::path AssetStore::PathOf(AssetKind kind, std::string_view id) const {
    const KindInfo info = InfoOf(kind);
    // The extension is appended as text, so a dot in the id survives: "door.open" becomes
    // "door.open.glb", and `Ids` gives "door.open" back.
    return _folder / info.folder / fmt::format("{}{}", id, info.extension);
}

} // namespace korvath
