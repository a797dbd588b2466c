/*
 * Shows a configured search volume while debug lines are visible, together with the verdict on one
 * test target. On each late update it builds the same kind of scanner that the config selects, so
 * the mark comes from the real search code. An angle volume is sketched as two flat fans, while a
 * mesh volume is drawn from the scanner's own triangles. Construct has to run before an angle
 * volume is shown, because that branch dereferences scoring.
 */
#include "engine/core/engine.h"
#include "engine/reflection/describe.h"
#include "engine/render/effects/debug_lines.h"
#include "skills/search/unit_searcher.h"
#include "units/body/unit_body.h"
#include "utility/configuration/config_provider_service.h"

namespace korvath {
namespace {

/// Draws a search volume round its unit with debug lines, and marks a test target green when it is
/// inside and red when it is not.
struct SearchVolumeGizmo final : UnitComponent {
    AssetRef<SearchUnitConfig> searchConfig;
    Handle<IUnit> unitTarget;
    Handle<SceneObject> target;
    Color VolumeColor;
    // Borrowed from the config service, which must keep it alive; null until Construct has run.
    const TargetsSearchConfig* scoring = nullptr;

    void Construct(IConfigProviderService& configs) {
        scoring = &configs.Require<TargetsSearchConfig>();
    }

    void OnLateUpdate() override {
        DebugLines& lines = Engine::Get<DebugLines>();
        if (!searchConfig || !lines.visible) {
            return;
        }
        if (searchConfig->scanMethod == VolumeScanMethod::Angle) {
            DrawCone(lines, searchConfig->AngleScanVolumeConfig);
            MarkTarget(lines, AngleVolumeScanner(searchConfig->AngleScanVolumeConfig, *scoring));
        } else {
            // Built anew on each update, so edits to the config show at once. The early return
            // above spares this work while lines are hidden.
            const MeshVolumeScanner scanner(searchConfig->MeshScanVolumeConfig);
            for (const ScanVolumeMesh& volume :
                 scanner.Volumes(Unit().Transform(), OriginOffset())) {
                DrawWires(lines, volume);
            }
            MarkTarget(lines, scanner);
        }
    }

    // The same offset that MeshVolumeScanner uses when it searches for units, so the drawn mesh
    // matches that search.
    Vec3 OriginOffset() const { return axis::Up * (Unit().Body().Height() * 0.5f); }

    void DrawCone(DebugLines& lines, const AngleScanVolumeConfig& cone) const {
        const SceneObject& body = Unit().Transform();
        const Vec3 forward = cone.lookBehind ? -body.Forward() : body.Forward();
        // Turning about the up axis sweeps the horizontal angle, and turning about the right axis
        // sweeps the vertical one.
        DrawFan(lines, forward, body.Up(), cone.horizontalViewAngle, cone.availableDistance);
        DrawFan(lines, forward, body.Right(), cone.verticalViewAngle, cone.availableDistance);
    }

    void DrawFan(DebugLines& lines, Vec3 forward, Vec3 around, float halfAngle,
                 Vec2 distances) const {
        constexpr int Steps = 36;
        const Vec3 centre = Unit().Body().ColliderCenter();
        // Step 0 lies at -halfAngle, step 18 straight ahead and step 36 at +halfAngle. With a half
        // angle of 90, step 9 gives -45. The cast keeps the division from being done in integers.
        const auto point = [&](int step, float distance) {
            return centre + AngleAxis(Lerp(-halfAngle, halfAngle, static_cast<float>(step) / Steps),
                                      around) *
                                forward * distance;
        };
        for (int step = 0; step < Steps; ++step) {
            lines.Line(point(step, distances.x), point(step + 1, distances.x), VolumeColor);
            lines.Line(point(step, distances.y), point(step + 1, distances.y), VolumeColor);
        }
        // The two arcs are still open at their ends; these lines join them along the first and
        // last direction.
        for (const int edge : {0, Steps}) {
            lines.Line(point(edge, distances.x), point(edge, distances.y), VolumeColor);
        }
    }

    void DrawWires(DebugLines& lines, const ScanVolumeMesh& volume) const {
        for (std::size_t corner = 0; corner < volume.triangles.size(); ++corner) {
            // Each run of three indices is one triangle, and its last corner goes back to its
            // first: 3 to 4, 4 to 5, then 5 to 3.
            const std::size_t next = corner % 3 == 2 ? corner - 2 : corner + 1;
            lines.Line(volume.vertices[volume.triangles[corner]],
                       volume.vertices[volume.triangles[next]], VolumeColor);
        }
    }

    void MarkTarget(DebugLines& lines, const IVolumeScanner& scanner) const {
        const auto mark = [&](Vec3 point, bool inside) {
            lines.Sphere(point, 0.5f, inside ? Color::Green() : Color::Red());
        };
        const SceneObject& body = Unit().Transform();
        // A list of one goes through the ordinary search, and a result that is not empty means
        // inside. The sphere sits on the very point the scanner tests: the collider centre for a
        // unit, the position for an object. A unit takes precedence when both are set.
        if (unitTarget) {
            mark(unitTarget->Body().ColliderCenter(),
                 !scanner.GetTargets(Unit(), {unitTarget}).empty());
        } else if (target) {
            mark(target->Position(),
                 !scanner.GetTargets(body, OriginOffset(), {target}, body.Forward()).empty());
        }
    }
};

} // namespace

KORVATH_DESCRIBE(SearchVolumeGizmo) {
    type.Field("searchConfig", &Self::searchConfig)
        .Field("unitTarget", &Self::unitTarget)
        .Field("target", &Self::target)
        .Field("VolumeColor", &Self::VolumeColor)
        .Inject(&Self::Construct);
}

} // namespace korvath
