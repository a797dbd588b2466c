/*
 * Makes the enemies' movement and the bots brain visible for inspection. Two components read an
 * enemy's controller late in each frame and draw its target point and path as debug lines; a third
 * turns the brain's groups into text when asked. The drawers need their enemy field set and draw
 * nothing while it is empty.
 */
#include "engine/core/engine.h"
#include "engine/reflection/describe.h"
#include "engine/render/effects/debug_lines.h"
#include "levels/enemies/brain/bots_brain.h"
#include "levels/enemies/enemy_controller.h"

namespace korvath {
namespace {

/// Marks, with debug lines, the point that an enemy's movement tactic is heading for.
struct EnemyMovementTacticDrawerComponent final : UnitComponent {
    float pointRadius = 0.3f;
    Color pointColor = Color::White();
    Handle<EnemyController> enemy;

    void OnLateUpdate() override {
        // The state machine may hold no tactic, for instance while a reaction runs, and then there
        // is no point to mark.
        if (enemy && enemy->MoveTactic()) {
            Engine::Get<DebugLines>().Sphere(enemy->MoveTactic()->TargetPoint(), pointRadius,
                                             pointColor);
        }
    }
};

/// Draws an enemy's path with debug lines.
struct EnemyMovementPathDrawerComponent final : UnitComponent {
    float pathPointRadius = 0.2f;
    Color fromColor = Color::White();
    Color toColor = Color::White();
    Handle<EnemyController> enemy;

    void OnLateUpdate() override {
        DebugLines& lines = Engine::Get<DebugLines>();
        // Hidden lines end the work here, before EnemyMovement, which would build the way-finding
        // on its first call.
        if (!enemy || !lines.visible) {
            return;
        }
        // The path is the last complete one, so it stays drawn after a later search finds no way.
        const std::vector<Vec3>& path = enemy->EnemyMovement().Path();
        Vec3 from = enemy->Object().Position();
        for (std::size_t index = 0; index < path.size(); ++index) {
            // The colour runs from the first corner to the last: with five corners, index 2 gives
            // 2 / 4 = 0.5, halfway between the two.
            const Color color = Lerp(
                fromColor, toColor,
                InverseLerp(0.0f, static_cast<float>(path.size() - 1), static_cast<float>(index)));
            lines.Sphere(path[index], pathPointRadius, color);
            // The exchange hands over the previous point and stores this corner as the next start,
            // so the first line begins at the enemy itself.
            lines.Line(std::exchange(from, path[index]), path[index], color);
        }
    }
};

/// Shows the state of the bots brain to whatever inspects components.
class BotsBrainWindow final : public Component {
public:
    void Construct(IBotsBrainProvider& brainProvider) { _brainProvider = brainProvider; }

    // Asked of the provider at each call, so a change of the current brain shows up at once.
    // Injection must have run before.
    IBotsBrain& Brain() const { return _brainProvider->Current(); }
    /// A line for each.
    std::vector<std::string> Groups() const {
        std::vector<std::string> lines;
        for (const Handle<IBotGroup>& group : Brain().Groups()) {
            lines.push_back(fmt::format("{}: {} enemies, {} tokens out, {} free",
                                        group->GroupId().ToString(), group->UnitsAmount(),
                                        group->SentToBotTokens(), group->FreeTokens()));
        }
        return lines;
    }

private:
    Handle<IBotsBrainProvider> _brainProvider;
};

} // namespace

KORVATH_DESCRIBE(EnemyMovementTacticDrawerComponent) {
    type.Field("pointRadius", &Self::pointRadius)
        .Field("pointColor", &Self::pointColor)
        .Field("enemy", &Self::enemy);
}
KORVATH_DESCRIBE(EnemyMovementPathDrawerComponent) {
    type.Field("pathPointRadius", &Self::pathPointRadius)
        .Field("fromColor", &Self::fromColor)
        .Field("toColor", &Self::toColor)
        .Field("enemy", &Self::enemy);
}
KORVATH_DESCRIBE(BotsBrainWindow) {
    type.Property("Brain", &Self::Brain).Property("Groups", &Self::Groups).Inject(&Self::Construct);
}

} // namespace korvath
