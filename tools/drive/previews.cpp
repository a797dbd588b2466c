#include "arena.h"
#include "bot/bot.h"
#include "commands.h"
#include "driven_game.h"
#include "engine/assets/image_data.h"
#include "engine/camera/target_group.h"
#include "engine/camera/virtual_camera.h"
#include "engine/canvas/canvas.h"
#include "engine/core/log.h"
#include "engine/render/quality.h"
#include "engine/scene/world.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_encoder.h"
#include "game_view.h"
#include "metagame/configuration/character_configuration.h"
#include "metagame/configuration/skill_configuration.h"
#include "metagame/services/character_service.h"
#include "skills/skill_catalogue.h"
#include "units/body/unit_body.h"
#include "units/contracts/active_skill.h"
#include "units/contracts/combat_manager.h"
#include "units/contracts/skill_managers.h"
#include "units/factory/unit_preset.h"
#include "units/stats/unit_stats.h"
#include "units/unit_state/unit_state.h"
#include "utility/configuration/config_provider_service.h"
#include "viewer/sheet.h"

#include <fstream>
#include <span>

namespace korvath {
namespace {

using Path = std::filesystem::path;

// A preview is drawn at twice its size and halved, which smooths its edges.
constexpr int Width = 320;
constexpr int Height = 180;
constexpr int FramesPerSecond = 15;
// Seconds.
constexpr float LeadIn = 0.15f; ///< Before the skill starts, so that the loop shows it.
/// A clip ends this long after the skill, unless that would make it shorter or longer than these.
constexpr float Afterwards = 0.3f;
constexpr float ShortestClip = 2.0f;
constexpr float LongestClip = 2.4f;

/// The families of the hero's skills that put him where one that starts only in the air can
/// begin, started one after the other: his own jump or flight, as the WebSwing button gives it,
/// and first, for one that wants the enemy in the air too, a launcher.
constexpr std::string_view Leap[] = {"WebSwing"};
constexpr std::string_view LaunchAndLeap[] = {"Launcher", "WebSwing"};

/// The ways to set a skill up, tried in turn until it can start: the enemy farther off for one that
/// needs room, stunned or tied up for one that takes only such, a crowd for one that wants
/// several, and the hero in the air for one that starts only there.
struct Setting {
    float distance; ///< Metres.
    int enemies = 1;
    std::optional<UnitAttribute> state; ///< Stunned or tied up, say.
    std::span<const std::string_view> lift;
};
/// What a strand leaves its target; the content names it.
constexpr UnitAttribute Tangled{"Tangled"};
const Setting Settings[] = {{2.0f},
                            {5.0f},
                            {8.0f},
                            {2.0f, 1, attr::Stunned},
                            {3.0f, 1, Tangled},
                            {5.0f, 3},
                            {2.0f, 1, {}, Leap},
                            {3.5f, 1, {}, Leap},
                            {2.0f, 1, {}, LaunchAndLeap}};

/// Watches the hero and his enemies from in front of him and a little above, and follows the
/// middle of them. It stands as far back as its measuring found that they need to stay in the
/// picture with what hits them, and no farther.
class PreviewCamera {
public:
    PreviewCamera() {
        _group = SceneObject::Create("Preview subject")->Add<TargetGroup>();
        _camera = SceneObject::Create("Preview camera")->Add<VirtualCamera>();
        // Above every camera of the game's own, a skill's close-ups too.
        _camera->priority = 1000;
        _camera->fieldOfView = FieldOfView;
        _camera->followDamping = {0.2f, 0.3f, 0.2f};
        _camera->subjectOffset = {0.0f, FigureHeight / 2.0f, 0.0f};
        _camera->followOffset = View() * Vec3(0.0f, 0.0f, -1.0f);
        _camera->Object().SetRotation(View());
    }
    ~PreviewCamera() {
        for (const Handle<Component> part :
             {Handle<Component>(_group), Handle<Component>(_camera)}) {
            if (part) {
                part->Object().Destroy();
            }
        }
    }
    PreviewCamera(const PreviewCamera&) = delete;
    PreviewCamera& operator=(const PreviewCamera&) = delete;

    /// Follows them from the distance measured, or that they need as they stand, and jumps there.
    void Watch(IUnit& hero, const UnitList& enemies) {
        _hero = hero.Transform();
        _group->targets = {{.object = _hero, .radius = FigureRadius}};
        for (const Handle<IUnit>& enemy : enemies) {
            _group->targets.push_back({.object = enemy->Transform(), .radius = FigureRadius});
        }
        _group->Recenter();
        _camera->follow = _group->Object();
        Measure(true);
        _shotHalfHeight = Clamp(_halfHeight, LeastHalfHeight, MostHalfHeight);
        const float distance = _shotHalfHeight / std::tan(FieldOfView / 2.0f * DegreesToRadians);
        _camera->followOffset = View() * Vec3(0.0f, 0.0f, -distance);
        _camera->Snap();
    }
    /// Widens the shot that the next `Watch` takes so that it would hold them as they are now:
    /// the enemies, and the hero too unless he is left out.
    void Measure(bool withHero) {
        const Vec3 subject =
            _camera->follow ? _group->Object().Position() + _camera->subjectOffset : _heldSubject;
        const Vec3 across = View() * axis::Right;
        for (const GroupTarget& target : _group->targets) {
            if (!target.object || (!withHero && target.object == _hero)) {
                continue;
            }
            const Vec3 offset = target.object->Position() - subject;
            const float sideways = std::abs(Dot(offset, across)) + FigureRadius + Margin;
            const float upright =
                std::max(std::abs(offset.y), std::abs(offset.y + FigureHeight)) + Margin / 2.0f;
            _halfHeight = std::max({_halfHeight, sideways * Height / Width, upright});
        }
    }
    /// Nothing measured since the last `Watch` needs a wider shot than it took.
    bool HoldsAll() const {
        return std::min(_halfHeight, MostHalfHeight) <= _shotHalfHeight * 1.05f;
    }
    /// Measures afresh, for another skill or setting.
    void Forget() { _halfHeight = 0.0f; }
    /// Stays where it is until the next `Watch`.
    void Hold() {
        if (_camera->follow) {
            _heldSubject = _group->Object().Position() + _camera->subjectOffset;
            _camera->follow = {};
        }
    }

private:
    using GroupTarget = TargetGroup::Target;

    static constexpr float FieldOfView = 34.0f; ///< Degrees from the bottom to the top.
    /// Metres: a figure's height, and how far round it a blow or a stagger reaches.
    static constexpr float FigureHeight = 1.9f;
    static constexpr float FigureRadius = 0.6f;
    /// Metres of room beyond the outermost figures, for the lag of the camera behind them.
    static constexpr float Margin = 0.8f;
    /// Half the height of the picture, in metres at the middle of the stage. Nearer, a figure
    /// would be cut; farther, he could not be read in the skill's window.
    static constexpr float LeastHalfHeight = 1.6f;
    static constexpr float MostHalfHeight = 4.5f;

    /// Looking 10 degrees down, turned 18 degrees from straight across the stage towards the
    /// hero's face.
    static Quat View() { return Euler(10.0f, -18.0f, 0.0f); }

    Handle<TargetGroup> _group;
    Handle<VirtualCamera> _camera;
    Handle<SceneObject> _hero;
    Vec3 _heldSubject;
    float _halfHeight = 0.0f;
    float _shotHalfHeight = 0.0f;
};

/// The mean of each square of four pixels.
ImageData Halved(const ImageData& picture) {
    ImageData half = ImageData::Blank(picture.width / 2, picture.height / 2);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                int sum = 0;
                for (const auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                    sum += picture.Pixel(2 * x + dx, 2 * y + dy)[channel];
                }
                half.Pixel(x, y)[channel] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

/// The windows over the battle would hide it at this size.
void ShowWindows(bool isShown) {
    for (const Handle<Canvas>& canvas : World::Current().FindAll<Canvas>()) {
        canvas->SetEnabled(isShown);
    }
}

/// The hero to the left of the first enemy, charged full, and the camera on them both.
UnitList Stage(DrivenGame& game, PreviewCamera& camera, const Setting& setting) {
    const Handle<IUnit> hero = game_view::Hero();
    const UnitList enemies = SpawnRing(setting.enemies, 2.0f);
    UnitList everyone = enemies;
    everyone.push_back(hero);
    KeepAlive(everyone);
    hero->Transform().SetPositionAndRotation(
        enemies.front()->Position() - axis::Right * setting.distance, LookRotation(axis::Right));
    hero->Attributes().TryRemove(attr::OnPillar);
    hero->State().ReceiveAttackPower(1000.0f);
    camera.Watch(*hero, enemies);
    game.RunFor(1.0f);
    if (setting.state) {
        enemies.front()->Attributes().Apply(*setting.state);
    }
    return enemies;
}

/// Clears the stage for the next try. Each skill is ready again: a finisher that was used to
/// measure a shot must be there to film it.
void Unstage(DrivenGame& game, const UnitList& enemies) {
    for (const Handle<IActiveSkill>& skill :
         game_view::Hero()->CombatManager().ActiveSkills().AllSkills()) {
        skill->Reset();
    }
    game.RunFor(2.0f);
    for (const Handle<IUnit>& enemy : enemies) {
        if (enemy) {
            enemy->Body().Destroy();
        }
    }
    game.RunFor(0.5f);
}

/// The first of the models that a bought skill gives which can start now.
Handle<IActiveSkill> FirstAvailable(const SkillModels& models) {
    for (const AssetRef<ActiveSkillModel>& model : models) {
        const Handle<IActiveSkill> skill =
            game_view::Hero()->CombatManager().ActiveSkills().Get(model.Get());
        if (skill->IsAvailable(skill->Family())) {
            return skill;
        }
    }
    return {};
}

/// Starts the hero's first skill of that family that can start; false when none can.
bool UseFamily(std::string_view family) {
    for (const Handle<IActiveSkill>& skill :
         game_view::Hero()->CombatManager().ActiveSkills().AllSkills()) {
        if (skill->Family() == family && skill->IsAvailable(family)) {
            skill->Use();
            return true;
        }
    }
    return false;
}

/// What a bought skill gives: `own` are those that no other skill of the hero gives too, and a
/// preview must show one of them at work, unless there are none.
struct Purchase {
    SkillModels models;
    SkillModels own;
};

/// One try at a skill: once the lead-in is over, the lifts one after the other, then the first of
/// the models that can start, as soon as one can. Calls `eachPicture` after the frames of each
/// picture of the clip, saying whether the hero is done; false when none could start, or none of
/// its own was seen at work.
bool Act(DrivenGame& game, const Purchase& purchase, std::span<const std::string_view> lift,
         const std::function<void(bool isDone)>& eachPicture) {
    const auto frames = [](float seconds) {
        return static_cast<int>(std::lround(seconds / DrivenGame::FrameSeconds));
    };
    const int framesBetweenPictures = frames(1.0f / FramesPerSecond);
    IActiveSkillsManager& skills = game_view::Hero()->CombatManager().ActiveSkills();
    std::size_t lifted = 0;
    bool isUsed = false;
    bool isOwnSeen = purchase.own.empty();
    std::optional<int> lastFrame;
    for (int frame = 0; frame < frames(LongestClip); ++frame) {
        const bool isBusy = std::ranges::any_of(
            skills.AllSkills(), [](const Handle<IActiveSkill>& skill) { return skill->IsUsed(); });
        if (frame >= frames(LeadIn) && lifted < lift.size() && !isBusy &&
            !UseFamily(lift[lifted++])) {
            return false;
        }
        if (frame >= frames(LeadIn) && lifted == lift.size() && !isUsed) {
            if (const Handle<IActiveSkill> skill = FirstAvailable(purchase.models)) {
                // As a press would, it breaks off the leap that made it possible.
                if (!lift.empty()) {
                    skills.InterruptAll();
                }
                skill->Use();
                isUsed = true;
            } else if (lift.empty()) {
                return false;
            }
        } else if (isUsed && !isBusy && !lastFrame) {
            // On a picture's last frame.
            const int end = std::max(frame + frames(Afterwards), frames(ShortestClip));
            lastFrame = end + framesBetweenPictures - 1 - (end % framesBetweenPictures);
        }
        game.Step();
        isOwnSeen = isOwnSeen || std::ranges::any_of(purchase.own, [&skills](const auto& model) {
                        return skills.Get(model.Get()).IsUsed();
                    });
        if (frame % framesBetweenPictures == framesBetweenPictures - 1) {
            eachPicture(lastFrame.has_value());
        }
        if (frame == lastFrame) {
            break;
        }
    }
    return isUsed && isOwnSeen;
}

/// The skill's preview in the first setting where it can start, or nothing. Each setting is
/// played first to measure how far the camera must stand back, then filmed. Once the hero is done
/// the camera holds still, and only the enemies he sent flying must stay in the picture. A blow can
/// go differently the next time, so a film in which someone went farther than measured is made
/// again.
std::optional<std::string> Film(DrivenGame& game, PreviewCamera& camera, const Purchase& purchase) {
    constexpr int MostFilms = 3;
    const auto measure = [&camera](bool isDone) {
        // Whoever flies off then leaves the picture, rather than taking it along.
        if (isDone) {
            camera.Hold();
        }
        camera.Measure(!isDone);
    };
    for (const Setting& setting : Settings) {
        camera.Forget();
        UnitList enemies = Stage(game, camera, setting);
        const bool canStart = Act(game, purchase, setting.lift, measure);
        Unstage(game, enemies);
        for (int film = 0; canStart && film < MostFilms; ++film) {
            enemies = Stage(game, camera, setting);
            VideoEncoder video(
                {.width = Width, .height = Height, .framesPerSecond = FramesPerSecond});
            ShowWindows(false);
            const bool isFilmed = Act(game, purchase, setting.lift, [&](bool isDone) {
                video.AddFrame(Halved(game.Screenshot()));
                measure(isDone);
            });
            ShowWindows(true);
            Unstage(game, enemies);
            if (isFilmed && (camera.HoldsAll() || film == MostFilms - 1)) {
                return video.Finish();
            }
        }
    }
    return std::nullopt;
}

/// Twelve pictures of the file as the skill screens will show it, in four columns.
void SaveStrip(const Path& file, const Path& strip) {
    constexpr int Pictures = 12;
    VideoDecoder video(file);
    std::vector<ImageData> tiles(Pictures);
    for (int index = 0; index < Pictures; ++index) {
        video.Decode(index * (video.FrameCount() - 1) / (Pictures - 1), tiles[index]);
    }
    SavePng(viewer::MakeSheet(tiles, 4), strip);
}

/// The file of a skill's preview, as the skill tree names it.
std::string PreviewName(const SkillId& skill) {
    std::string name = "preview";
    for (std::size_t at = 0; at < skill.ToString().size(); ++at) {
        const char letter = skill.ToString()[at];
        const bool startsWord = std::isupper(static_cast<unsigned char>(letter)) && at > 0 &&
                                !std::isupper(static_cast<unsigned char>(skill.ToString()[at - 1]));
        if (at == 0 || startsWord) {
            name += '_';
        }
        if (letter != '_') {
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        }
    }
    return name;
}

} // namespace

std::vector<std::string> RecordPreviews(DrivenGame& game, const Path& folder, const Path& strips) {
    PlayerBot(game).ReachBattle();
    EmptyTheLevel(game);
    // The videos are shown at every preset, so they are filmed with the view at the window's size.
    Engine::Get<GraphicsQuality>().mayShrinkView = false;
    std::filesystem::create_directories(folder);
    PreviewCamera camera;
    const Handle<IUnit> hero = game_view::Hero();
    const CharacterId character = game_view::Resolve<ICharacterService>().GetSelected()->Id();
    const SkillsDecoderConfiguration& decoder = *game_view::Resolve<IConfigProviderService>()
                                                     .Require<UnitsSkillsDictionary>()
                                                     .GetDecoder(*hero->Stats().Preset())
                                                     .decoder;
    const std::vector<SkillId> ids =
        game_view::Resolve<ISkillConfiguration>().GetAllSkills(character);
    for (const SkillId& id : ids) {
        Purchase purchase{decoder.GetActiveSkills(id, 1)};
        // One that only changes moves of his, such as a quicker dodge, is shown by those moves.
        if (purchase.models.empty()) {
            for (const AssetRef<PassiveSkillModel>& passive : decoder.GetPassiveSkills(id, 1)) {
                if (const AssetRef<ActiveSkillModel> changed = passive->ChangedSkill()) {
                    purchase.models.push_back(changed);
                }
            }
        }
        if (purchase.models.empty()) {
            continue;
        }
        for (const AssetRef<ActiveSkillModel>& model : purchase.models) {
            const bool isShared = std::ranges::any_of(ids, [&](const SkillId& other) {
                return other != id && std::ranges::count(decoder.GetActiveSkills(other, 1), model);
            });
            if (!isShared) {
                purchase.own.push_back(model);
            }
        }
        const std::optional<std::string> bytes = Film(game, camera, purchase);
        if (!bytes) {
            Log::Error("{} could not be started in any of the settings", id.ToString());
            continue;
        }
        const Path file = folder / (PreviewName(id) + ".ogv");
        std::ofstream(file, std::ios::binary) << *bytes;
        fmt::print("{}: {} ({} bytes)\n", id.ToString(), file.string(), bytes->size());
        if (!strips.empty()) {
            SaveStrip(file, strips / (PreviewName(id) + ".png"));
        }
    }
    std::vector<std::string> others;
    for (const CharacterId& each :
         game_view::Resolve<ICharacterConfiguration>().GetAllCharacters()) {
        if (each != character) {
            others.push_back(each.ToString());
        }
    }
    return others;
}

} // namespace korvath
