#pragma once
// Keeps the audio libraries' own diagnostics off the terminal: with no sound card, OpenAL Soft and
// the ALSA library it loads print several lines of errors before the game's one clear line ("sound
// is off: ..."). OpenAL Soft's log level is set to none unless the user chose one
// (ALSOFT_LOGLEVEL), and ALSA's error messages go to a handler that drops them.

namespace platform {

/// Call before the first OpenAL call; later calls do nothing.
void quietAudioLibraries();

}  // namespace platform
