#pragma once

#include <filesystem>
#include <string>

#include "engine/assets/clip_data.h"
#include "engine/assets/model_data.h"

/// Binary glTF 2.0 files to and from the engine's data.
///
/// The files are standard (right-handed, linear colours), so other tools can open and replace them.
/// A file read keeps all its data in its own binary chunk: buffers in other files are not followed.
/// What glTF has no word for is kept in "extras": "hidden" on nodes; "texture" on materials;
/// "loops", "groundSpeed" and "events" on animations. Whatever is loaded has been checked: no index
/// is out of range. Faults are thrown as an `AssetError` that names the file.
namespace korvath::gltf {

ModelData LoadModel(const std::filesystem::path& file);
/// The model's nodes, skins, materials and the outline of each mesh's parts, without reading its
/// vertices: the bounds are those that the file states for the positions, which are read only
/// where it states none. Everything is checked as `LoadModel` checks it, but for the vertices and
/// indices themselves (their range, and the numbers being finite).
ModelOutline LoadModelOutline(const std::filesystem::path& file);
/// Reads the file's first animation and names it after the file.
ClipData LoadClip(const std::filesystem::path& file);

std::string EncodeModel(const ModelData& model);
/// The file holds the nodes of `rig`, which must include every node that the clip moves.
std::string EncodeClip(const ClipData& clip, const ModelData& rig);

} // namespace korvath::gltf
