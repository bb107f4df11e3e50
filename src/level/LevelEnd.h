#pragma once
// The words of the record of how a level ended (GameManager's levelEnd), as dumps, the analytics
// "level_finished" record and the level tools read them.
#include <string_view>

namespace level::ends {

/// The bird reached the nest (won with the candies collected, lost with none).
inline constexpr std::string_view Nest = "nest";
/// The bird struck a deadly piece: a stone or coloured block, the spikes, an explosive.
inline constexpr std::string_view Died = "died";
/// The bird flew out of the board's frame (below the spikes, past a wall, over the ceiling).
inline constexpr std::string_view LeftBoard = "left-board";
/// Not records of the game's own: a player that stops at a limit of frames while the bird still
/// flies (or rests somewhere) says so with this word.
inline constexpr std::string_view Flying = "flying";
/// Nor this: the bird has not been tapped yet.
inline constexpr std::string_view Waiting = "waiting";

}  // namespace level::ends
