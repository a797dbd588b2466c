/*
 * Turns the command line into options and one action, plays a game with them and prints its report
 * as JSON. Parsing only stores the action; it runs later, once Drive has built the game, and reads
 * its arguments from the CommandLine object at that moment. Previews take another path: a flag
 * sends them to RecordAllPreviews, which may call Drive several times, with a new game each time.
 * A run's exit status comes from the errors in its report, and an exception that reaches main
 * gives 1.
 */
#include "commands.h"
#include "driven_game.h"
#include "engine/core/log.h"
#include "game_flow/startup/saved_game_checks.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <limits>

namespace korvath {
namespace {

using Command = std::function<void(DrivenGame&)>;

/// A plain decimal number in a range. CLI11's own range checks take any form, nan included, and
/// print their bounds to the last of 300 digits.
CLI::Validator NumberIn(double least, double most, bool isWhole, bool mayBeLeast = true) {
    // CLI11 takes an empty string as acceptance and other text as the error message. The number
    // must use up the whole text, so "5s" is refused although 5 was read from it. The finite test
    // is needed because from_chars also reads "nan" and "inf".
    const auto check = [=](const std::string& text) -> std::string {
        double number = 0.0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, number);
        const bool isWritten = error == std::errc() && stop == end && std::isfinite(number);
        const bool isInRange = (mayBeLeast ? number >= least : number > least) && number <= most;
        if (!isWritten || !isInRange || (isWhole && std::trunc(number) != number)) {
            return fmt::format(
                "expected {} {} {} {} {}, not {}", isWhole ? "a whole number" : "a number",
                mayBeLeast ? "from" : "above", least, mayBeLeast ? "to" : "and up to", most, text);
        }
        return "";
    };
    return CLI::Validator(check, isWhole ? "INT" : "NUMBER");
}

// A double holds this value exactly, so the bound is not rounded up past what an int can take.
constexpr double mostInt = std::numeric_limits<int>::max();
/// A day and more of play, far longer than any run; beyond it frame counts would overflow.
const CLI::Validator positiveSeconds = NumberIn(0.0, 1e6, false, false);
const CLI::Validator count = NumberIn(0.0, mostInt, true);
/// Well past any crowd worth measuring: 200 take about 20 s to fight through a minute, and the cost
/// grows faster than the count.
const CLI::Validator enemyCount = NumberIn(0.0, 200.0, true);
/// A save beyond it would be refused by the next start.
const CLI::Validator levelNumber = NumberIn(1.0, LastPlausibleLevel, true);

/// Digits only, and few enough of them: an unsigned option would take "-3" as the number 2^64 - 3,
/// and a number beyond the largest as the largest.
std::string RequireSeed(const std::string& text) {
    // This test is what refuses "12x": from_chars would read 12, stop at the letter and report no
    // error. Its error in turn catches what the digits cannot show, a number of 2^64 or more.
    const bool isDigits = !text.empty() && std::ranges::all_of(text, [](char character) {
        return character >= '0' && character <= '9';
    });
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return isDigits && error == std::errc()
               ? ""
               : fmt::format("expected a whole number from 0 to {}, not {}",
                             std::numeric_limits<std::uint64_t>::max(), text);
}

/// The command line, and where its words go.
class CommandLine {
public:
    // The options and callbacks registered here point at members of this very object, so it has to
    // stay in place, and alive, until the chosen command has run.
    CommandLine() {
        // Exactly one subcommand must be given. Fallthrough lets the general options follow it
        // too, as in "arena 5 60 --seed 3"; subcommands inherit the setting when they are created,
        // so it has to come before AddCommands.
        parser.require_subcommand(1)->fallthrough();
        AddOptions();
        AddCommands();
    }

    CLI::App parser{"Plays Korvath without a player. See docs/driving.md.", "korvath-drive"};
    DriveOptions options;
    Command command;

private:
    void AddOptions() {
        const std::map<std::string, GraphicsPreset> presets{{"low", GraphicsPreset::Low},
                                                            {"medium", GraphicsPreset::Medium},
                                                            {"high", GraphicsPreset::High}};
        const auto setSize = [this](const std::string& text) {
            options.drawSize = ParsePixelSize(text);
            if (!options.drawSize) {
                // Thrown during the parse, this ends as a usage error from CLI11 and does not
                // reach the handler in main.
                throw CLI::ValidationError("--draw", "expected a size such as 1280x720");
            }
        };
        // The map is copied into the lambda because the local one is gone by the time the parse
        // runs. The membership check comes first, so the lookup finds its key.
        const auto setQuality = [this, presets](const std::string& name) {
            options.quality = presets.at(name);
        };

        parser.add_option("--data-dir", options.dataFolder, "Keep the saved game in this folder")
            ->check(RequireFolderName);
        parser.add_option("--seed", options.seed, "The same seed gives the same game")
            ->check(RequireSeed);
        parser.add_option("--hero", options.hero, "Own and play this hero");
        parser.add_option("--level", options.level, "Start at this level")->check(levelNumber);
        parser.add_flag("--all-skills", options.allSkills, "Own the hero's whole skill tree");
        parser.add_flag("--no-evade", options.noEvade, "The bot never evades");
        parser.add_flag("--no-buy", options.noBuy, "The bot buys no skill");
        parser.add_flag(
            "--newcomer", options.newcomer,
            "The bot plays as a newcomer: it runs at the nearest enemy and presses "
            "the strike key (J), never evades, swings, jumps or uses another skill, "
            "save a tap of the leap key (Space) to get off the perch a level starts on");
        parser.add_option_function<std::string>("--draw", setSize, "Draw every frame")
            ->type_name("WxH");
        parser.add_option_function<std::string>("--quality", setQuality, "The graphics preset")
            ->check(CLI::IsMember(presets));
        parser.add_option("--shots", options.shotsFolder, "A PNG every 2 simulated seconds");
        parser.add_option("--save-trace", options.saveTrace,
                          "Log what was loaded, and the time of each change to the save");
    }

    // The commands share the fields for count, seconds and path. That works because a command line
    // holds just one of them, and the lambdas read the fields when the game runs, not here.
    void AddCommands() {
        CLI::App& campaign = Add("campaign", "Play until N more levels are won",
                                 [this](DrivenGame& game) { PlayCampaign(game, _count); });
        campaign.add_option("N", _count)->required()->check(count);

        CLI::App& arena = Add("arena", "Fight N enemies, with everyone kept alive",
                              [this](DrivenGame& game) { PlayArena(game, _count, _seconds); });
        arena.add_option("N", _count)->required()->check(enemyCount);
        arena.add_option("SECONDS", _seconds)->required()->check(positiveSeconds);

        CLI::App& monkey = Add("monkey", "Random keys, taps and drags",
                               [this](DrivenGame& game) { PlayMonkey(game, _seconds); });
        monkey.add_option("SECONDS", _seconds)->required()->check(positiveSeconds);

        CLI::App& script =
            Add("script", "Follow a script", [this](DrivenGame& game) { PlayScript(game, _path); });
        script.add_option("FILE", _path)->required();

        CLI::App& gallery = Add("gallery", "Draw every window, character, clip, skill and district",
                                [this](DrivenGame& game) { MakeGallery(game, _path); });
        gallery.add_option("DIR", _path)->required();

        CLI::App& previews =
            *parser.add_subcommand("previews", "Record a looping video of each hero's skills");
        // This leaves the command empty, so main has to test the flag before it calls Drive.
        previews.callback([this] { isRecordingPreviews = true; });
        previews.add_option("DIR", _path)->required();
        previews.add_option("--strips", _strips, "Twelve pictures of each video, as a PNG here");
    }

public:
    /// Each hero needs a game of its own, so this command is not one of the others.
    bool isRecordingPreviews = false;
    const std::filesystem::path& Folder() const { return _path; }
    const std::filesystem::path& Strips() const { return _strips; }

private:
    CLI::App& Add(const std::string& name, const std::string& description, Command action) {
        // The action is captured by value, as the parameter ends with this call while the callback
        // fires during the parse.
        return *parser.add_subcommand(name, description)->callback([this, action] {
            command = action;
        });
    }

    int _count = 0;
    float _seconds = 0.0f;
    std::filesystem::path _path;
    std::filesystem::path _strips;
};

int Drive(const DriveOptions& options, const Command& command) {
    DrivenGame game(options);
    Guarded("the driver", [&] { command(game); });
    // Finish takes the game down before it counts the errors, so the status below covers the
    // shutdown as well.
    const Json report = game.Finish();
    fmt::print("{}\n", report.Dump());
    return report["errors"].AsInt() == 0 ? 0 : 1;
}

/// With no `--hero`, every hero in turn, each with all its skills, drawn at twice the videos' size.
int RecordAllPreviews(DriveOptions options, const std::filesystem::path& folder,
                      const std::filesystem::path& strips) {
    // These two settings replace whatever the command line said; the options are a copy, so the
    // caller's stay as they were.
    options.allSkills = true;
    options.drawSize = PixelSize{640, 360};
    std::vector<std::string> others;
    // The first run plays the hero asked for, or the game's own choice, and also yields the names
    // of the others. If the recording does not return, that list stays empty and no further hero
    // is played.
    int status =
        Drive(options, [&](DrivenGame& game) { others = RecordPreviews(game, folder, strips); });
    if (options.hero.empty()) {
        for (const std::string& hero : others) {
            options.hero = hero;
            // One failed run marks the whole: 0, then 1, then 0 still gives 1. The remaining
            // heroes are recorded all the same, unless an exception leaves Drive.
            status |=
                Drive(options, [&](DrivenGame& game) { RecordPreviews(game, folder, strips); });
        }
    }
    return status;
}

} // namespace
} // namespace korvath

int main(int count, char** arguments) {
    korvath::CommandLine line;
    // On a parse error, or a request for help, this macro prints the message and returns from main
    // with CLI11's own exit code, before a game is built.
    CLI11_PARSE(line.parser, count, arguments);
    try {
        if (line.isRecordingPreviews) {
            return korvath::RecordAllPreviews(line.options, line.Folder(), line.Strips());
        }
        return korvath::Drive(line.options, line.command);
    } catch (const std::exception& exception) {
        fmt::print(stderr, "korvath-drive: {}\n", exception.what());
        return 1;
    }
}
