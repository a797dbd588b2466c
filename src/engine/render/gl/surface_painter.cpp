/*
 * Draws items with shader variants compiled on first use, and remembers the program and material
 * in use so that an unchanged one is not set again. Begin stores the view, light and shadows. A
 * draw then describes the Variant it needs, Use finds or compiles its program and loads the
 * uniforms, and for ordinary draws Prepare adds the material. Begin must come first, because Use
 * reads the stored view. Code that changes blending or culling after a material was applied must
 * make the next Prepare apply it again, by clearing `_materialInUse` or by switching program.
 */
#include "engine/render/gl/surface_painter.h"

#include "engine/render/effects/outline.h"
#include "engine/render/gl/scene_items.h"
#include "engine/render/gl/shader_sources.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace korvath::gl {
namespace {

void SetSwitch(GLenum capability, bool on) {
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

// Blended surfaces are still tested against the depth of solid ones, but write none, so they do
// not cut out what is drawn behind them later.
void SetBlending(bool blended) {
    SetSwitch(GL_BLEND, blended);
    glDepthMask(blended ? GL_FALSE : GL_TRUE);
}

} // namespace

void SurfacePainter::Begin(const View& view, const Illumination& illumination,
                           const ShadowLookup& shadows) {
    _view = view;
    _illumination = illumination;
    _shadows = shadows;
    // Makes the uniforms of every compiled program out of date, so that Use loads this view's on
    // first use.
    ++_viewNumber;
    // Enough to forget the material too: Use clears it whenever the program differs from the one
    // remembered.
    _programInUse = nullptr;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    SetBlending(false);
}

void SurfacePainter::Draw(const DrawItem& item) {
    Program& program = Prepare(item);
    if (item.fades && _view->sightline) {
        // Set for each draw, since DrawSeenThrough leaves 2 in the same program.
        program.Set("uFadePass", 0.0f);
    }
    _resources.Draw(*item.mesh, item.span);
}

void SurfacePainter::DrawSeenThrough(const DrawItem& item) {
    if (!item.fades || !_view->sightline) {
        return;
    }
    Program& program = Prepare(item);
    // Its nearest surface alone is laid over what is behind it, so that a faded figure does not
    // show its far arm through its chest.
    SetBlending(false);
    // The first pass writes only depth. The second then blends colour where the item's own nearest
    // surface lies, with the shader's cover as its alpha.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    program.Set("uFadePass", 1.0f);
    _resources.Draw(*item.mesh, item.span);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    program.Set("uFadePass", 2.0f);
    SetBlending(true);
    _resources.Draw(*item.mesh, item.span);
    // Blending no longer matches the material, so the next Prepare has to apply it again even if
    // it is the same one.
    _materialInUse = nullptr;
}

Program& SurfacePainter::Prepare(const DrawItem& item) {
    const Material& material = *item.material;
    const Shading shading = ShadingOf(material);
    const bool lit = shading != Shading::Unlit && shading != Shading::Barrier;
    // An item outside the reach of the moving map gets a variant that does not sample it at all.
    const bool takesMovingShadows = lit && shading != Shading::Figure &&
                                    shading != Shading::Water && _shadows.moving &&
                                    item.bounds.Intersects(_shadows.movingReach);
    Program& program = Use({.shading = shading,
                            .textured = material.HasProperty("_MainTex"),
                            .blended = material.blend != BlendMode::Opaque,
                            .lamps = lit && _illumination.lampCount > 0,
                            .sceneryShadows = lit && _shadows.scenery,
                            .movingShadows = takesMovingShadows,
                            .fades = item.fades && _view->sightline.has_value()},
                           item);
    // This has to follow Use, which clears `_materialInUse` on a change of program, because
    // uniforms belong to one program. Materials are compared by address, so a value changed
    // between two draws in a row with the same material and program is not picked up.
    if (std::exchange(_materialInUse, &material) != &material) {
        ApplyMaterial(program, material, shading);
    }
    return program;
}

// The variant leaves `fades` off, so an item that fades still writes its whole depth. No material
// is applied; culling is therefore set here, and the next Prepare restores the rest because it
// changes program.
void SurfacePainter::DrawDepth(const DrawItem& item) {
    Use({.shading = Shading::Depth}, item);
    SetSwitch(GL_CULL_FACE, !item.material->doubleSided);
    _resources.Draw(*item.mesh, item.span);
}

void SurfacePainter::DrawOutline(const DrawItem& item, const Outline& outline) {
    // Where the figure fades out of the way its line goes too: the shell would otherwise lie
    // whole over the glass, a solid blot of colour where the fight behind should show.
    const bool fades = item.fades && _view->sightline.has_value();
    Program& program = Use({.shading = Shading::Outline, .blended = true, .fades = fades}, item);
    SetBlending(true);
    glEnable(GL_CULL_FACE);
    program.Set("uCover", 1.0f);
    if (fades) {
        program.Set("uFadePass", 0.0f);
    }
    // The overlay tints the figure itself: a shell only 0.002 thick, drawn 0.01 towards the eye so
    // that it lies in front of the surface already there.
    if (outline.overlay > 0.0f) {
        program.Set("uColor", outline.color.WithAlpha(outline.overlay).ToVec4());
        program.Set("uOutlineShell", Vec2(0.002f, -0.01f));
        _resources.Draw(*item.mesh, item.span);
    }
    program.Set("uColor", outline.color.ToVec4());
    program.Set("uOutlineShell", Vec2(outline.width, 0.18f));
    // The line is made of the shell's far side alone, pushed 0.18 away from the eye, so the
    // figure's own depth covers all but the rim. Back-face culling is put back afterwards because
    // other draws only switch culling on or off.
    glCullFace(GL_FRONT);
    _resources.Draw(*item.mesh, item.span);
    glCullFace(GL_BACK);
}

void SurfacePainter::ForgetProgramsLastUsedIn(int first, int last) {
    std::erase_if(_programs, [&](const auto& entry) {
        const int used = entry.second.viewNumber;
        return used >= first && used <= last;
    });
    // The program may just have been destroyed, and a new one could get the same address and be
    // taken for the one in use.
    _programInUse = nullptr;
}

SurfacePainter::Shading SurfacePainter::ShadingOf(const Material& material) {
    static constexpr std::pair<std::string_view, Shading> Names[] = {
        {"Scenery", Shading::Scenery},       {"Facade", Shading::Facade},
        {"Figure", Shading::Figure},         {"Water", Shading::Water},
        {"Reflective", Shading::Reflective}, {"Barrier", Shading::Barrier},
    };
    for (const auto& [name, shading] : Names) {
        if (material.shader == name) {
            return shading;
        }
    }
    // Unknown shader names are drawn unlit. Outline and Depth are not in the table: only
    // DrawOutline and DrawDepth ask for them.
    return Shading::Unlit;
}

std::string SurfacePainter::DefinesOf(const Variant& variant) {
    // Indexed by the value of Shading, so the order must match the enum's.
    constexpr std::string_view Shadings[] = {"UNLIT",      "FIGURE",  "SCENERY", "FACADE", "WATER",
                                             "REFLECTIVE", "BARRIER", "OUTLINE", "DEPTH"};
    std::string defines = fmt::format("#define MAX_JOINTS {}\n#define MAX_LAMPS {}\n",
                                      SkinnedMeshRenderer::MaxJoints, Illumination::MaxLamps);
    const auto define = [&defines](std::string_view name, int value) {
        // The shader tests most switches with `defined`, for which a value of 0 would still count
        // as on.
        if (value != 0) {
            defines += fmt::format("#define {} {}\n", name, value);
        }
    };
    define(Shadings[static_cast<int>(variant.shading)], 1);
    define("SKINNED", variant.joints);
    define("TEXTURED", variant.textured);
    define("BLENDED", variant.blended);
    define("LAMPS", variant.lamps);
    define("SCENERY_SHADOWS", variant.sceneryShadows);
    define("MOVING_SHADOWS", variant.movingShadows);
    define("FADES", variant.fades);
    return defines;
}

Program& SurfacePainter::Use(Variant variant, const DrawItem& item) {
    if (!item.jointRows.empty() && item.mesh->JointsPerVertex() > 0) {
        // One or two joints per vertex use the two-weight shader, three or more the four-weight
        // one. A mesh with weights but no joint rows is drawn rigid, at its placement. This must
        // be settled before the lookup, as it is part of the key.
        variant.joints = item.mesh->JointsPerVertex() > 2 ? 4 : 2;
    }
    Compiled& compiled = _programs[variant];
    if (!compiled.program) {
        compiled.program = std::make_unique<Program>(std::initializer_list<std::string_view>{
            DefinesOf(variant), AtmosphereGlsl, SurfaceGlsl});
    }
    Program& program = *compiled.program;
    if (std::exchange(_programInUse, &program) != &program) {
        program.Use();
        _materialInUse = nullptr;
    }
    // Uniform values stay with their program, so the view's are loaded once for each Begin. A new
    // program starts at -1, which is no view's number, and so gets them at once.
    if (std::exchange(compiled.viewNumber, _viewNumber) != _viewNumber) {
        _illumination.Apply(program, _view.value());
        program.Set("uSceneryShadowMatrix", _shadows.scenery.value_or(Mat4(1.0f)));
        program.Set("uMovingShadowMatrix", _shadows.moving.value_or(Mat4(1.0f)));
        if (variant.fades) {
            program.Set("uSubject", _view->sightline->subject);
        }
    }
    // Loaded for every draw, as these differ between items. Joint rows lead straight to world
    // space, since the skinned shader ignores `uModel`.
    if (variant.joints > 0) {
        program.Set("uJointRows", item.jointRows);
    } else {
        program.Set("uModel", item.placement);
    }
    return program;
}

void SurfacePainter::ApplyMaterial(Program& program, const Material& material, Shading shading) {
    SetBlending(material.blend != BlendMode::Opaque);
    SetSwitch(GL_CULL_FACE, !material.doubleSided);
    Vec4 tint = material.GetColor("_MainColor").ToVec4();
    // Alphas multiply: 0.8 in `_Color`, 0.5 in `_MainColor` and an opacity of 0.5 give 0.2, before
    // the vertex colour's.
    tint.a *= material.GetFloat("_Opacity", 1.0f);
    program.Set("uColor", material.GetColor("_Color").ToVec4() * tint);
    program.Set("uEmission", Vec3(material.GetVector("_Emission")));
    program.Set("uGloss", material.GetFloat("_Gloss"));
    // With 0 the shader writes no alpha, so an additive surface does not dim what is behind it.
    program.Set("uCover", material.blend == BlendMode::Additive ? 0.0f : 1.0f);
    program.Set("uUvOffset", material.GetTextureOffset("_MainTex"));

    const auto bind = [&](TextureUnit unit, std::string_view name) {
        if (const std::shared_ptr<Texture> texture = material.GetTexture(name)) {
            _resources.Bind(unit, *texture);
        }
    };
    bind(MainUnit, "_MainTex");
    if (shading == Shading::Reflective) {
        // Takes the unit from `_MainTex`, which the reflective shader does not sample.
        bind(MainUnit, "_Cube1");
        bind(SecondUnit, "_Cube2");
        program.Set("uProbeBlend", material.GetFloat("_BlendCubemaps"));
        if (!material.HasProperty("_Cube1")) {
            // Must follow the general `uGloss` above. At 0 the shader shows only the lit surface,
            // so whatever texture is still bound to the unit has no effect.
            program.Set("uGloss", 0.0f);
        }
    } else if (shading == Shading::Figure) {
        // Turns a one-hot mask into a stage from 1 to 4: (0, 0, 1, 0) gives 3, and an untextured
        // skinned figure then hides the triangles whose u is above 3.5.
        program.Set("uDamageStage",
                    glm::dot(material.GetVector("_MaskVariant"), Vec4(1.0f, 2.0f, 3.0f, 4.0f)));
    } else if (shading == Shading::Barrier) {
        program.Set("uFocus",
                    Vec4(Vec3(material.GetVector("_Position")), BarrierStrength(material)));
    }
}

} // namespace korvath::gl
