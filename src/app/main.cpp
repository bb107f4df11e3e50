// perch: the game (a window), and its headless subcommands.
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "app/Commands.h"
#include "app/MonkeyCommand.h"
#include "app/SoundsCommand.h"
#include "app/ScreenshotCommand.h"
#include "app/WebCommand.h"
#include "levels/LevelsCommand.h"
#include "platform/scene/AssetsDir.h"

// Declares every option and subcommand on one CLI11 parser, parses once, then runs a single action
// and returns its result as the exit code. Each option is bound by reference to a local variable
// or a field of an options struct, so the structs are filled during the parse and must be declared
// before the options that write to them. After the parse, the sounds subcommand is served first,
// the assets folder is resolved for everything else, and the remaining subcommands are tested in
// turn. With none given, control falls through to the game itself.
int main(int argc, char** argv) {
    // A file-size limit then fails the write that passes it, as a full disk does, so the tool
    // or the store says which file and carries on, instead of the process ending unexplained.
    std::signal(SIGXFSZ, SIG_IGN);
    CLI::App cli{"Perch: drag the sticks, tap the bird, collect the candies."};
    cli.set_version_flag("--version", std::string("perch ") + PERCH_VERSION);
    app::CommonOptions common;
    // Save folder, assets folder and touch are declared again on the subcommands that use them,
    // bound to the same fields. CLI11 does not by default hand a subcommand's unknown options up
    // to its parent, so without the repeats "perch script --touch FILE" would be rejected while
    // "perch --touch script FILE" parsed.
    cli.add_option("--save-dir", common.saveDir, "Folder for saved progress, log and analytics (or PERCH_SAVE_DIR)");
    cli.add_option("--assets", common.assetsDir, "Folder of the game's assets");
    cli.add_flag("--touch", common.touch, "Act as a phone: touch input paths");

    // No subcommand: the game's window.
    app::WindowArgs window;
    // capture_default_str copies the field's present value into the help text, so the default must
    // already be in the struct here.
    cli.add_option("--size", window.size, "Window size in points, WIDTHxHEIGHT")->capture_default_str();
    cli.add_flag("--fullscreen", window.fullscreen, "Start in full screen (F11 toggles)");
    cli.add_option("--scene", window.scene, "Start in this scene instead of the first of the build order");
    cli.add_option("--script", window.script, "Drive the window by a script, then close it (docs/script-format.md)");
    cli.add_option("--renderer", window.renderer, "auto, software or accelerated")->capture_default_str();

    std::string scriptFile;
    // The parser owns the subcommand; the pointer is kept because, dereferenced after the parse,
    // it tests true if the subcommand was given.
    auto* script = cli.add_subcommand("script", "Run a script headless (see docs/script-format.md)");
    script->add_option("file", scriptFile, "Script file, or - for standard input")->required();
    script->add_option("--save-dir", common.saveDir, "Folder for saved progress");
    script->add_option("--assets", common.assetsDir, "Folder of the game's assets");
    script->add_flag("--touch", common.touch, "Act as a phone");

    app::ScreenshotArgs shot;
    auto* screenshot = cli.add_subcommand("screenshot", "Draw one frame of a scene headless and write it as PNG");
    screenshot->add_option("--scene", shot.scene, "Scene of the build order, or a scene file NAME.json")->required();
    screenshot->add_option("--script", shot.script, "Script to run after the scene loads");
    screenshot->add_option("--size", shot.size, "Frame size in pixels, WIDTHxHEIGHT")->capture_default_str();
    screenshot->add_option("-o,--output", shot.output, "PNG file to write")->required();
    screenshot->add_option("--save-dir", common.saveDir, "Folder for saved progress (default: none, kept in memory)");
    screenshot->add_option("--assets", common.assetsDir, "Folder of the game's assets");
    screenshot->add_flag("--touch", common.touch, "Act as a phone");

    app::LevelsOptions lv;
    auto* levelsCmd = cli.add_subcommand("levels", "Make, build and prove the game's levels");
    // The parser only requires a word here; which one it is gets passed on to runLevels unchecked.
    levelsCmd->add_option("action", lv.action, "generate | order | build | verify | solve | sheet | script")->required();
    levelsCmd->add_option("--theme", lv.theme, "Only this theme (1-20)");
    levelsCmd->add_option("--level", lv.level,
                          "Only this level of each theme (1-15); script: that level's solution (1-300, or 1-15 with --theme)");
    levelsCmd->add_flag("--json", lv.json, "script --level: the solution as JSON");
    levelsCmd->add_option("--jobs", lv.jobs, "Worker processes");
    levelsCmd->add_option("--seed", lv.seed, "Seed of the level generator");
    levelsCmd->add_option("--density", lv.density, "Random stick placements tried per level (verify)");
    levelsCmd->add_flag("--tap-shifts", lv.tapShifts, "verify: also play each solution with the tap 0.1 s earlier and later");
    levelsCmd->add_option("-o,--output", lv.output, "Output file (sheet)");
    levelsCmd->add_flag("--check", lv.check, "build: only check that the scenes are up to date");
    levelsCmd->add_flag("--every-play", lv.everyPlay, "solve: play every placement through the game (a check of following the flight)");
    levelsCmd->add_flag("--no-search", lv.noSearch, "verify: the proof alone, without the solver's searches and criteria");
    levelsCmd->add_option("--assets", common.assetsDir, "Folder of the game's assets");

    app::MonkeyOptions monkey;
    auto* monkeyCmd = cli.add_subcommand("monkey", "Play at random, headless, and stop at the first fault");
    monkeyCmd->add_option("--seed", monkey.seed, "Seed of the random player (the same seed plays the same way)")->capture_default_str();
    // Zero is accepted; a negative count ends the run as a parse error.
    monkeyCmd->add_option("--inputs", monkey.inputs, "Inputs to play")->capture_default_str()->check(CLI::NonNegativeNumber);
    // The delimiter splits one argument into several names: "A,B" gives A and B.
    monkeyCmd->add_option("--scenes", monkey.scenes, "Scenes to play in, by name (default: all)")->delimiter(',');
    monkeyCmd->add_option("--slow-frame", monkey.slowFrameSeconds, "Seconds after which a frame counts as a fault")
        ->capture_default_str();
    monkeyCmd->add_option("--jobs", monkey.jobs, "Worker processes, each with its own seed and share of the inputs")
        ->capture_default_str();
    monkeyCmd->add_option("--save-dir", common.saveDir, "Folder for saved progress (default: a fresh one, removed after)");
    monkeyCmd->add_option("--assets", common.assetsDir, "Folder of the game's assets");
    monkeyCmd->add_flag("--touch", common.touch, "Act as a phone");

    std::string soundsAction, soundsDir = "assets/sounds";
    auto* soundsCmd = cli.add_subcommand("sounds", "Make the game's sound files");
    soundsCmd->add_option("action", soundsAction, "build")->required();
    soundsCmd->add_option("dir", soundsDir, "Output folder");

    // The macro returns from main on a parse error, and also after --help or --version, so what
    // follows sees only a completed parse.
    CLI11_PARSE(cli, argc, argv);
    // Runs ahead of the assets lookup, so sounds can be built where no assets folder is found.
    if (*soundsCmd) return app::buildSounds(soundsDir);
    std::string noAssets;
    // Replaces the folder as typed with the located one, which all later actions read; an empty
    // result means failure, with the reason in noAssets.
    common.assetsDir = platform::locateAssetsDir(common.assetsDir, &noAssets);
    if (common.assetsDir.empty()) {
        std::cerr << "perch: " << noAssets << "\n";
        return 1;
    }
    if (*script) return app::runScript(common, scriptFile);
    if (*monkeyCmd) return app::runMonkey(common, monkey);
    if (*screenshot) return app::runScreenshot(common, shot);
    if (*levelsCmd) {
        // runLevels does not receive the common options, so the located folder is copied across,
        // which has to follow the lookup.
        lv.assetsDir = common.assetsDir;
        return app::runLevels(lv);
    }
#ifdef __EMSCRIPTEN__
    // Of the window options, only the renderer choice is passed on in the web build.
    return app::runWeb(common, window.renderer);
#else
    return app::runWindow(common, window);
#endif
}
