#pragma once
// `perch sounds build`: writes every sound of the game as a WAV file, reproducibly.
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// The names of the sounds buildSounds() writes (file `<name>.wav` each), music first.
std::vector<std::string_view> builtSoundNames();

/// Writes every generated sound into `outDir` (made when missing) as 16-bit mono 22050 Hz WAV.
/// The bytes depend on nothing but this program. Returns 0, or 1 after printing to stderr which
/// file could not be written and why.
int buildSounds(const std::string& outDir);

}  // namespace app
