/*
 * Reads the command line, runs one build and reports it. Errors of single sources and exceptions
 * that stop the whole build both go to stderr and give exit code 1, while wrong usage gives 2.
 */
#include "driver/asset_build.h"
#include "engine/core/installation.h"

int main(int argumentCount, char** argumentTexts) {
    using namespace korvath::asset_builder;

    const std::vector<std::string> arguments(argumentTexts + 1, argumentTexts + argumentCount);
    // The cache option is accepted only in third place with a folder after it; every other count
    // or order of arguments shows the usage.
    const bool hasCache = arguments.size() == 4 && arguments[2] == "--cache";
    if (arguments.size() != 2 && !hasCache) {
        fmt::print(stderr,
                   "Usage: korvath-assets CONTENT OUT [--cache DIR]\n"
                   "Turns the sources in CONTENT/art into the files that the game loads.\n");
        return 2;
    }
    const BuildSettings settings{.artFolder = std::filesystem::path(arguments[0]) / "art",
                                 .outputFolder = arguments[1],
                                 .cacheFolder = hasCache ? arguments[3] : "",
                                 .codeFolder =
                                     korvath::installation::ContentFolder().parent_path()};
    try {
        // The temporary vector of builders lives until this statement ends, which covers the whole
        // build that points into it.
        const BuildReport report = BuildAssets(settings, AllBuilders());
        for (const std::string& error : report.errors) {
            fmt::print(stderr, "error: {}\n", error);
        }
        // A run that found everything up to date prints nothing here.
        if (report.built + report.fromCache > 0) {
            fmt::print("Assets: {} sources built, {} taken from the cache\n", report.built,
                       report.fromCache);
        }
        return report.errors.empty() ? 0 : 1;
    } catch (const std::exception& fault) {
        fmt::print(stderr, "error: {}\n", fault.what());
        return 1;
    }
}
