#include "engine/render/gl/frame_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/enabled.h"
#include "engine/render/gl/shader_sources.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlays.h"
#include "engine/render/quality.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace korvath::gl {
namespace {

/// A texture's first row is its top, while the screen's is its bottom.
Mat4 Flipped(const Mat4& projection) {
    return glm::scale(Mat4(1.0f), Vec3(1.0f, -1.0f, 1.0f)) * projection;
}

Framebuffer& Sized(std::optional<Framebuffer>& slot, Framebuffer::Kind kind, glm::ivec2 size) {
    if (!slot || slot->Size() != size) {
        slot.emplace(kind, size);
    }
    return *slot;
}

/// The camera keeps in sight a point where a standing figure has its chest. Where the figure lies
/// or crouches below that point, what comes in the way fades from a line that ends no higher than
/// his highest joint: one ending over him would leave whole whatever stands before him below it.
Vec3 SubjectInItsFigure(const Sightline& sightline) {
    if (!sightline.spared) {
        return sightline.subject;
    }
    std::optional<Bounds> joints;
    for (const Handle<SkinnedMeshRenderer>& part :
         sightline.spared->GetAllInChildren<SkinnedMeshRenderer>()) {
        for (const Handle<SceneObject>& bone : part->Bones()) {
            if (!bone) {
                continue;
            }
            const Bounds at{bone->Position(), bone->Position()};
            if (joints) {
                joints->Encapsulate(at);
            } else {
                joints = at;
            }
        }
    }
    return joints ? glm::clamp(sightline.subject, joints->min, joints->max) : sightline.subject;
}

void BindScreen(glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
}

ImageData ReadPixels(int width, int height) {
    ImageData image = ImageData::Blank(width, height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

} // namespace

FrameRenderer::FrameRenderer() {
    Device& device = Engine::Get<Device>();
    device.graphicsName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    _isSoftware = device.IsSoftwareRasteriser();
    _resources.flushesOften = _isSoftware;
    GLint minorVersion = 0;
    glGetIntegerv(GL_MINOR_VERSION, &minorVersion);
    device.graphicsShaderLevel = minorVersion > 0 ? 50 : 35;
    // A rasteriser that runs on the processor has no memory of its own. OpenGL ES cannot be asked
    // for a card's.
    device.graphicsMemoryMegabytes =
        _isSoftware ? 0 : Clamp(device.systemMemoryMegabytes / 4, 512, 4096);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
}

void FrameRenderer::Draw() {
    const int beforeBaking = _painter.ViewNumber();
    for (ReflectionProbe* probe : Enabled<ReflectionProbe>::All()) {
        if (std::exchange(probe->needsBaking, false)) {
            Bake(*probe);
        }
    }
    const int bakedThrough = _painter.ViewNumber();
    for (const Camera* camera : Enabled<Camera>::All()) {
        if (camera->target) {
            DrawToTarget(*camera);
        }
    }
    const glm::ivec2 size(Engine::Get<Screen>().Size());
    DrawToScreen(Camera::Main().Get(), size);
    if (!std::exchange(_overlaysCollected, false)) {
        CollectOverlays();
    }
    _overlay.Draw(_shapes, size);
    // A probe sees the scenery without shadows, in variants of the shaders that the other views
    // seldom need once it is baked.
    if (bakedThrough > beforeBaking) {
        _painter.ForgetProgramsLastUsedIn(beforeBaking + 1, bakedThrough);
    }
    // Every two seconds or so, the pictures of windows that have closed leave the device.
    constexpr int FramesBetweenClearings = 120;
    if (++_framesDrawn % FramesBetweenClearings == 0) {
        Engine::Get<TextureLibrary>().ForgetUnused();
    }
}

ImageData FrameRenderer::ReadScreen() const {
    const Screen& screen = Engine::Get<Screen>();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ImageData image = ReadPixels(screen.Width(), screen.Height());
    for (int y = 0; y < image.height / 2; ++y) {
        std::swap_ranges(image.Pixel(0, y), image.Pixel(0, y + 1),
                         image.Pixel(0, image.height - 1 - y));
    }
    for (std::size_t alpha = 3; alpha < image.pixels.size(); alpha += 4) {
        image.pixels[alpha] = 255;
    }
    return image;
}

ImageData FrameRenderer::ReadTarget(const RenderTexture& target) {
    GLuint reader = 0;
    glGenFramebuffers(1, &reader);
    glBindFramebuffer(GL_FRAMEBUFFER, reader);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           _resources.Bind(MainUnit, target), 0);
    ImageData image = ReadPixels(target.Width(), target.Height());
    glDeleteFramebuffers(1, &reader);
    for (std::size_t pixel = 0; pixel < image.pixels.size(); pixel += 4) {
        const int alpha = std::max<int>(image.pixels[pixel + 3], 1);
        for (std::uint8_t& channel : std::span(image.pixels).subspan(pixel, 3)) {
            channel = static_cast<std::uint8_t>(std::min(channel * 255 / alpha, 255));
        }
    }
    return image;
}

Shot FrameRenderer::Prepare(const Camera& camera) {
    const GraphicsQuality& quality = Engine::Get<GraphicsQuality>();
    const bool toTexture = camera.target != nullptr;
    Shot shot{.view = View(camera.Object().Position(), camera.Object().Rotation(),
                           toTexture ? Flipped(camera.Projection()) : camera.Projection(),
                           camera.cullingMask),
              .upsideDown = toTexture};
    shot.view.detailRange = quality.DetailRange();
    shot.view.lightMeshes = quality.preset == GraphicsPreset::Low;
    shot.view.sightline = camera.sightline;
    if (shot.view.sightline) {
        shot.view.sightline->subject = SubjectInItsFigure(*shot.view.sightline);
    }
    if (!camera.drawsSky) {
        shot.background = camera.background;
    }
    if (camera.studioLight) {
        shot.illumination = Illumination::Studio(shot.view.rotation);
    } else {
        shot.illumination = Illumination::OfScene(shot.view.position, quality.HasLamps());
        shot.shadows = _shadows.Update(shot.view, shot.illumination.toSun);
    }
    return shot;
}

void FrameRenderer::Bake(ReflectionProbe& probe) {
    constexpr int Side = ReflectionProbe::FaceSize;
    const Quat faces[] = {Euler(0, 90, 0), Euler(0, -90, 0), Euler(-90, 0, 0),
                          Euler(90, 0, 0), Euler(0, 0, 0),   Euler(0, 180, 0)};
    const Mat4 projection = Flipped(glm::perspective(Pi / 2.0f, 1.0f, 0.5f, 2000.0f));
    const Vec3 position = probe.Object().Position();

    const Framebuffer picture(Framebuffer::Kind::Color, {Side * 6, Side});
    picture.Bind();
    glEnable(GL_SCISSOR_TEST);
    for (int face = 0; face < 6; ++face) {
        glViewport(face * Side, 0, Side, Side);
        glScissor(face * Side, 0, Side, Side);
        _scene.Draw({.view = View(position, faces[face], projection, LayerMask::All()),
                     .illumination = Illumination::OfScene(position, false),
                     .upsideDown = true,
                     .sceneryOnly = true});
    }
    glDisable(GL_SCISSOR_TEST);
    picture.CopyTo(_resources.Bind(MainUnit, *probe.BakedCubemap()));
}

void FrameRenderer::DrawToTarget(const Camera& camera) {
    const Shot shot = Prepare(camera);
    const Framebuffer& picture =
        Sized(_targetPicture, Framebuffer::Kind::Multisampled, camera.PixelSize());
    picture.Bind();
    _scene.Draw(shot);
    picture.CopyTo(_resources.Bind(MainUnit, *camera.target));
}

void FrameRenderer::DrawToScreen(const Camera* camera, glm::ivec2 size) {
    if (camera == nullptr) {
        BindScreen(size);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const Shot shot = Prepare(*camera);
    using enum Framebuffer::Kind;
    const GraphicsQuality& quality = Engine::Get<GraphicsQuality>();
    if (!quality.SmoothsEdges()) {
        // Shading the pixels is most of a frame's cost on a slow device, and a smaller picture,
        // stretched, costs less than the window's own, for a softer view.
        const glm::ivec2 drawn =
            glm::max(glm::ivec2(glm::round(Vec2(size) * quality.ViewScale())), glm::ivec2(1));
        _screenPicture.reset();
        const Framebuffer& picture = Sized(_smallerPicture, Color, drawn);
        picture.Bind();
        _scene.Draw(shot);
        // The interface is laid out while the rasteriser shades the view, which the stretch must
        // then wait for.
        glFlush();
        CollectOverlays();
        _overlaysCollected = true;
        BindScreen(size);
        Stretch(picture, size);
        return;
    }

    _smallerPicture.reset();
    const Framebuffer& picture = Sized(_screenPicture, _isSoftware ? Color : Multisampled, size);
    picture.Bind();
    _scene.Draw(shot);
    if (_isSoftware) {
        BindScreen(size);
        SmoothEdges(picture);
    } else {
        // A window's pixel format may differ from ours, and then samples cannot be resolved into
        // it.
        const Framebuffer& resolved = Sized(_resolvedPicture, Color, size);
        picture.CopyTo(resolved.TextureName());
        resolved.CopyTo(0);
    }
}

void FrameRenderer::SmoothEdges(const Framebuffer& picture) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0 + MainUnit);
    glBindTexture(GL_TEXTURE_2D, picture.TextureName());
    if (!_edgeSmoothing) {
        _edgeSmoothing.emplace({ScreenTriangleGlsl, EdgeSmoothingGlsl});
    }
    _edgeSmoothing->Use();
    _edgeSmoothing->Set("uPixelSize", 1.0f / Vec2(picture.Size()));
    glBindVertexArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void FrameRenderer::Stretch(const Framebuffer& picture, glm::ivec2 size) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0 + MainUnit);
    glBindTexture(GL_TEXTURE_2D, picture.TextureName());
    if (!_stretching) {
        _stretching.emplace({ScreenTriangleGlsl, StretchGlsl});
    }
    _stretching->Use();
    _stretching->Set("uPixelSize", 1.0f / Vec2(size));
    glBindVertexArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void FrameRenderer::CollectOverlays() {
    Overlays& overlays = Engine::Get<Overlays>();
    _shapes.Clear();
    for (auto* layer :
         {&overlays.DrawOverScene, &overlays.DrawInterface, &overlays.DrawDebugPanel}) {
        _shapes.ResetState();
        layer->Invoke(_shapes);
    }
}

} // namespace korvath::gl
