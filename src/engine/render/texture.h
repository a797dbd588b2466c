#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

struct ImageData;

/// Whatever the graphics device keeps for a texture or a mesh. It goes when its owner goes.
class GpuResource {
public:
    virtual ~GpuResource() = default;
    /// Its device has gone, and the owner must be uploaded again.
    virtual bool IsLost() const { return false; }
};

enum class TextureFormat {
    Rgba, ///< Four bytes a pixel: sRGB, straight alpha.
    Gray, ///< One byte a pixel, for distance fields.
};

struct TextureOptions {
    bool mipmaps = false; ///< For pictures drawn much smaller than they are. Slow to update.
    bool repeat = false;
    /// For a surface's pattern: at Low quality the device gets it at half its size.
    bool halvedAtLow = false;
};

/// A picture that can be drawn. It needs no graphics device: the pixels stay in memory, and the
/// rows that changed are uploaded when it is next drawn. Row 0 is the top, and so is v = 0.
class Texture {
public:
    /// Starts out transparent black.
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba,
            TextureOptions options = {});
    explicit Texture(const ImageData& image, TextureOptions options = {});
    /// Shows the asset store's picture of that id, and keeps no copy of its own until the first
    /// `Update`. Once the device has it, the store may let the picture go: it reads the file again
    /// if the device loses its copy. Throws an `AssetError` that names a missing or corrupt one.
    static std::shared_ptr<Texture> OfAsset(std::string_view id, TextureOptions options = {});
    virtual ~Texture() = default;

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return _format; }
    const TextureOptions& Options() const { return _options; }
    /// Empty for a `RenderTexture`. Those of an asset may have to be read from its file again.
    std::span<const std::uint8_t> Pixels() const;
    virtual bool IsRenderTarget() const { return false; }

    /// The picture cut into `ClearGridSize` blocks each way, row by row from the top: true for a
    /// block that shows nothing at all wherever it is drawn no smaller than the picture itself,
    /// since every texel that filtering reads there, one beyond its edges included, is wholly
    /// transparent. Empty for a picture without such a block. Worked out once, and again after an
    /// `Update`.
    const std::vector<bool>& ClearBlocks() const;
    static constexpr int ClearGridSize = 16;

    /// Replaces a block of pixels, given row by row. Throws if it does not fit.
    void Update(int x, int y, int width, int height, std::span<const std::uint8_t> pixels);
    void Update(std::span<const std::uint8_t> pixels) { Update(0, 0, _width, _height, pixels); }

    /// The graphics device's own book-keeping.
    struct DeviceState {
        std::unique_ptr<GpuResource> resource;
        int staleBegin = 0; ///< The rows that changed since the last upload.
        int staleEnd = 0;
    };
    DeviceState& Device() const { return _device; }
    /// Called by the device once it has a copy.
    void Uploaded() const;

protected:
    struct WithoutPixels {};
    Texture(int width, int height, WithoutPixels);

private:
    int _width;
    int _height;
    TextureFormat _format = TextureFormat::Rgba;
    TextureOptions _options;
    std::vector<std::uint8_t> _pixels;
    std::string _asset; ///< Whose pixels stand in for `_pixels`, which are then empty.
    mutable DeviceState _device;
    mutable std::optional<std::vector<bool>> _clearBlocks;
};

/// A texture that a `Camera` draws into. It is drawn like any other, the same way up.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height) : Texture(width, height, WithoutPixels{}) {}
    bool IsRenderTarget() const override { return true; }
};

/// Shares one `Texture` for each id: `Engine::Get<TextureLibrary>().Get("logo")`.
class TextureLibrary {
public:
    /// The texture asset of that id, with mipmaps, or whatever was added under it. Throws an
    /// `AssetError` that names a missing or corrupt one. Materials ask for repeating textures,
    /// which are also halved at Low quality; the interface's pictures stay as they are.
    std::shared_ptr<Texture> Get(std::string_view id, bool repeat = false);
    /// Lets content name a texture made at run time, such as a camera's target.
    void Add(std::string_view id, std::shared_ptr<Texture> texture);
    /// Drops each of the interface's pictures that nothing else holds and that nobody has asked
    /// for since the last call, with what the device had of it. Materials' textures stay, since
    /// materials ask for theirs anew each time they are drawn.
    void ForgetUnused();

private:
    std::map<std::pair<std::string, bool>, std::shared_ptr<Texture>> _textures;
    std::set<std::string, std::less<>> _added;
    std::set<std::string, std::less<>> _askedFor;
};

} // namespace korvath
