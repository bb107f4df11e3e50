#pragma once
// The rules a theme's level file must keep before scenes are built from it or its levels are
// played: fifteen levels, three candies each, pieces of known kinds with positive sizes inside
// the board, one solution point per stick. The reader (LevelDesc) takes any well-formed file;
// these checks say what a playable one is (docs/level-format.md).
#include <string>

#include "levels/LevelDesc.h"

namespace levels {

/// The board's inside, world units: nothing of a level lies beyond it.
constexpr float kBoardLeft = -5, kBoardRight = 5, kBoardBottom = -9, kBoardTop = 9.35f;
/// The grid points a stick can settle on.
constexpr int kGridLeft = -4, kGridRight = 4, kGridBottom = -8, kGridTop = 7;
/// A piece is at most this wide or high.
constexpr float kMaxPieceSize = 10;
constexpr int kMaxRopeLinks = 20;
constexpr float kMaxMoverSpeed = 20;
/// A swinging saw: degrees per second, and the length of its arm.
constexpr float kMaxSwingSpeed = 1000;
constexpr float kMinSwingArm = 0.5f, kMaxSwingArm = 5;
/// The solution's tap comes within this many frames of the level's start.
constexpr int kMaxTapFrame = 3600;
/// A level's tip fits one line of the opening panel.
constexpr size_t kMaxTipLength = 60;

/// Checks `theme`, read from `file` as the theme at build index `themeIndex`; false with
/// "<file>: level N: <JSON pointer>: <what was expected>" at the first fault.
bool checkTheme(const ThemeDesc& theme, int themeIndex, const std::string& file, std::string& error);

/// How many candies a level holds: those on the board and those inside its pieces.
int candyCount(const LevelDesc& level);

}  // namespace levels
