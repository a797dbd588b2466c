/*
 * Keeps the pixels of pictures ready for the graphics device and shares pictures by id. A texture
 * either owns its pixels or reads them through the asset store, and the first update turns the
 * second kind into the first. Updates widen one range of stale rows, which tells the device what
 * to upload, and discard the cached map of clear blocks. The library keeps textures under an id
 * and a repeat flag, so the same asset can exist once with each setting.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/assets/asset_store.h"
#include "engine/assets/image_data.h"
#include "engine/core/engine.h"
#include "engine/render/effects/sprites.h"

namespace korvath {
namespace {

std::size_t BytesPerPixel(TextureFormat format) {
    return format == TextureFormat::Rgba ? 4 : 1;
}

} // namespace

// Leaves `_pixels` empty, for render targets and pictures whose pixels the asset store holds. The
// other constructors delegate here, so the size is checked before any buffer is sized from it.
Texture::Texture(int width, int height, WithoutPixels) : _width(width), _height(height) {
    if (width < 1 || height < 1) {
        throw std::invalid_argument(fmt::format("A texture cannot be {} x {}", width, height));
    }
}

Texture::Texture(int width, int height, TextureFormat format, TextureOptions options)
    : Texture(width, height, WithoutPixels{}) {
    _format = format;
    _options = options;
    _pixels.resize(BytesPerPixel(format) * width * height);
}

Texture::Texture(const ImageData& image, TextureOptions options)
    : Texture(image.width, image.height, TextureFormat::Rgba, options) {
    Update(image.pixels);
}

// Loads the picture now to learn its size, so a failure shows here and not at the first draw. The
// constructor used is protected, which rules out `make_shared`.
std::shared_ptr<Texture> Texture::OfAsset(std::string_view id, TextureOptions options) {
    const ImageData& image = Engine::Get<AssetStore>().Texture(id);
    std::shared_ptr<Texture> texture(new Texture(image.width, image.height, WithoutPixels{}));
    texture->_options = options;
    texture->_asset = id;
    // Marks every row as stale, since no `Update` call will do so for an asset.
    texture->_device.staleEnd = image.height;
    return texture;
}

std::span<const std::uint8_t> Texture::Pixels() const {
    if (_asset.empty()) {
        return _pixels;
    }
    return Engine::Get<AssetStore>().Texture(_asset).pixels;
}

const std::vector<bool>& Texture::ClearBlocks() const {
    if (_clearBlocks) {
        return *_clearBlocks;
    }
    // An engaged but empty list records that the work is done and found nothing, so later calls
    // return at once.
    _clearBlocks.emplace();
    if (_format != TextureFormat::Rgba || IsRenderTarget()) {
        return *_clearBlocks;
    }
    const std::span<const std::uint8_t> pixels = Pixels();
    // Both ends are inclusive and are clamped to the picture. At a width of 64, column 0 holds
    // texels 0 to 3 and tests 0 to 4; column 15 tests 59 to 63.
    const auto isClear = [&](int fromX, int toX, int fromY, int toY) {
        for (int y = std::max(fromY, 0); y <= std::min(toY, _height - 1); ++y) {
            for (int x = std::max(fromX, 0); x <= std::min(toX, _width - 1); ++x) {
                if (pixels[(static_cast<std::size_t>(y) * _width + x) * 4 + 3] != 0) {
                    return false;
                }
            }
        }
        return true;
    };
    constexpr int Grid = ClearGridSize;
    std::vector<bool> blocks(Grid * Grid);
    for (int row = 0; row < Grid; ++row) {
        for (int column = 0; column < Grid; ++column) {
            // A sample between two texels blends both, so one texel round the block counts too.
            blocks[row * Grid + column] =
                isClear(column * _width / Grid - 1, (column + 1) * _width / Grid,
                        row * _height / Grid - 1, (row + 1) * _height / Grid);
        }
    }
    if (std::ranges::find(blocks, true) != blocks.end()) {
        *_clearBlocks = std::move(blocks);
    }
    // Read again for this, an asset's picture that the device already has need not stay.
    if (!_asset.empty() && _device.resource) {
        Engine::Get<AssetStore>().Forget(AssetKind::Texture, _asset);
    }
    return *_clearBlocks;
}

void Texture::Uploaded() const {
    if (!_asset.empty()) {
        Engine::Get<AssetStore>().Forget(AssetKind::Texture, _asset);
    }
}

void Texture::Update(int x, int y, int width, int height, std::span<const std::uint8_t> pixels) {
    // The store's picture is shared, so its pixels are copied before the first change. Clearing
    // the id makes `Pixels` return the copy and stops later calls from asking the store to forget
    // it.
    if (!_asset.empty()) {
        const std::span<const std::uint8_t> stored = Pixels();
        _pixels.assign(stored.begin(), stored.end());
        _asset.clear();
    }
    const std::size_t pixelBytes = BytesPerPixel(_format);
    const std::size_t rowBytes = pixelBytes * width;
    // Subtracting from the texture's size keeps the test from overflowing, as `x + width` could.
    const bool inside = x >= 0 && y >= 0 && width >= 0 && height >= 0 && width <= _width - x &&
                        height <= _height - y;
    if (!inside || _pixels.empty() || pixels.size() != rowBytes * height) {
        throw std::invalid_argument("The pixels do not fit the texture");
    }
    for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
        std::ranges::copy(pixels.subspan(row * rowBytes, rowBytes),
                          _pixels.data() + ((y + row) * _width + x) * pixelBytes);
    }
    _clearBlocks.reset();
    // An empty range must be replaced, not widened, or its old position would count as changed.
    // With rows 4 to 8 stale, updating rows 10 to 12 leaves 4 to 12, the rows between included.
    const bool wasFresh = _device.staleBegin == _device.staleEnd;
    _device.staleBegin = wasFresh ? y : std::min(_device.staleBegin, y);
    _device.staleEnd = wasFresh ? y + height : std::max(_device.staleEnd, y + height);
}

std::shared_ptr<Texture> TextureLibrary::Get(std::string_view id, bool repeat) {
    if (!repeat && !_askedFor.contains(id)) {
        _askedFor.emplace(id);
    }
    // If loading throws, the entry stays null and the next call tries again.
    std::shared_ptr<Texture>& texture = _textures[{std::string(id), repeat}];
    if (!texture) {
        const TextureOptions options{.mipmaps = true, .repeat = repeat, .halvedAtLow = repeat};
        // A built-in sprite wins over an asset with the same id.
        const std::optional<ImageData> sprite = DrawBuiltInSprite(id);
        texture =
            sprite ? std::make_shared<Texture>(*sprite, options) : Texture::OfAsset(id, options);
    }
    return texture;
}

// Fills both repeat settings, so `Get` finds the texture either way and its own options apply.
void TextureLibrary::Add(std::string_view id, std::shared_ptr<Texture> texture) {
    for (const bool repeat : {false, true}) {
        _textures[{std::string(id), repeat}] = texture;
    }
    _added.emplace(id);
}

void TextureLibrary::ForgetUnused() {
    std::erase_if(_textures, [this](const auto& entry) {
        const auto& [key, texture] = entry;
        const auto& [id, repeat] = key;
        // A count of one means that only this map holds it. A picture asked for once and then
        // released outlives the next call, which clears `_askedFor`, and goes at the one after.
        return !repeat && texture.use_count() == 1 && !_askedFor.contains(id) &&
               !_added.contains(id);
    });
    _askedFor.clear();
}

} // namespace korvath
