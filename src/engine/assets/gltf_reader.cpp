#include <bit>
#include <cstring>

#include <tiny_gltf.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/gltf.h"
#include "engine/assets/gltf_space.h"

namespace korvath::gltf {
namespace {

using tinygltf::Value;

void Require(bool holds, const char* fault) {
    if (!holds) {
        throw std::runtime_error(fault);
    }
}

template <class Element>
const Element& At(const std::vector<Element>& elements, int index) {
    Require(index >= 0 && index < std::ssize(elements), "an index is out of range");
    return elements[index];
}

template <class Element>
int OptionalIndex(const std::vector<Element>& elements, int index) {
    Require(index < std::ssize(elements), "an index is out of range");
    return std::max(index, -1);
}

const Value* Extra(const Value& extras, const char* key) {
    return extras.Has(key) ? &extras.Get(key) : nullptr;
}

bool Flag(const Value& extras, const char* key) {
    const Value* value = Extra(extras, key);
    return value && value->Get<bool>();
}

float Number(const Value& extras, const char* key) {
    const Value* value = Extra(extras, key);
    return value ? static_cast<float>(value->GetNumberAsDouble()) : 0.0f;
}

std::string Text(const Value& extras, const char* key) {
    const Value* value = Extra(extras, key);
    return value ? value->Get<std::string>() : std::string();
}

template <class Stored>
float Decode(const unsigned char* bytes, bool normalized) {
    Stored value;
    std::memcpy(&value, bytes, sizeof value);
    const float number = static_cast<float>(value);
    return normalized ? number / static_cast<float>(std::numeric_limits<Stored>::max()) : number;
}

/// Calls `action` with a value of the type in which the accessor's components are stored.
template <class Action>
decltype(auto) WithStoredType(const tinygltf::Accessor& accessor, Action&& action) {
    switch (accessor.componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return action(float{});
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return action(std::uint8_t{});
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return action(std::uint16_t{});
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        return action(std::uint32_t{});
    default:
        throw std::runtime_error("signed integer data is not supported");
    }
}

/// Tells by the bits, so that long lists are checked in a few instructions a number.
bool AreFinite(std::span<const float> numbers) {
    constexpr std::uint32_t exponent = 0x7f800000u;
    std::uint32_t infinite = 0;
    for (const float number : numbers) {
        infinite |= static_cast<std::uint32_t>((std::bit_cast<std::uint32_t>(number) & exponent) ==
                                               exponent);
    }
    return infinite == 0;
}

/// Most vertices of a part share their colour with the one before, and the curve is costly.
void ToSrgbInPlace(std::vector<Vec4>& colors) {
    Vec4 linear(0.0f);
    Vec4 srgb = ToSrgb(linear);
    for (Vec4& color : colors) {
        if (std::memcmp(&color, &linear, sizeof color) != 0) {
            linear = color;
            srgb = ToSrgb(color);
        }
        color = srgb;
    }
}

Quat AsRotation(Vec4 vector) {
    return OtherHand(Quat(vector.w, vector.x, vector.y, vector.z));
}

template <class Target>
Target FromNumbers(const std::vector<double>& numbers, Target fallback) {
    constexpr std::size_t count = sizeof(Target) / sizeof(float);
    if (numbers.size() == count) {
        std::ranges::transform(numbers, reinterpret_cast<float*>(&fallback),
                               [](double number) { return static_cast<float>(number); });
    }
    return fallback;
}

NodePose PoseOf(const tinygltf::Node& node) {
    if (!node.matrix.empty()) {
        const Mat4 matrix = OtherHand(FromNumbers(node.matrix, Mat4(1.0f)));
        const Vec3 scale(glm::length(matrix[0]), glm::length(matrix[1]), glm::length(matrix[2]));
        return {Vec3(matrix[3]), glm::quat_cast(glm::scale(matrix, 1.0f / scale)), scale};
    }
    return {OtherHand(FromNumbers(node.translation, Vec3(0.0f))),
            AsRotation(FromNumbers(node.rotation, Vec4(0.0f, 0.0f, 0.0f, 1.0f))),
            FromNumbers(node.scale, Vec3(1.0f))};
}

MaterialData MaterialOf(const tinygltf::Material& source) {
    const auto& surface = source.pbrMetallicRoughness;
    return {.name = source.name,
            .color = ToSrgb(FromNumbers(surface.baseColorFactor, Vec4(1.0f))),
            .texture = Text(source.extras, "texture"),
            .unlit = source.extensions.contains(UnlitExtension),
            .transparent = source.alphaMode == "BLEND",
            .doubleSided = source.doubleSided,
            .gloss = 1.0f - static_cast<float>(surface.roughnessFactor)};
}

/// A parsed glTF file. Faults are thrown without the file's name.
class Reader {
public:
    explicit Reader(const std::filesystem::path& file) {
        std::string error;
        std::string warning;
        if (!tinygltf::TinyGLTF().LoadBinaryFromFile(&_file, &error, &warning, file)) {
            throw std::runtime_error(error.substr(0, error.find('\n')));
        }
    }

    ModelData Model() const {
        ModelData model;
        const std::vector<int> newIndices = ReadNodes(model);
        std::ranges::transform(_file.materials, std::back_inserter(model.materials), MaterialOf);
        for (const tinygltf::Mesh& source : _file.meshes) {
            MeshData& mesh = model.meshes.emplace_back(MeshData{source.name});
            for (const tinygltf::Primitive& primitive : source.primitives) {
                mesh.parts.push_back(PartOf(primitive));
            }
        }
        for (const tinygltf::Skin& source : _file.skins) {
            SkinData& skin = model.skins.emplace_back();
            for (const int joint : source.joints) {
                skin.joints.push_back(At(newIndices, joint));
                Require(skin.joints.back() >= 0, "a joint is not in the scene");
            }
            skin.inverseBindMatrices = OtherHand(Read(source.inverseBindMatrices, Mat4(1.0f)));
            Require(skin.inverseBindMatrices.size() == skin.joints.size(), "a skin is incomplete");
        }
        CheckJoints(model);
        return model;
    }

    ClipData Clip() const {
        Require(!_file.animations.empty(), "it holds no animation");
        const tinygltf::Animation& animation = _file.animations.front();
        ClipData clip{.duration = Number(animation.extras, "duration"),
                      .loops = Flag(animation.extras, "loops"),
                      .groundSpeed = Number(animation.extras, "groundSpeed")};
        // Room for every track at once: growing would leave room unused, and copy the tracks.
        std::vector<int> nodes;
        std::ranges::transform(animation.channels, std::back_inserter(nodes),
                               &tinygltf::AnimationChannel::target_node);
        std::ranges::sort(nodes);
        clip.tracks.reserve(
            std::ranges::distance(nodes.begin(), std::ranges::unique(nodes).begin()));
        std::vector<KeyTimes> known;
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            ReadChannel(channel, At(animation.samplers, channel.sampler), clip, known);
        }
        if (const Value* events = Extra(animation.extras, "events")) {
            for (const Value& event : events->Get<Value::Array>()) {
                clip.events.push_back(
                    {Number(event, "time"), Text(event, "function"), Text(event, "argument")});
            }
        }
        std::ranges::stable_sort(clip.events, {}, &ClipEvent::time);
        return clip;
    }

private:
    /// Adds the scene's nodes, parents first, and returns where each of the file's nodes went.
    std::vector<int> ReadNodes(ModelData& model) const {
        std::vector<int> newIndices(_file.nodes.size(), -1);
        std::vector<std::pair<int, int>> waiting;
        const auto queue = [&](const std::vector<int>& children, int parent) {
            for (auto child = children.rbegin(); child != children.rend(); ++child) {
                waiting.emplace_back(*child, parent);
            }
        };
        queue(At(_file.scenes, std::max(_file.defaultScene, 0)).nodes, -1);
        while (!waiting.empty()) {
            const auto [index, parent] = waiting.back();
            waiting.pop_back();
            Require(At(newIndices, index) < 0, "its nodes are not a tree");
            const tinygltf::Node& node = _file.nodes[index];
            newIndices[index] = static_cast<int>(model.nodes.size());
            model.nodes.push_back(
                {node.name, parent, PoseOf(node), OptionalIndex(_file.meshes, node.mesh),
                 OptionalIndex(_file.skins, node.skin), !Flag(node.extras, "hidden")});
            queue(node.children, newIndices[index]);
        }
        return newIndices;
    }

    MeshPart PartOf(const tinygltf::Primitive& primitive) const {
        Require(primitive.mode == TINYGLTF_MODE_TRIANGLES, "only triangles are supported");
        MeshPart part;
        const auto attribute = [&]<class Element>(const char* name, Element fallback) {
            const auto found = primitive.attributes.find(name);
            if (found == primitive.attributes.end()) {
                return std::vector<Element>();
            }
            std::vector<Element> values = Read(found->second, fallback);
            Require(part.positions.empty() || values.size() == part.positions.size(),
                    "a mesh's attributes differ in length");
            return values;
        };
        part.positions = OtherHand(attribute("POSITION", Vec3()));
        part.normals = OtherHand(attribute("NORMAL", Vec3()));
        Require(!part.positions.empty() && !part.normals.empty(),
                "a mesh lacks positions or normals");
        part.colors = attribute("COLOR_0", Vec4(1.0f));
        ToSrgbInPlace(part.colors);
        part.uvs = attribute("TEXCOORD_0", Vec2());
        part.weights = attribute("WEIGHTS_0", Vec4());
        for (const Vec4& joints : attribute("JOINTS_0", Vec4())) {
            auto& slots = part.joints.emplace_back();
            for (int slot = 0; slot < 4; ++slot) {
                slots[slot] = static_cast<std::uint8_t>(AsIndex(joints[slot], 256));
            }
        }
        Require(part.joints.size() == part.weights.size(),
                "a mesh has joints or weights, not both");
        const std::vector<float> indices = Read(primitive.indices, 0.0f);
        part.indices.resize(indices.size());
        std::ranges::transform(indices, part.indices.begin(),
                               [&](float index) { return AsIndex(index, part.positions.size()); });
        Require(part.indices.size() % 3 == 0, "a triangle is incomplete");
        part.indices = OtherWinding(std::move(part.indices));
        part.material = OptionalIndex(_file.materials, primitive.material);
        return part;
    }

    static std::uint32_t AsIndex(float number, std::size_t count) {
        Require(number >= 0.0f && number < static_cast<float>(count), "an index is out of range");
        return static_cast<std::uint32_t>(number);
    }

    static void CheckJoints(const ModelData& model) {
        for (const ModelNode& node : model.nodes) {
            if (node.skin < 0 || node.mesh < 0) {
                continue;
            }
            for (const MeshPart& part : model.meshes[node.mesh].parts) {
                Require(!part.joints.empty(), "a skinned mesh has no joints");
                for (const auto& joints : part.joints) {
                    Require(std::ranges::max(joints) < model.skins[node.skin].joints.size(),
                            "a vertex names a joint that its skin lacks");
                }
            }
        }
    }

    /// The list of `times` that the clip already holds, or a new one that later channels can share.
    static KeyTimes Shared(std::vector<float> times, std::vector<KeyTimes>& known) {
        const auto same = std::ranges::find_if(known, [&](const KeyTimes& each) {
            const std::span<const float> list = each.List();
            return list.size() == times.size() &&
                   std::memcmp(list.data(), times.data(), list.size_bytes()) == 0;
        });
        return same != known.end() ? *same : known.emplace_back(std::move(times));
    }

    void ReadChannel(const tinygltf::AnimationChannel& channel,
                     const tinygltf::AnimationSampler& sampler, ClipData& clip,
                     std::vector<KeyTimes>& known) const {
        const tinygltf::Node& node = At(_file.nodes, channel.target_node);
        auto track = std::ranges::find(clip.tracks, node.name, &ClipTrack::node);
        if (track == clip.tracks.end()) {
            track = clip.tracks.insert(track, ClipTrack{node.name, PoseOf(node)});
        }
        std::vector<float> times = Read(sampler.input, 0.0f);
        const std::vector<Vec4> values = Read(sampler.output, Vec4());
        Require(!times.empty() && times.size() == values.size() && std::ranges::is_sorted(times),
                "a channel does not have one value for each of its rising times");
        clip.duration = std::max(clip.duration, times.back());
        const KeyTimes keys = Shared(std::move(times), known);
        if (channel.target_path == "translation") {
            track->position = {keys, OtherHand(std::vector<Vec3>(values.begin(), values.end()))};
        } else if (channel.target_path == "scale") {
            track->scale = {keys, std::vector<Vec3>(values.begin(), values.end())};
        } else if (channel.target_path == "rotation") {
            std::vector<Quat> rotations(values.size());
            std::ranges::transform(values, rotations.begin(), AsRotation);
            track->rotation = {keys, rotations};
        }
    }

    /// An accessor as elements made of floats. `fallback` fills components that the file omits.
    template <class Element>
    std::vector<Element> Read(int index, Element fallback) const {
        const tinygltf::Accessor& accessor = At(_file.accessors, index);
        const tinygltf::BufferView& view = At(_file.bufferViews, accessor.bufferView);
        const std::vector<unsigned char>& data = At(_file.buffers, view.buffer).data;
        const int stride = accessor.ByteStride(view);
        const int componentSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        const int components = std::min<int>(tinygltf::GetNumComponentsInType(accessor.type),
                                             sizeof(Element) / sizeof(float));
        Require(stride > 0 && componentSize > 0 && components > 0, "an accessor is malformed");
        const std::size_t start = view.byteOffset + accessor.byteOffset;
        Require(accessor.count > 0 && std::max(accessor.count, start) <= data.size() &&
                    start + (accessor.count - 1) * stride + components * componentSize <=
                        data.size(),
                "an accessor reaches outside its buffer");

        std::vector<Element> elements(accessor.count, fallback);
        const unsigned char* bytes = data.data() + start;
        WithStoredType(accessor, [&]<class Stored>(Stored) {
            constexpr bool isPlain = std::is_same_v<Stored, float>;
            if (isPlain && stride == sizeof(Element) && components * sizeof(float) == stride) {
                std::memcpy(elements.data(), bytes, elements.size() * sizeof(Element));
                return;
            }
            // glTF has no normalized 32-bit integers.
            const bool normalized = accessor.normalized && !std::is_same_v<Stored, std::uint32_t>;
            for (std::size_t element = 0; element < elements.size(); ++element) {
                auto* target = reinterpret_cast<float*>(&elements[element]);
                const unsigned char* source = bytes + element * stride;
                if constexpr (isPlain) {
                    std::memcpy(target, source, components * sizeof(float));
                } else {
                    for (int component = 0; component < components; ++component) {
                        target[component] =
                            Decode<Stored>(source + component * sizeof(Stored), normalized);
                    }
                }
            }
        });
        Require(AreFinite(std::span(reinterpret_cast<const float*>(elements.data()),
                                    elements.size() * sizeof(Element) / sizeof(float))),
                "a number is not finite");
        return elements;
    }

    tinygltf::Model _file;
};

} // namespace

ModelData LoadModel(const std::filesystem::path& file) {
    try {
        return Reader(file).Model();
    } catch (const std::exception& fault) {
        throw AssetError(fmt::format("Cannot read the model {}: {}", file.string(), fault.what()));
    }
}

ClipData LoadClip(const std::filesystem::path& file) {
    try {
        ClipData clip = Reader(file).Clip();
        clip.name = file.stem();
        return clip;
    } catch (const std::exception& fault) {
        throw AssetError(fmt::format("Cannot read the clip {}: {}", file.string(), fault.what()));
    }
}

} // namespace korvath::gltf
