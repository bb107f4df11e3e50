#pragma once
// `perch sounds build`: writes every sound of the game as a WAV file, reproducibly.
// `perch sounds measure`: prints how loud each written sound is, by kind.
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// The names of the sounds buildSounds() writes (file `<name>.wav` each), music first.
std::vector<std::string_view> builtSoundNames();

/// What a sound is for: sounds of one kind are heard side by side and are balanced to within
/// kBalanceDb of one another ("music", "interface", "stick", "star", "event", "fanfare").
std::string_view soundKind(std::string_view name);
inline constexpr double kBalanceDb = 6.0;

/// Writes every generated sound into `outDir` (made when missing) as 16-bit mono 22050 Hz WAV.
/// The bytes depend on nothing but this program. Returns 0, or 1 after printing to stderr which
/// file could not be written and why.
int buildSounds(const std::string& outDir);

/// Reads every sound of the game from `dir` and prints, one line each, its kind, length, peak,
/// active RMS and active RMS above 300 Hz (dBFS) and its share of energy above 300 Hz, then the
/// spread of active RMS within each kind. Returns 0, or 1 when a file is missing or unreadable.
int measureSounds(const std::string& dir);

}  // namespace app
