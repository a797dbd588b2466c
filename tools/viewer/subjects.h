#pragma once

#include <string>

#include "engine/scene/scene_object.h"
#include "view_options.h"

namespace korvath {
struct ClipData;
}

namespace korvath::viewer {

/// Takes the game's own components, which the viewer does not know, out of a scene or template and
/// of the templates that it uses.
void KeepOnlyEngineComponents(const std::string& id);

/// The template of that id, or else the model, with the nodes and the pose that the options ask
/// for.
Handle<SceneObject> PlaceSubject(const std::string& id, const ViewOptions& options);

void Pose(SceneObject& subject, const ClipData& clip, float time);

/// Runs the engine's frames for that long.
void LetTimePass(float seconds);

} // namespace korvath::viewer
