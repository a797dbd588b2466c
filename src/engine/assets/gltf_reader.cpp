/*
 * Reads binary glTF files into the engine's models, outlines and clips. `Reader` loads the bytes
 * and splits them into the JSON document and the binary chunk, and then one of `Model`, `Outline`
 * or `Clip` walks the document. Numbers in the binary chunk are reached through `LayoutOf`, which
 * checks where an accessor lies, and `Read`, which turns it into elements made of floats.
 * Positions, turns and triangles are changed to the engine's handedness on the way. Faults are
 * thrown as plain exceptions inside, and the three functions at the end add the file's name.
 */
#include <bit>
#include <cstring>
#include <fstream>
#include <optional>

#include "engine/assets/asset_error.h"
#include "engine/assets/gltf.h"
#include "engine/assets/gltf_space.h"
#include "engine/reflection/json.h"

namespace korvath::gltf {
namespace {

void Require(bool holds, const char* fault) {
    if (!holds) {
        throw std::runtime_error(fault);
    }
}

/// The item at `index` of the list `name`; an index out of range is a fault.
const Json& At(const Json& owner, std::string_view name, int index) {
    const Json& list = owner[name];
    Require(index >= 0 && static_cast<std::size_t>(index) < list.Size(),
            "an index is out of range");
    return list[static_cast<std::size_t>(index)];
}

/// A member that holds the index of an item of the list `name`, or -1 when it is missing.
int OptionalIndex(const Json& owner, std::string_view name, const Json& member) {
    const int index = member.IsNull() ? -1 : member.AsInt();
    // Compared as signed numbers, so that the -1 of a missing member passes even when the list is
    // empty. Other negative numbers are taken as missing too.
    Require(index < static_cast<int>(owner[name].Size()), "an index is out of range");
    return std::max(index, -1);
}

/// The items of a list; none when it is missing.
const std::vector<Json>& Items(const Json& list) {
    // One lasting empty list, because the function returns a reference and callers loop over it
    // directly.
    static const std::vector<Json> none;
    return list.IsArray() ? list.Items() : none;
}

// Callers pass -1 as the fallback for an index that must be there: `At` then refuses it like any
// other index out of range.
int Whole(const Json& value, int fallback) {
    return value.IsNull() ? fallback : value.AsInt();
}

std::size_t Size(const Json& value) {
    const std::int64_t size = value.IsNull() ? 0 : value.AsInt64();
    // Must come before the cast, which would turn -1 into an enormous length.
    Require(size >= 0, "a length is negative");
    return static_cast<std::size_t>(size);
}

// Like `Number` and `Text` below, this treats a value of the wrong type as missing. Other tools
// may write what they like into "extras", and that does not make the file unreadable.
bool Flag(const Json& extras, const char* key) {
    const Json& value = extras[key];
    return value.IsBool() && value.AsBool();
}

float Number(const Json& extras, const char* key) {
    const Json& value = extras[key];
    return value.IsNumber() ? static_cast<float>(value.AsDouble()) : 0.0f;
}

std::string Text(const Json& extras, const char* key) {
    const Json& value = extras[key];
    return value.IsString() ? value.AsString() : std::string();
}

/// A member's text without a copy, for comparing; empty when it is missing or not text.
std::string_view TextView(const Json& owner, const char* key) {
    const Json& value = owner[key];
    return value.IsString() ? std::string_view(value.AsString()) : std::string_view();
}

template <class Stored>
float Decode(const unsigned char* bytes, bool normalized) {
    Stored value;
    // Copied rather than read through a cast pointer, since the bytes need not be aligned for
    // `Stored`.
    std::memcpy(&value, bytes, sizeof value);
    const float number = static_cast<float>(value);
    // Normalized integers stand for shares of their type's largest value: a byte of 51 becomes 51
    // / 255 = 0.2, and 255 becomes 1. Without the flag, 51 stays 51, as joint numbers and indices
    // need.
    return normalized ? number / static_cast<float>(std::numeric_limits<Stored>::max()) : number;
}

constexpr int unsignedByte = 5121;
constexpr int unsignedShort = 5123;
constexpr int unsignedInt = 5125;
constexpr int plainFloat = 5126;

/// Calls `action` with a value of the type in which the accessor's components are stored.
template <class Action>
decltype(auto) WithStoredType(int componentType, Action&& action) {
    // The value passed to `action` carries only its type; a generic lambda picks the type up as a
    // template parameter, so the choice is made once for a list and not for each number.
    switch (componentType) {
    case plainFloat:
        return action(float{});
    case unsignedByte:
        return action(std::uint8_t{});
    case unsignedShort:
        return action(std::uint16_t{});
    case unsignedInt:
        return action(std::uint32_t{});
    default:
        throw std::runtime_error("signed integer data is not supported");
    }
}

// Knows more types than `WithStoredType` can decode: `LayoutOf` can measure those, and they are
// refused when they are decoded. The -1 for an unknown code makes `LayoutOf` call the accessor
// malformed.
int ComponentSize(int componentType) {
    switch (componentType) {
    case 5120:
    case unsignedByte:
        return 1;
    case 5122:
    case unsignedShort:
        return 2;
    case 5124:
    case unsignedInt:
    case plainFloat:
        return 4;
    case 5130:
        return 8;
    default:
        return -1;
    }
}

int ComponentCount(std::string_view type) {
    static constexpr std::pair<std::string_view, int> counts[]{
        {"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4},
        {"MAT2", 4},   {"MAT3", 9}, {"MAT4", 16}};
    const auto found = std::ranges::find(counts, type, &std::pair<std::string_view, int>::first);
    // -1 serves as in `ComponentSize`: `LayoutOf` refuses it.
    return found != std::end(counts) ? found->second : -1;
}

/// Tells by the bits, so that long lists are checked in a few instructions a number.
bool AreFinite(std::span<const float> numbers) {
    constexpr std::uint32_t exponent = 0x7f800000u;
    std::uint32_t infinite = 0;
    for (const float number : numbers) {
        // Infinities and NaNs are the numbers whose exponent bits are all set. 1.0f is 0x3f800000
        // and passes, infinity is 0x7f800000 and does not. The loop has no early way out, which
        // leaves it simple enough to be run on several numbers at once.
        infinite |= static_cast<std::uint32_t>((std::bit_cast<std::uint32_t>(number) & exponent) ==
                                               exponent);
    }
    return infinite == 0;
}

/// Most vertices of a part share their colour with the one before, and the curve is costly.
void ToSrgbInPlace(std::vector<Vec4>& colors) {
    Vec4 linear(0.0f);
    // `linear` and `srgb` must match from the start, since a first colour that is all zeros takes
    // `srgb` without a conversion.
    Vec4 srgb = ToSrgb(linear);
    for (Vec4& color : colors) {
        // Compares bits, not values. Equal numbers with different bits, such as 0 and -0, cost one
        // more conversion and change nothing else.
        if (std::memcmp(&color, &linear, sizeof color) != 0) {
            linear = color;
            srgb = ToSrgb(color);
        }
        color = srgb;
    }
}

Quat AsRotation(Vec4 vector) {
    // glTF stores x, y, z, w, while this constructor takes w first.
    return OtherHand(Quat(vector.w, vector.x, vector.y, vector.z));
}

/// Fills `fallback` from a list of exactly as many numbers, and ignores a list of any other length.
template <class Target>
Target FromNumbers(const Json& numbers, Target fallback) {
    // `Target` must consist of floats and nothing else: 3 for a Vec3, 16 for a Mat4. Matrices can
    // be copied straight across, because glTF and glm both store them column by column.
    constexpr std::size_t count = sizeof(Target) / sizeof(float);
    if (numbers.IsArray() && numbers.Size() == count) {
        std::ranges::transform(
            numbers.Items(), reinterpret_cast<float*>(&fallback),
            [](const Json& number) { return static_cast<float>(number.AsDouble()); });
    }
    return fallback;
}

NodePose PoseOf(const Json& node) {
    // A matrix takes the place of the three separate members, which are then not looked at.
    if (node["matrix"].Size() > 0) {
        const Mat4 matrix = OtherHand(FromNumbers(node["matrix"], Mat4(1.0f)));
        // The length of each of the first three columns is the scale along that axis. A column (0,
        // 2, 0, 0) gives 2, and dividing by it leaves the unit column that `quat_cast` needs.
        const Vec3 scale(glm::length(matrix[0]), glm::length(matrix[1]), glm::length(matrix[2]));
        return {Vec3(matrix[3]), glm::quat_cast(glm::scale(matrix, 1.0f / scale)), scale};
    }
    // Members left out give the identity: no move, no turn, scale 1. The scale is not passed
    // through `OtherHand`, for mirroring an axis does not change lengths along it.
    return {OtherHand(FromNumbers(node["translation"], Vec3(0.0f))),
            AsRotation(FromNumbers(node["rotation"], Vec4(0.0f, 0.0f, 0.0f, 1.0f))),
            FromNumbers(node["scale"], Vec3(1.0f))};
}

MaterialData MaterialOf(const Json& source) {
    const Json& surface = source["pbrMetallicRoughness"];
    const Json& roughness = surface["roughnessFactor"];
    // A missing roughness counts as 1, glTF's default, and so gives a gloss of 0; a roughness of
    // 0.25 gives 0.75. The extension for unlit surfaces counts by being present, whatever it
    // contains.
    return {.name = Text(source, "name"),
            .color = ToSrgb(FromNumbers(surface["baseColorFactor"], Vec4(1.0f))),
            .texture = Text(source["extras"], "texture"),
            .unlit = source["extensions"].Contains(UnlitExtension),
            .transparent = Text(source, "alphaMode") == "BLEND",
            .doubleSided = Flag(source, "doubleSided"),
            .gloss = 1.0f - (roughness.IsNull() ? 1.0f : static_cast<float>(roughness.AsDouble()))};
}

/// A binary glTF file: its JSON document, and the binary chunk that its first buffer stands for.
/// Faults are thrown without the file's name.
class Reader {
public:
    /// Where `isWhole` is false, only the JSON is read at once, and of the binary chunk only the
    /// pieces that are asked for, when they are: an outline needs few of them.
    explicit Reader(const std::filesystem::path& file, bool isWhole = true)
        : _file(file), _isWhole(isWhole) {
        // Opened at its end, so that the position read next is the file's size.
        std::ifstream stream(file, std::ios::binary | std::ios::ate);
        Require(stream.good(), "it cannot be opened");
        _fileSize = static_cast<std::size_t>(stream.tellg());
        _size = _fileSize;
        stream.seekg(0);
        if (!isWhole) {
            // The header, the JSON, and the binary chunk's header after it.
            std::array<char, 20> header{};
            // A file shorter than the header keeps `_size` at its full length, and `Split` then
            // finds what is wrong with it.
            if (_fileSize >= header.size() && stream.read(header.data(), header.size()).good()) {
                std::uint32_t textLength = 0;
                std::memcpy(&textLength, header.data() + 12, sizeof textLength);
                // For 1000 bytes of JSON this reads 20 + 1000 + 8 = 1028 bytes. The limit to the
                // file's size keeps a false length from asking for more than there is; `Split`
                // reports it afterwards.
                _size = std::min<std::size_t>(_fileSize, header.size() + textLength + 8);
            }
            stream.seekg(0);
        }
        // Not cleared first: the file fills it.
        _bytes = std::make_unique_for_overwrite<char[]>(_size);
        Require(stream.read(_bytes.get(), static_cast<std::streamsize>(_size)).good(),
                "it cannot be read");
        Split();
    }

    ModelData Model() const {
        ModelData model;
        // Nodes come first, because `ReadNodes` gives them a new order and skins name their joints
        // by the file's old one. `CheckJoints` comes last, since it needs nodes, meshes and skins
        // together.
        const std::vector<int> newIndices = ReadNodes(model);
        std::ranges::transform(Items(_document["materials"]), std::back_inserter(model.materials),
                               MaterialOf);
        for (const Json& source : Items(_document["meshes"])) {
            MeshData& mesh = model.meshes.emplace_back(MeshData{Text(source, "name")});
            for (const Json& primitive : Items(source["primitives"])) {
                mesh.parts.push_back(PartOf(primitive));
            }
        }
        ReadSkins(model, newIndices);
        CheckJoints(model);
        return model;
    }

    /// As `Model`, without reading a single vertex or index.
    ModelOutline Outline() const {
        ModelOutline outline;
        ModelData& model = outline.model;
        const std::vector<int> newIndices = ReadNodes(model);
        std::ranges::transform(Items(_document["materials"]), std::back_inserter(model.materials),
                               MaterialOf);
        for (const Json& source : Items(_document["meshes"])) {
            model.meshes.push_back(MeshData{Text(source, "name")});
            // One entry for each mesh, added in step with `model.meshes`, so that a node's `mesh`
            // is an index into both.
            std::vector<PartOutline>& parts = outline.parts.emplace_back();
            for (const Json& primitive : Items(source["primitives"])) {
                parts.push_back(OutlineOf(primitive));
            }
        }
        ReadSkins(model, newIndices);
        // Stands in for `CheckJoints`. Whether each joint number exists in the skin cannot be told
        // without the vertices, so only the presence of joints is checked.
        for (const ModelNode& node : model.nodes) {
            if (node.skin >= 0 && node.mesh >= 0) {
                Require(std::ranges::all_of(outline.parts[node.mesh], &PartOutline::isSkinned),
                        "a skinned mesh has no joints");
            }
        }
        return outline;
    }

    ClipData Clip() const {
        Require(_document["animations"].Size() > 0, "it holds no animation");
        const Json& animation = _document["animations"][0];
        const Json& extras = animation["extras"];
        // This duration is a lower limit, which `ReadChannel` raises to the last key of any
        // channel. With 2 seconds here and a last key at 1.5 the clip lasts 2, and the pose holds
        // for the rest.
        ClipData clip{.duration = Number(extras, "duration"),
                      .loops = Flag(extras, "loops"),
                      .groundSpeed = Number(extras, "groundSpeed")};
        const std::vector<Json>& channels = Items(animation["channels"]);
        // Room for every track at once: growing would leave room unused, and copy the tracks.
        std::vector<int> nodes;
        std::ranges::transform(channels, std::back_inserter(nodes), [](const Json& channel) {
            return Whole(channel["target"]["node"], -1);
        });
        std::ranges::sort(nodes);
        // `unique` returns the leftover tail, whose beginning is the end of the distinct nodes: 3,
        // 3, 5 makes room for 2 tracks. Nodes that share a name share a track, so fewer may be
        // used.
        clip.tracks.reserve(
            std::ranges::distance(nodes.begin(), std::ranges::unique(nodes).begin()));
        // Lives for this one clip and is handed to each channel, so that equal key times end up as
        // one list.
        std::vector<KeyTimes> known;
        for (const Json& channel : channels) {
            ReadChannel(channel, At(animation, "samplers", Whole(channel["sampler"], -1)), clip,
                        known);
        }
        for (const Json& event : Items(extras["events"])) {
            clip.events.push_back(
                {Number(event, "time"), Text(event, "function"), Text(event, "argument")});
        }
        // Stable, so that events at the same time keep the file's order.
        std::ranges::stable_sort(clip.events, {}, &ClipEvent::time);
        return clip;
    }

private:
    static constexpr std::uint32_t magic = 0x46546c67;       // "glTF"
    static constexpr std::uint32_t jsonChunk = 0x4e4f534a;   // "JSON"
    static constexpr std::uint32_t binaryChunk = 0x004e4942; // "BIN"

    std::uint32_t Word(std::size_t offset) const {
        // Measured against the bytes that were read, which for an outline are fewer than the file
        // has.
        Require(offset + 4 <= _size, "it is cut short");
        std::uint32_t word = 0;
        std::memcpy(&word, _bytes.get() + offset, sizeof word);
        return word;
    }

    /// A header, a chunk of JSON, and perhaps a chunk of binary data.
    void Split() {
        Require(Word(0) == magic && Word(4) == 2, "it is not a binary glTF 2.0 file");
        // Compared with the file's size and not with `_size`, because for an outline the binary
        // chunk has not been read. What lies beyond the stated length is ignored.
        Require(Word(8) <= _fileSize, "it is cut short");
        const std::size_t end = Word(8);
        const std::size_t textLength = Word(12);
        Require(Word(16) == jsonChunk && 20 + textLength <= end, "its JSON is missing or cut");
        _document = Json::Parse(std::string_view(_bytes.get() + 20, textLength));
        Require(_document.IsObject(), "its JSON is not an object");
        std::size_t next = 20 + textLength;
        // A file may end after its JSON. `_binaryLength` then stays 0, and `BufferLength` refuses
        // a buffer of any greater length. For an outline, the two words read here are the reason
        // for the 8 extra bytes in the constructor.
        if (next + 8 <= end) {
            const std::size_t binaryLength = Word(next);
            Require(Word(next + 4) == binaryChunk && next + 8 + binaryLength <= end,
                    "its binary chunk is cut");
            _binaryStart = next + 8;
            _binaryLength = binaryLength;
        }
    }

    /// The length of a buffer. Only the first can be, and must be, the file's binary chunk.
    std::size_t BufferLength(int index) const {
        const Json& buffer = At(_document, "buffers", index);
        Require(index == 0 && !buffer.Contains("uri"), "only the file's own buffer is supported");
        const std::size_t length = Size(buffer["byteLength"]);
        // The chunk may be the longer of the two, as it is padded to a multiple of four bytes.
        Require(length <= _binaryLength, "a buffer is longer than the file's binary chunk");
        return length;
    }

    /// `length` bytes of the binary chunk from `start`, which lie within it. Where the chunk was
    /// not read with the JSON, they are read from the file into `fetched`.
    const unsigned char* Bytes(std::size_t start, std::size_t length,
                               std::vector<unsigned char>& fetched) const {
        // The caller must have had `start` and `length` checked by `LayoutOf`, for nothing is
        // checked here. The pointer leads either into the reader's own bytes or into `fetched`, so
        // `fetched` has to live as long as the pointer is used.
        if (_isWhole) {
            return reinterpret_cast<const unsigned char*>(_bytes.get()) + _binaryStart + start;
        }
        fetched.resize(length);
        std::ifstream stream(_file, std::ios::binary);
        stream.seekg(static_cast<std::streamoff>(_binaryStart + start));
        Require(
            stream
                .read(reinterpret_cast<char*>(fetched.data()), static_cast<std::streamsize>(length))
                .good(),
            "it cannot be read");
        return fetched.data();
    }

    /// Adds the scene's nodes, parents first, and returns where each of the file's nodes went.
    std::vector<int> ReadNodes(ModelData& model) const {
        const std::vector<Json>& nodes = Items(_document["nodes"]);
        // -1 means not reached. After the walk it still marks nodes outside the scene, which
        // `ReadSkins` turns away as joints.
        std::vector<int> newIndices(nodes.size(), -1);
        std::vector<std::pair<int, int>> waiting;
        const auto queue = [&](const Json& children, int parent) {
            const std::vector<Json>& list = Items(children);
            // Queued backwards because the last one in is the first one out: for children 4 and 7,
            // 7 goes in first and 4 is handled first. A node's whole branch is finished before its
            // next sibling.
            for (auto child = list.rbegin(); child != list.rend(); ++child) {
                waiting.emplace_back(child->AsInt(), parent);
            }
        };
        // A file that names no scene is read by its first. One without scenes is refused by `At`.
        queue(At(_document, "scenes", std::max(Whole(_document["scene"], -1), 0))["nodes"], -1);
        while (!waiting.empty()) {
            // Taken by value, since the entry is destroyed by the next line.
            const auto [index, parent] = waiting.back();
            waiting.pop_back();
            // The range is tested before `newIndices` is looked up. A node met a second time has
            // two parents or lies on a cycle; refusing it also guarantees that the loop ends.
            Require(index >= 0 && index < std::ssize(nodes) && newIndices[index] < 0,
                    index >= 0 && index < std::ssize(nodes) ? "its nodes are not a tree"
                                                            : "an index is out of range");
            const Json& node = nodes[index];
            // The node's place is the size before it is added. Its children are queued with this
            // new index, so a parent's index is lower than those of its children.
            newIndices[index] = static_cast<int>(model.nodes.size());
            model.nodes.push_back({Text(node, "name"), parent, PoseOf(node),
                                   OptionalIndex(_document, "meshes", node["mesh"]),
                                   OptionalIndex(_document, "skins", node["skin"]),
                                   !Flag(node["extras"], "hidden")});
            queue(node["children"], newIndices[index]);
        }
        return newIndices;
    }

    void ReadSkins(ModelData& model, const std::vector<int>& newIndices) const {
        for (const Json& source : Items(_document["skins"])) {
            SkinData& skin = model.skins.emplace_back();
            for (const Json& joint : Items(source["joints"])) {
                const int index = joint.AsInt();
                Require(index >= 0 && index < std::ssize(newIndices), "an index is out of range");
                // Translates from the file's numbering into that of `model.nodes`.
                skin.joints.push_back(newIndices[index]);
                Require(skin.joints.back() >= 0, "a joint is not in the scene");
            }
            // A skin that gives no matrices is refused, since -1 is out of range for `At`.
            skin.inverseBindMatrices =
                OtherHand(Read(Whole(source["inverseBindMatrices"], -1), Mat4(1.0f)));
            Require(skin.inverseBindMatrices.size() == skin.joints.size(), "a skin is incomplete");
        }
    }

    /// The counts of `PartOf`, checked as it checks them, and the bounds that the file gives for
    /// the positions. Where it gives none that can be used as they stand, the positions are read.
    PartOutline OutlineOf(const Json& primitive) const {
        // glTF's number for triangle lists, which is also what a missing mode means. `PartOf`
        // applies the same rule.
        Require(Whole(primitive["mode"], 4) == 4, "only triangles are supported");
        const Json& attributes = primitive["attributes"];
        std::size_t vertexCount = 0;
        const auto count = [&](const char* name, int components) -> std::size_t {
            const Json* found = attributes.Find(name);
            if (!found) {
                return 0;
            }
            const std::size_t elements = LayoutOf(found->AsInt(), components).count;
            // `vertexCount` is still 0 while the positions themselves are counted, so they pass
            // and set the length for the others. `LayoutOf` refuses empty accessors, so a count of
            // 0 means that the attribute is missing.
            Require(vertexCount == 0 || elements == vertexCount,
                    "a mesh's attributes differ in length");
            return elements;
        };
        vertexCount = count("POSITION", 3);
        Require(vertexCount > 0 && count("NORMAL", 3) > 0, "a mesh lacks positions or normals");
        // Called for the checks alone: a bad colour or texture coordinate accessor must fail here
        // as it does in `PartOf`.
        count("COLOR_0", 4);
        count("TEXCOORD_0", 2);
        const bool hasWeights = count("WEIGHTS_0", 4) > 0;
        const bool hasJoints = count("JOINTS_0", 4) > 0;
        Require(hasJoints == hasWeights, "a mesh has joints or weights, not both");
        const std::size_t indexCount = LayoutOf(Whole(primitive["indices"], -1), 1).count;
        Require(indexCount % 3 == 0, "a triangle is incomplete");

        const int positions = attributes["POSITION"].AsInt();
        const std::optional<Bounds> declared =
            DeclaredBounds(At(_document, "accessors", positions));
        return {.vertexCount = vertexCount,
                .indexCount = indexCount,
                .bounds =
                    declared
                        ? *declared
                        : PartOutline::Of({.positions = OtherHand(Read(positions, Vec3()))}).bounds,
                .isSkinned = hasJoints,
                .material = OptionalIndex(_document, "materials", primitive["material"])};
    }

    /// The box that a position accessor's "min" and "max" give, in the engine's space. They are
    /// the stored numbers only for plain floats, and they are used only when they are whole.
    static std::optional<Bounds> DeclaredBounds(const Json& accessor) {
        const Json& least = accessor["min"];
        const Json& most = accessor["max"];
        if (Whole(accessor["componentType"], -1) != plainFloat || !least.IsArray() ||
            !most.IsArray() || least.Size() != 3 || most.Size() != 3) {
            return std::nullopt;
        }
        std::array<float, 6> numbers{};
        for (std::size_t axis = 0; axis < 3; ++axis) {
            if (!least[axis].IsNumber() || !most[axis].IsNumber()) {
                return std::nullopt;
            }
            numbers[axis] = static_cast<float>(least[axis].AsDouble());
            numbers[axis + 3] = static_cast<float>(most[axis].AsDouble());
        }
        // The box is still in the file's space here. If x runs from 1 to 3, the box returned runs
        // from -3 to -1.
        const Vec3 low(numbers[0], numbers[1], numbers[2]);
        const Vec3 high(numbers[3], numbers[4], numbers[5]);
        // Bounds that are unusable are passed over, not refused: `OutlineOf` then measures the
        // positions themselves.
        if (!AreFinite(numbers) || low.x > high.x || low.y > high.y || low.z > high.z) {
            return std::nullopt;
        }
        // Mirrored, the highest x becomes the lowest.
        return Bounds{{-high.x, low.y, low.z}, {-low.x, high.y, high.z}};
    }

    MeshPart PartOf(const Json& primitive) const {
        Require(Whole(primitive["mode"], 4) == 4, "only triangles are supported");
        MeshPart part;
        const Json& attributes = primitive["attributes"];
        // A missing attribute gives an empty list, and the code below decides which ones may be
        // missing. The positions have to be read first, because the others are compared with their
        // length; while that list is empty, the comparison lets anything through.
        const auto attribute = [&]<class Element>(const char* name, Element fallback) {
            const Json* found = attributes.Find(name);
            if (!found) {
                return std::vector<Element>();
            }
            std::vector<Element> values = Read(found->AsInt(), fallback);
            Require(part.positions.empty() || values.size() == part.positions.size(),
                    "a mesh's attributes differ in length");
            return values;
        };
        part.positions = OtherHand(attribute("POSITION", Vec3()));
        part.normals = OtherHand(attribute("NORMAL", Vec3()));
        Require(!part.positions.empty() && !part.normals.empty(),
                "a mesh lacks positions or normals");
        // The fallback supplies an alpha of 1 to colours that are stored with three components.
        part.colors = attribute("COLOR_0", Vec4(1.0f));
        ToSrgbInPlace(part.colors);
        part.uvs = attribute("TEXCOORD_0", Vec2());
        part.weights = attribute("WEIGHTS_0", Vec4());
        for (const Vec4& joints : attribute("JOINTS_0", Vec4())) {
            auto& slots = part.joints.emplace_back();
            for (int slot = 0; slot < 4; ++slot) {
                // Joint numbers are kept in a byte, so 255 is the highest that passes. Whether the
                // skin has that many joints is left to `CheckJoints`, because a part does not know
                // which skin it will be used with.
                slots[slot] = static_cast<std::uint8_t>(AsIndex(joints[slot], 256));
            }
        }
        // Equal lengths cover both cases: neither is there, or there is one of each for every
        // vertex.
        Require(part.joints.size() == part.weights.size(),
                "a mesh has joints or weights, not both");
        // An index list is required, for the -1 of a missing one is refused. Each index is checked
        // against the number of positions before it is stored.
        const std::vector<float> indices = Read(Whole(primitive["indices"], -1), 0.0f);
        part.indices.resize(indices.size());
        std::ranges::transform(indices, part.indices.begin(),
                               [&](float index) { return AsIndex(index, part.positions.size()); });
        Require(part.indices.size() % 3 == 0, "a triangle is incomplete");
        // Mirroring the positions turns the triangles inside out, and the opposite winding puts
        // their front back outside. It comes after the check above, so it gets whole triangles
        // only.
        part.indices = OtherWinding(std::move(part.indices));
        part.material = OptionalIndex(_document, "materials", primitive["material"]);
        return part;
    }

    static std::uint32_t AsIndex(float number, std::size_t count) {
        // Tested before the cast, as turning a negative or too large float into an integer is
        // undefined. For a `count` of 256, 255 passes and 256 does not.
        Require(number >= 0.0f && number < static_cast<float>(count), "an index is out of range");
        return static_cast<std::uint32_t>(number);
    }

    static void CheckJoints(const ModelData& model) {
        for (const ModelNode& node : model.nodes) {
            // Joints matter only where a node pairs a mesh with a skin. The same mesh may hang on
            // several nodes, and is then checked against the skin of each.
            if (node.skin < 0 || node.mesh < 0) {
                continue;
            }
            for (const MeshPart& part : model.meshes[node.mesh].parts) {
                Require(!part.joints.empty(), "a skinned mesh has no joints");
                for (const auto& joints : part.joints) {
                    // All four slots of a vertex are checked, also those with a weight of 0. A
                    // skin of 20 joints allows 0 to 19.
                    Require(std::ranges::max(joints) < model.skins[node.skin].joints.size(),
                            "a vertex names a joint that its skin lacks");
                }
            }
        }
    }

    /// The list of `times` that the clip already holds, or a new one that later channels can share.
    static KeyTimes Shared(std::vector<float> times, std::vector<KeyTimes>& known) {
        // Sizes are compared first, so that `memcmp` stays within both lists. It compares bits, so
        // only exact copies are shared.
        const auto same = std::ranges::find_if(known, [&](const KeyTimes& each) {
            const std::span<const float> list = each.List();
            return list.size() == times.size() &&
                   std::memcmp(list.data(), times.data(), list.size_bytes()) == 0;
        });
        // The copy returned shares its list with the entry in `known`; no times are copied.
        return same != known.end() ? *same : known.emplace_back(std::move(times));
    }

    void ReadChannel(const Json& channel, const Json& sampler, ClipData& clip,
                     std::vector<KeyTimes>& known) const {
        const Json& target = channel["target"];
        const Json& node = At(_document, "nodes", Whole(target["node"], -1));
        const std::string_view name = TextView(node, "name");
        // Tracks are kept by node name, as a clip finds its nodes by name when it is played. The
        // up to three channels of a node thus meet in one track, in whatever order the file has
        // them.
        auto track = std::ranges::find(clip.tracks, name, &ClipTrack::node);
        if (track == clip.tracks.end()) {
            // The node's pose in this file becomes the track's rest pose, which `Sample` uses for
            // the channels that stay empty.
            track = clip.tracks.insert(track, ClipTrack{std::string(name), PoseOf(node)});
        }
        std::vector<float> times = Read(Whole(sampler["input"], -1), 0.0f);
        // Equal neighbouring times are let through; `ValueAt` picks two keys with different times
        // around the moment it samples, so it does not divide by zero.
        Require(!times.empty() && std::ranges::is_sorted(times),
                "a channel does not have one value for each of its rising times");
        // Moves and scales are read as three numbers each, turns as four.
        const int output = Whole(sampler["output"], -1);
        // Takes the values and hands them back, so that it can be wrapped around a `Read`. It has
        // to run before `times` is moved into `Shared` below.
        const auto matching = [&](auto values) {
            Require(values.size() == times.size(),
                    "a channel does not have one value for each of its rising times");
            return values;
        };
        clip.duration = std::max(clip.duration, times.back());
        const std::string_view path = TextView(target, "path");
        if (path == "translation") {
            const std::vector<Vec3> positions = OtherHand(matching(Read(output, Vec3())));
            track->position = {Shared(std::move(times), known), positions};
        } else if (path == "scale") {
            // Scales keep their numbers, while positions and rotations are changed to the other
            // hand.
            const std::vector<Vec3> scales = matching(Read(output, Vec3()));
            track->scale = {Shared(std::move(times), known), scales};
        } else {
            // A path that is none of the three known ones comes here too: its values are checked,
            // and then dropped.
            const std::vector<Vec4> values = matching(Read(output, Vec4()));
            if (path == "rotation") {
                std::vector<Quat> rotations(values.size());
                std::ranges::transform(values, rotations.begin(), AsRotation);
                track->rotation = {Shared(std::move(times), known), rotations};
            }
        }
    }

    /// Where an accessor's elements lie in their buffer, once checked to lie within it.
    struct Layout {
        std::size_t start = 0;  ///< In the binary chunk.
        std::size_t extent = 0; ///< From the start of the first element to the end of the last.
        std::size_t count = 0;
        std::size_t stride = 0;
        int componentType = 0;
        int components = 0; ///< Of those stored, as many as are read.
        bool isNormalized = false;
    };

    /// Of an accessor read as elements of `readComponents` floats.
    Layout LayoutOf(int index, int readComponents) const {
        const Json& accessor = At(_document, "accessors", index);
        // An accessor without a view is refused, since -1 is out of range.
        const Json& view = At(_document, "bufferViews", Whole(accessor["bufferView"], -1));
        const std::size_t bufferLength = BufferLength(Whole(view["buffer"], -1));
        const int componentType = Whole(accessor["componentType"], -1);
        const int componentSize = ComponentSize(componentType);
        const int typeComponents = ComponentCount(TextView(accessor, "type"));
        // Three-part colours read as Vec4 give 3, and the fallback fills the fourth; four-part
        // values read as Vec3 also give 3, and the fourth is skipped.
        const int components = std::min(typeComponents, readComponents);
        // Elements lie side by side unless the view says how far apart they are.
        const std::size_t declaredStride = Size(view["byteStride"]);
        // Packed positions of three floats are 12 bytes apart. Where positions and normals
        // alternate in one view, it states 24. The whole stored type counts here, not only the
        // components that are read.
        const std::size_t stride = declaredStride > 0
                                       ? declaredStride
                                       : static_cast<std::size_t>(componentSize * typeComponents);
        Require(componentSize > 0 && typeComponents > 0 && stride > 0 &&
                    stride % static_cast<std::size_t>(componentSize) == 0,
                "an accessor is malformed");
        const std::size_t count = Size(accessor["count"]);
        const std::size_t start = Size(view["byteOffset"]) + Size(accessor["byteOffset"]);
        // The last element needs only the bytes that are read, not a full stride: 3 positions at a
        // stride of 24 take 2 * 24 + 12 = 60 bytes.
        const std::size_t extent = (count - 1) * stride + components * componentSize;
        // A count of 0 is refused, so `Read` does not return an empty list. Callers rely on this,
        // for instance when `ReadChannel` takes the last time.
        Require(count > 0 && std::max(count, start) <= bufferLength &&
                    start + extent <= bufferLength,
                "an accessor reaches outside its buffer");
        return {
            start, extent, count, stride, componentType, components, Flag(accessor, "normalized")};
    }

    /// An accessor as elements made of floats. `fallback` fills components that the file omits.
    template <class Element>
    std::vector<Element> Read(int index, Element fallback) const {
        const auto [start, extent, count, stride, componentType, components, isNormalized] =
            LayoutOf(index, static_cast<int>(sizeof(Element) / sizeof(float)));
        std::vector<unsigned char> fetched;
        const unsigned char* bytes = Bytes(start, extent, fetched);
        // Filled with `fallback` first; the decoding below overwrites only the components that the
        // file stores.
        std::vector<Element> elements(count, fallback);
        WithStoredType(componentType, [&]<class Stored>(Stored) {
            constexpr bool isPlain = std::is_same_v<Stored, float>;
            // Floats packed exactly as `Element` holds them are copied in one go. A different
            // stride or number of components takes the loop below.
            if (isPlain && stride == sizeof(Element) && components * sizeof(float) == stride) {
                std::memcpy(elements.data(), bytes, elements.size() * sizeof(Element));
                return;
            }
            // glTF has no normalized 32-bit integers.
            const bool normalized = isNormalized && !std::is_same_v<Stored, std::uint32_t>;
            for (std::size_t element = 0; element < elements.size(); ++element) {
                auto* target = reinterpret_cast<float*>(&elements[element]);
                const unsigned char* source = bytes + element * stride;
                if constexpr (isPlain) {
                    // Floats are taken as they are, so the normalized flag has no effect on them.
                    std::memcpy(target, source, components * sizeof(float));
                } else {
                    for (int component = 0; component < components; ++component) {
                        target[component] =
                            Decode<Stored>(source + component * sizeof(Stored), normalized);
                    }
                }
            }
        });
        // Done after decoding, so one check covers both ways of filling the list. Later code
        // depends on it: `AsIndex` and the sorting of key times get no NaN.
        Require(AreFinite(std::span(reinterpret_cast<const float*>(elements.data()),
                                    elements.size() * sizeof(Element) / sizeof(float))),
                "a number is not finite");
        return elements;
    }

    const std::filesystem::path& _file; ///< Outlived by the reader, which is made to read it once.
    bool _isWhole = true;
    std::unique_ptr<char[]> _bytes;
    std::size_t _size = 0; ///< Of what was read at first.
    // Kept apart from `_size`, since lengths stated in the file are checked against the whole of
    // it, but reads from `_bytes` against what is there.
    std::size_t _fileSize = 0;
    std::size_t _binaryStart = 0;
    std::size_t _binaryLength = 0;
    Json _document;
};

} // namespace

ModelData LoadModel(const std::filesystem::path& file) {
    try {
        return Reader(file).Model();
    } catch (const std::exception& fault) {
        // Also catches what the JSON parser and the library throw, as long as it derives from
        // `std::exception`, so callers have a single type to handle.
        throw AssetError(fmt::format("Cannot read the model {}: {}", file.string(), fault.what()));
    }
}

ModelOutline LoadModelOutline(const std::filesystem::path& file) {
    try {
        // Reads only the JSON at first. The file is opened again for the positions of a part whose
        // bounds are not stated, and for the matrices of skins.
        return Reader(file, false).Outline();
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
