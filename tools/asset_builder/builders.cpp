/*
 * Lists the kinds of asset source, pairing a folder and a file extension with the function that
 * turns such a file into output. Finished files share one function that copies them, while the
 * other entries name their own builder and the source paths that go with it.
 */
#include "city/city_builder.h"
#include "clips/clip_builder.h"
#include "driver/builder.h"
#include "models/model_builder.h"
#include "pictures/picture_builder.h"
#include "sounds/sound_builder.h"

namespace korvath::asset_builder {
namespace {

/// An artist's finished file needs no building; it goes to the folder of the same name.
void CopyFinished(BuildJob& job) {
    // Only the first folder of the path and the file name are kept: textures/ui/a.png is written
    // as textures/a.png. Finished files in different subfolders therefore need different names.
    const std::filesystem::path source = job.Source();
    job.Write(*source.begin() / source.filename(), job.Text());
}

} // namespace

// A folder can appear more than once, as "models" does for .model and .glb, so the folder alone
// does not identify a builder.
std::vector<Builder> AllBuilders() {
    return {
        {"models",
         ".model",
         BuildModel,
         {"tools/asset_builder/script", "tools/asset_builder/models",
          "src/engine/assets/gltf_writer.cpp"}},
        {"models", ".glb", CopyFinished},
        {"clips",
         ".clips",
         BuildClips,
         {"tools/asset_builder/script", "tools/asset_builder/clips",
          "src/engine/assets/gltf_writer.cpp"}},
        {"clips", ".glb", CopyFinished},
        {"city",
         ".city",
         BuildCity,
         {"tools/asset_builder/script", "tools/asset_builder/models", "tools/asset_builder/city",
          "src/engine/assets/gltf_writer.cpp"}},
        {"textures",
         ".picture",
         pictures::BuildPictures,
         {"tools/asset_builder/source_lines", "tools/asset_builder/pictures"}},
        {"sounds",
         ".sound",
         sounds::BuildSounds,
         {"tools/asset_builder/source_lines", "tools/asset_builder/sounds"}},
        {"textures", ".png", CopyFinished},
        {"sounds", ".wav", CopyFinished},
        {"videos", ".ogv", CopyFinished},
    };
}

} // namespace korvath::asset_builder
