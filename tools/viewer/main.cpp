/*
 * Parses a command name and one set of options shared by all the commands, runs the chosen command
 * inside an engine, and saves the picture it returns. The exit code is 1 if an error was logged
 * during the run, and 0 otherwise. When parsing fails or ends in the help text, CLI11 supplies the
 * exit code and no engine is made.
 */
#include <CLI/CLI.hpp>

#include "commands.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace korvath::viewer {
namespace {

using Command = ImageData (*)(const ViewOptions&);

// The keys are also the words that main accepts for "what", so its lookup with at() finds an entry
// once parsing has succeeded.
const std::map<std::string, Command> Commands = {
    {"model", ViewModels}, {"clip", ViewClips}, {"effect", ViewEffects}, {"scene", ViewScene}};

// Binds the options to fields by reference, so `options` must outlive the parser's work. An option
// left out keeps the default of its field.
void DeclareOptions(CLI::App& parser, ViewOptions& options) {
    const auto readSize = [&options](const std::string& text) {
        options.tileSize = ParsePixelSize(text);
        if (!options.tileSize) {
            // Thrown as CLI11's own error type, so that a bad size is reported in the same way as
            // any other bad option.
            throw CLI::ValidationError("--size", "expected a size such as 640x360");
        }
    };
    // A name without dashes is positional, and positionals fill in the order they were added. As
    // main adds "what" first, "clip hero run" gives the command clip and the ids hero and run.
    parser.add_option("ids", options.ids, "What to show; for clip, a model and then clips")
        ->required();
    parser.add_option("-o,--output", options.output, "The PNG to write");
    parser.add_option_function<std::string>("--size", readSize, "WxH of each picture");
    parser.add_option("--frames", options.frames, "Pictures in each row")->check(CLI::Range(1, 64));
    parser.add_option("--columns", options.columns, "Pictures across the sheet");
    parser.add_option("--yaw", options.yaw, "Degrees round the subject; 0 is its front");
    parser.add_option("--pitch", options.pitch, "Degrees above the subject");
    parser.add_option("--zoom", options.zoom, "2 shows half as much")->check(CLI::PositiveNumber);
    parser.add_option("--aim", options.aimHeight, "The height to look at");
    parser.add_flag("--transparent", options.transparent, "No floor and no background");
    parser.add_option("--toggle", options.toggled, "Nodes to show if hidden, or else hide")
        ->delimiter(',');
    parser.add_option("--hold", options.held,
                      "model[@node[,x,y,z]] to put in the right hand, or under that node, turned");
    parser.add_option("--pose", options.poseClip, "A clip to pose models with, at --seconds");
    parser.add_option("--seconds", options.seconds, "The moment to show, or an effect's length");
    parser.add_option("--camera", options.cameras, "x,y,z,lookX,lookY,lookZ; may be repeated");
    parser.add_option("--add", options.extras, "model@x,y,z[,yaw] to put in the scene");
    parser.add_option("--quality", options.quality)
        ->check(CLI::IsMember({"low", "medium", "high"}));
    parser.add_flag("--time", options.timed, "Print how long the scene takes to draw");
}

int Run(Command command, const ViewOptions& options) {
    int errors = 0;
    // Declared before the engine, and so destroyed after it: messages from its start and its
    // shutdown are heard too. Errors logged in the shutdown are printed, but come after the exit
    // code has been worked out.
    const Subscription log = Log::Listen([&errors](LogLevel level, std::string_view message) {
        errors += level == LogLevel::Error ? 1 : 0;
        fmt::print(stderr, "{}\n", message);
    });
    Engine engine;
    Guarded("korvath-view", [&] { SavePng(command(options), options.output); });
    return errors == 0 ? 0 : 1;
}

} // namespace
} // namespace korvath::viewer

int main(int count, char** arguments) {
    using namespace korvath::viewer;
    std::string command;
    ViewOptions options;
    CLI::App parser("Draws models, clips, effects and scenes into a PNG.", "korvath-view");
    parser.add_option("what", command)->required()->check(CLI::IsMember(Commands));
    DeclareOptions(parser, options);
    CLI11_PARSE(parser, count, arguments);
    return Run(Commands.at(command), options);
}
