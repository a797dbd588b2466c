/*
 * Turns a model, or one animation clip with its rig, into the bytes of a binary glTF file. A
 * Writer collects nodes, materials, meshes, skins and an animation in one tinygltf model, while
 * vertex, matrix and key data goes through Store into a single shared buffer. Elements are
 * appended in source order to lists that start empty, so the indices held by nodes, mesh parts and
 * skins stay valid without remapping. Values are mirrored into glTF's handedness on the way in,
 * and Bytes comes last because it may drop the buffer.
 */
#include <sstream>

#include <tiny_gltf.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/gltf.h"
#include "engine/assets/gltf_space.h"

namespace korvath::gltf {
namespace {

using tinygltf::Value;

// Widens a vector's float components to the doubles tinygltf keeps in its JSON fields. The pointer
// pair spans length() components, so they must lie next to each other in memory.
template <class Vector>
std::vector<double> Numbers(const Vector& vector) {
    return {&vector[0], &vector[0] + vector.length()};
}

// glTF wants rotations as x, y, z, w; naming each component keeps that order independent of how
// Quat stores or constructs itself.
Vec4 AsVector(Quat rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

/// A glTF file being put together.
class Writer {
public:
    // Store writes to buffer 0 and AddNodes hangs roots under scene 0, so both must exist before
    // anything is added.
    Writer() {
        _file.asset.generator = "korvath-assets";
        _file.buffers.emplace_back();
        _file.scenes.emplace_back();
        _file.defaultScene = 0;
    }

    // A parent has to come before its children in model.nodes, because its entry in the file is
    // looked up while the child is being added. A negative parent makes the node a root of the
    // scene.
    void AddNodes(const ModelData& model, bool withMeshes) {
        for (const ModelNode& source : model.nodes) {
            const int index = static_cast<int>(_file.nodes.size());
            tinygltf::Node& node = _file.nodes.emplace_back();
            node.name = source.name;
            node.translation = Numbers(OtherHand(source.pose.position));
            node.rotation = Numbers(AsVector(OtherHand(source.pose.rotation)));
            // Scale needs no mirroring: flipping x before and after a scale along the axes cancels
            // out.
            node.scale = Numbers(source.pose.scale);
            // -1 is tinygltf's mark for "none", so a clip's rig carries only the hierarchy and
            // poses.
            node.mesh = withMeshes ? source.mesh : -1;
            node.skin = withMeshes ? source.skin : -1;
            // An inactive node is still written, with a flag in its extras; leaving it out would
            // shift the index of each node after it.
            if (!source.active) {
                node.extras = Value(Value::Object{{"hidden", Value(true)}});
            }
            (source.parent < 0 ? _file.scenes[0].nodes : _file.nodes[source.parent].children)
                .push_back(index);
        }
    }

    void AddMaterial(const MaterialData& source) {
        tinygltf::Material& material = _file.materials.emplace_back();
        material.name = source.name;
        // glTF color factors are linear. An sRGB channel of 0.5 becomes about 0.214, while alpha
        // passes through unchanged.
        material.pbrMetallicRoughness.baseColorFactor = Numbers(ToLinear(source.color));
        material.pbrMetallicRoughness.metallicFactor = 0.0;
        // Roughness is the reverse of gloss: a gloss of 0.25 gives a roughness of 0.75.
        material.pbrMetallicRoughness.roughnessFactor = 1.0 - source.gloss;
        material.alphaMode = source.transparent ? "BLEND" : "OPAQUE";
        material.doubleSided = source.doubleSided;
        if (source.unlit) {
            material.extensions[UnlitExtension] = Value(Value::Object{});
            // Assigning instead of appending keeps the name listed once, however many materials
            // are unlit.
            _file.extensionsUsed = {UnlitExtension};
        }
        // The texture travels as a plain string in the extras, not as a glTF texture with an
        // image.
        if (!source.texture.empty()) {
            material.extras = Value(Value::Object{{"texture", Value(source.texture)}});
        }
    }

    void AddMesh(const MeshData& source) {
        tinygltf::Mesh mesh;
        mesh.name = source.name;
        for (const MeshPart& part : source.parts) {
            mesh.primitives.push_back(PrimitiveOf(part));
        }
        _file.meshes.push_back(std::move(mesh));
    }

    void AddSkin(const SkinData& source) {
        tinygltf::Skin& skin = _file.skins.emplace_back();
        // Joints are node indices and can be copied as they are, since AddNodes keeps the model's
        // node order.
        skin.joints = source.joints;
        skin.inverseBindMatrices = Store(OtherHand(source.inverseBindMatrices), TINYGLTF_TYPE_MAT4);
    }

    // Fills animation 0, which AddChannel also writes to, so the entry is created before the
    // tracks are walked. Track nodes are resolved by name in the rig, and those indices fit the
    // file only if AddNodes was given the same rig.
    void AddClip(const ClipData& clip, const ModelData& rig) {
        _file.animations.emplace_back().name = clip.name;
        for (const ClipTrack& track : clip.tracks) {
            const int node = rig.FindNode(track.node);
            if (node < 0) {
                throw AssetError(fmt::format("The clip \"{}\" moves \"{}\", which its rig lacks",
                                             clip.name, track.node));
            }
            // Copies a channel's values into a vector, the form OtherHand and Store take. The
            // parentheses matter: braces would build a vector holding the two iterators.
            const auto values = [](const auto& channel) {
                return std::vector(channel.Values().begin(), channel.Values().end());
            };
            std::vector<Vec4> rotations;
            std::ranges::transform(OtherHand(values(track.rotation)), std::back_inserter(rotations),
                                   AsVector);
            AddChannel(node, "translation", track.position.Times(),
                       OtherHand(values(track.position)));
            AddChannel(node, "rotation", track.rotation.Times(), rotations);
            AddChannel(node, "scale", track.scale.Times(), values(track.scale));
        }
        Value::Array events;
        for (const ClipEvent& event : clip.events) {
            events.emplace_back(Value::Object{{"time", Value(double{event.time})},
                                              {"function", Value(event.function)},
                                              {"argument", Value(event.argument)}});
        }
        // Looping, duration, ground speed and events have no field in a glTF animation, so they go
        // into its extras.
        _file.animations[0].extras =
            Value(Value::Object{{"loops", Value(clip.loops)},
                                {"duration", Value(double{clip.duration})},
                                {"groundSpeed", Value(double{clip.groundSpeed})},
                                {"events", Value(std::move(events))}});
    }

    std::string Bytes() {
        // glTF does not allow a buffer of zero length, so a file that stored no data, such as one
        // with bare nodes, gets no buffer at all.
        if (_file.buffers[0].data.empty()) {
            _file.buffers.clear();
        }
        std::ostringstream stream;
        // The last two arguments turn pretty printing off and choose the binary container, which
        // holds the JSON and the buffer together.
        if (!tinygltf::TinyGLTF().WriteGltfSceneToStream(&_file, stream, false, true)) {
            throw AssetError("Cannot encode a glTF file");
        }
        return std::move(stream).str();
    }

private:
    tinygltf::Primitive PrimitiveOf(const MeshPart& part) {
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.material = part.material;
        // Mirroring x flips which side of a triangle faces out, so the indices must be rewound
        // along with the positions: 0, 1, 2 is stored as 0, 2, 1.
        primitive.indices = Store(OtherWinding(part.indices), TINYGLTF_TYPE_SCALAR,
                                  TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
        auto& attributes = primitive.attributes;
        attributes["POSITION"] = StorePositions(OtherHand(part.positions));
        attributes["NORMAL"] = Store(OtherHand(part.normals), TINYGLTF_TYPE_VEC3);
        if (!part.colors.empty()) {
            std::vector<Vec4> colors;
            std::ranges::transform(part.colors, std::back_inserter(colors), ToLinear);
            attributes["COLOR_0"] = Store(colors, TINYGLTF_TYPE_VEC4);
        }
        if (!part.uvs.empty()) {
            attributes["TEXCOORD_0"] = Store(part.uvs, TINYGLTF_TYPE_VEC2);
        }
        // Weights are written only together with joints. Each joints element must be four single
        // bytes to match the accessor type declared here.
        if (!part.joints.empty()) {
            attributes["JOINTS_0"] =
                Store(part.joints, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
            attributes["WEIGHTS_0"] = Store(part.weights, TINYGLTF_TYPE_VEC4);
        }
        return primitive;
    }

    template <class Element>
    void AddChannel(int node, const char* path, const KeyTimes& keys,
                    const std::vector<Element>& values) {
        const std::span<const float> list = keys.List();
        // A channel without keys is left out, so the node keeps the pose AddNodes gave it. This
        // also guarantees StoreTimes a list with a front and a back.
        if (list.empty()) {
            return;
        }
        const std::vector<float> times(list.begin(), list.end());
        tinygltf::Animation& animation = _file.animations[0];
        tinygltf::AnimationChannel& channel = animation.channels.emplace_back();
        // The sampler is appended just below, so the current count is already its index.
        channel.sampler = static_cast<int>(animation.samplers.size());
        channel.target_node = node;
        channel.target_path = path;
        tinygltf::AnimationSampler& sampler = animation.samplers.emplace_back();
        sampler.input = StoreTimes(times);
        sampler.output =
            Store(values, Element::length() == 4 ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3);
    }

    // Channels with identical key times share one accessor, found by comparing the whole list.
    // Three channels keyed at 0, 0.5 and 1 store those times once, with minimum 0 and maximum 1.
    // Taking the first and last key as the limits relies on times in ascending order.
    int StoreTimes(const std::vector<float>& times) {
        const auto [place, isNew] = _storedTimes.try_emplace(times);
        if (isNew) {
            place->second = Store(times, TINYGLTF_TYPE_SCALAR);
            _file.accessors.back().minValues = {times.front()};
            _file.accessors.back().maxValues = {times.back()};
        }
        return place->second;
    }

    // glTF requires bounds on positions. They are measured on the mirrored values passed in, so a
    // source x range of 1 to 3 is recorded as -3 to -1.
    int StorePositions(const std::vector<Vec3>& positions) {
        Vec3 least(std::numeric_limits<float>::max());
        Vec3 most = -least;
        for (const Vec3& position : positions) {
            least = glm::min(least, position);
            most = glm::max(most, position);
        }
        const int accessor = Store(positions, TINYGLTF_TYPE_VEC3);
        // Store has just appended the accessor, so back() is the one these bounds belong to.
        _file.accessors.back().minValues = Numbers(least);
        _file.accessors.back().maxValues = Numbers(most);
        return accessor;
    }

    /// Appends the elements to the buffer and returns their accessor.
    template <class Element>
    int Store(const std::vector<Element>& elements, int type,
              int componentType = TINYGLTF_COMPONENT_TYPE_FLOAT) {
        // Each call makes one view, starting where the buffer ends, and one accessor. Three Vec3
        // values add 36 bytes with a count of 3, since whole elements are counted, not floats.
        // Element must be tightly packed and agree with type and componentType; nothing here
        // checks that.
        std::vector<unsigned char>& data = _file.buffers[0].data;
        tinygltf::BufferView& view = _file.bufferViews.emplace_back();
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = elements.size() * sizeof(Element);
        const auto* bytes = reinterpret_cast<const unsigned char*>(elements.data());
        data.insert(data.end(), bytes, bytes + view.byteLength);

        tinygltf::Accessor& accessor = _file.accessors.emplace_back();
        accessor.bufferView = static_cast<int>(_file.bufferViews.size()) - 1;
        accessor.count = elements.size();
        accessor.type = type;
        accessor.componentType = componentType;
        return static_cast<int>(_file.accessors.size()) - 1;
    }

    tinygltf::Model _file;
    // Maps a list of key times to the accessor that already holds it.
    std::map<std::vector<float>, int> _storedTimes;
};

} // namespace

std::string EncodeModel(const ModelData& model) {
    Writer writer;
    writer.AddNodes(model, true);
    for (const MaterialData& material : model.materials) {
        writer.AddMaterial(material);
    }
    for (const MeshData& mesh : model.meshes) {
        writer.AddMesh(mesh);
    }
    for (const SkinData& skin : model.skins) {
        writer.AddSkin(skin);
    }
    return writer.Bytes();
}

// The rig's nodes are written without meshes or skins, to give the animation channels something to
// target.
std::string EncodeClip(const ClipData& clip, const ModelData& rig) {
    Writer writer;
    writer.AddNodes(rig, false);
    writer.AddClip(clip, rig);
    return writer.Bytes();
}

} // namespace korvath::gltf
