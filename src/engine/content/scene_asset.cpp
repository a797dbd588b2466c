/*
 * Describes a scene's data to the reader, and checks it by building its objects and destroying
 * them again.
 */
#include "engine/content/scene_asset.h"

#include "engine/content/object_builder.h"
#include "engine/reflection/describe.h"

namespace korvath {

bool SceneAsset::Exists(std::string_view id) {
    ContentLibrary& content = ContentLibrary::Current();
    // The order matters: the document is asked for only once the id is known to exist.
    return content.Contains(id) &&
           content.Document(id)["$type"] == Json(TypeOf<SceneAsset>().Name());
}

void SceneAsset::Check() const {
    for (const Handle<SceneObject> root : BuildObjects(objects, {})) {
        root->Destroy();
    }
}

KORVATH_DESCRIBE_AS(SceneAsset, "Scene") {
    type.Field("objects", &Self::objects);
}

} // namespace korvath
