/*
 * Builds a model's objects in two passes: each node first becomes an object, then those that carry
 * a mesh get a renderer. A skin names its joints by node index, so the objects must all exist
 * before the first skin is set. Meshes come from the library's prepared model, which other users
 * of the same id share.
 */
#include "engine/render/model.h"

#include "engine/assets/model_data.h"
#include "engine/core/engine.h"
#include "engine/reflection/describe.h"
#include "engine/render/material.h"
#include "engine/render/model_library.h"

namespace korvath {
namespace {

using Objects = std::vector<Handle<SceneObject>>;

Objects CreateNodes(const ModelData& data, SceneObject& root) {
    Objects objects;
    for (const ModelNode& node : data.nodes) {
        // A parent must come before its children in the node list: a node with parent 2 reads the
        // third object made so far. A negative parent means the root.
        const Handle<SceneObject> parent = node.parent < 0 ? Handle(&root) : objects[node.parent];
        const Handle<SceneObject> object = node.active
                                               ? SceneObject::Create(node.name, parent)
                                               : SceneObject::CreateInactive(node.name, parent);
        object->SetLocalTransform(node.pose.position, node.pose.rotation, node.pose.scale);
        object->SetLayer(root.GetLayer());
        objects.push_back(object);
    }
    return objects;
}

MeshRenderer& AddSkinnedRenderer(SceneObject& object, const SkinData& skin, const Objects& nodes) {
    Objects joints;
    for (const int joint : skin.joints) {
        // Keeps the skin's order, so that each joint still pairs with the inverse bind matrix at
        // its index.
        joints.push_back(nodes[joint]);
    }
    SkinnedMeshRenderer& renderer = *object.Add<SkinnedMeshRenderer>();
    renderer.SetSkin(std::move(joints), skin.inverseBindMatrices);
    return renderer;
}

} // namespace

KORVATH_DESCRIBE(Model) {
    type.Field("model", &Self::_id)
        .Field("material", &Self::_material)
        .Field("castsShadow", &Self::_castsShadow);
}

void Model::BuildChildren() {
    if (std::exchange(_built, true)) {
        return;
    }
    const DrawableModel& model = Engine::Get<ModelLibrary>().Get(_id);
    const Objects objects = CreateNodes(*model.data, Object());
    for (std::size_t index = 0; index < objects.size(); ++index) {
        const ModelNode& node = model.data->nodes[index];
        if (node.mesh < 0) {
            continue;
        }
        SceneObject& object = *objects[index];
        MeshRenderer& renderer =
            node.skin < 0 ? *object.Add<MeshRenderer>()
                          : AddSkinnedRenderer(object, model.data->skins[node.skin], objects);
        const DrawableModel::Shape& shape = model.shapes[node.mesh];
        renderer.SetParts(shape.parts, shape.farParts, shape.lightParts);
        // A single material is enough for a mesh of several parts, since the last in the list
        // serves all further ones.
        renderer.SetMaterials(_material ? std::vector{_material.Shared()} : shape.materials);
        renderer.castsShadow = _castsShadow;
    }
}

} // namespace korvath
