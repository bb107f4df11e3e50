/*
 * Binds the window's options and those of five subcommands to the fields of one CommandLine, then
 * checks what was parsed. The order is fixed: defineCommandLine, the parse by CLI11, then
 * commandLineProblem, which asks the stored subcommand pointers which of them was given. Folder
 * and touch options are registered on several commands but write the same `common` fields, so the
 * code that runs a command reads them from one place.
 */
#include "app/CommandLine.h"

#include "app/OptionChecks.h"

namespace app {

// CLI11 keeps references to the fields of `c` and writes them during the parse, so `c` must stay
// alive and in place until then. The subcommand pointers stored in `c` belong to `cli` and are
// valid only as long as it lives.
void defineCommandLine(CLI::App& cli, CommandLine& c, const std::string& version) {
    cli.set_version_flag("--version", std::string("perch ") + version);
    cli.add_option("--save-dir", c.common.saveDir, "Folder for saved progress, log and analytics (or PERCH_SAVE_DIR)");
    cli.add_option("--assets", c.common.assetsDir, "Folder of the game's assets");
    cli.add_flag("--touch", c.common.touch, "Act as a phone: touch input paths");

    // No subcommand: the game's window.
    cli.add_option("--size", c.window.size, "Window size in points, WIDTHxHEIGHT")->capture_default_str();
    cli.add_flag("--fullscreen", c.window.fullscreen, "Start in full screen (F11 toggles)");
    cli.add_option("--scene", c.window.scene, "Start in this scene instead of the first of the build order");
    cli.add_option("--script", c.window.script, "Drive the window by a script, then close it (docs/script-format.md)");
    // capture_default_str reads the field at this moment for the help text, so a default has to be
    // in `c` before this function is called.
    cli.add_option("--renderer", c.window.renderer, "auto, software or accelerated")->capture_default_str();

    // The pointer is kept because a CLI::App converts to true once its subcommand has been parsed.
    c.script = cli.add_subcommand("script", "Run a script headless (see docs/script-format.md)");
    // A name without dashes is a positional argument; being required, its absence makes the parse
    // throw.
    c.script->add_option("file", c.scriptFile, "Script file, or - for standard input")->required();
    c.script->add_option("--save-dir", c.common.saveDir, "Folder for saved progress (default: a fresh one, removed after)");
    c.script->add_option("--assets", c.common.assetsDir, "Folder of the game's assets");
    c.script->add_flag("--touch", c.common.touch, "Act as a phone");

    c.screenshot = cli.add_subcommand("screenshot", "Draw one frame of a scene headless and write it as PNG");
    c.screenshot->add_option("--scene", c.shot.scene, "Scene of the build order, or a scene file NAME.json")->required();
    c.screenshot->add_option("--script", c.shot.script, "Script to run after the scene loads");
    c.screenshot->add_option("--size", c.shot.size, "Frame size in pixels, WIDTHxHEIGHT")->capture_default_str();
    c.screenshot->add_option("-o,--output", c.shot.output, "PNG file to write")->required();
    c.screenshot->add_option("--save-dir", c.common.saveDir, "Folder for saved progress (default: none, kept in memory)");
    c.screenshot->add_option("--assets", c.common.assetsDir, "Folder of the game's assets");
    c.screenshot->add_flag("--touch", c.common.touch, "Act as a phone");

    c.levelsCmd = cli.add_subcommand("levels", "Make, build and prove the game's levels");
    c.levelsCmd->add_option("action", c.lv.action, "generate | order | build | verify | solve | sheet | script")->required();
    // The ranges named in these help texts are not enforced by the parser: a number outside them
    // still parses and is left to checkLevelsOptions.
    c.levelsCmd->add_option("--theme", c.lv.theme, "Only this theme (1-20)");
    c.levelsCmd->add_option("--level", c.lv.level,
                            "Only this level of each theme (1-15); script: that level's solution (1-300, or 1-15 with --theme)");
    c.levelsCmd->add_flag("--json", c.lv.json, "script --level: the solution as JSON");
    c.levelsCmd->add_option("--jobs", c.lv.jobs, "Worker processes");
    c.levelsCmd->add_option("--seed", c.lv.seed, "Seed of the level generator");
    c.levelsCmd->add_option("--density", c.lv.density, "Random stick placements tried per level (verify)");
    c.levelsCmd->add_flag("--tap-shifts", c.lv.tapShifts, "verify: also play each solution with the tap 0.1 s earlier and later");
    c.levelsCmd->add_option("-o,--output", c.lv.output, "Output file (sheet)");
    c.levelsCmd->add_flag("--check", c.lv.check, "build: only check that the scenes are up to date");
    c.levelsCmd->add_flag("--every-play", c.lv.everyPlay, "solve: play every placement through the game (a check of following the flight)");
    c.levelsCmd->add_flag("--no-search", c.lv.noSearch, "verify: the proof alone, without the solver's searches and criteria");
    c.levelsCmd->add_option("--assets", c.common.assetsDir, "Folder of the game's assets");

    c.monkeyCmd = cli.add_subcommand("monkey", "Play at random, headless, and stop at the first fault");
    c.monkeyCmd->add_option("--seed", c.monkey.seed, "Seed of the random player (the same seed plays the same way)")->capture_default_str();
    // A negative count is refused during the parse itself; zero is accepted.
    c.monkeyCmd->add_option("--inputs", c.monkey.inputs, "Inputs to play")->capture_default_str()->check(CLI::NonNegativeNumber);
    // The delimiter splits one argument into several names, so `--scenes A,B` gives two entries.
    // The monkey prints its repeat command in this form.
    c.monkeyCmd->add_option("--scenes", c.monkey.scenes, "Scenes to play in, by name (default: all)")->delimiter(',');
    c.monkeyCmd->add_option("--slow-frame", c.monkey.slowFrameSeconds, "Seconds after which a frame counts as a fault")
        ->capture_default_str();
    c.monkeyCmd->add_option("--jobs", c.monkey.jobs, "Worker processes, each with its own seed and share of the inputs")
        ->capture_default_str();
    c.monkeyCmd->add_option("--save-dir", c.common.saveDir, "Folder for saved progress (default: a fresh one, removed after)");
    c.monkeyCmd->add_option("--assets", c.common.assetsDir, "Folder of the game's assets");
    c.monkeyCmd->add_flag("--touch", c.common.touch, "Act as a phone");

    c.soundsCmd = cli.add_subcommand("sounds", "Make the game's sound files");
    c.soundsCmd->add_option("action", c.soundsAction, "build (write the files) or measure (print their loudness)")->required();
    // Optional: when it is left out, soundsDir keeps the value CommandLine starts with,
    // "assets/sounds".
    c.soundsCmd->add_option("dir", c.soundsDir, "Folder of the sound files");
}

// Dereferences the subcommand pointers, which are null until defineCommandLine has set them, so it
// may not be called on a fresh CommandLine.
std::string commandLineProblem(const CommandLine& c) {
    if (*c.soundsCmd) return checkSoundsAction(c.soundsAction);
    if (*c.monkeyCmd) return checkMonkeyOptions(c.monkey);
    if (*c.levelsCmd) return checkLevelsOptions(c.lv);
    // The window, `script` and `screenshot` end here with no problem reported; their values are
    // not looked at in this function.
    return {};
}

}  // namespace app
