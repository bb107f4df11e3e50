/*
 * Composes the theme by mixing four layers into one looping track. The chord table drives both the
 * bass and the chords, the melody strings are parsed into timed notes, and the drums follow from
 * the beat number alone. Positions are counted in eighths, eight to a bar, and turned into
 * seconds. Echoes that run past the last bar wrap to the start of the track, and the final level
 * is set once every layer is in.
 */
#include "app/sounds/ThemeSong.h"

#include <sstream>
#include <string>
#include <vector>

#include "app/sounds/Instruments.h"

namespace app::sounds {

namespace {

constexpr long kSamplesPerBeat = 60L * kSampleRate / kThemeTempo;  // 9450: exact at 140 bpm
// An eighth is 4725 samples, about 0.214 s, which makes a bar about 1.714 s.
constexpr double kEighth = static_cast<double>(kSamplesPerBeat) / 2 / kSampleRate;
constexpr double kBar = 8 * kEighth;

// The division above truncates, so a tempo that leaves a remainder would shorten every beat; it
// fails to compile instead.
static_assert(60L * kSampleRate % kThemeTempo == 0, "a beat must be a whole number of samples");

// A chord per half bar: root for the bass, then the notes of the off-beat chords and pad.
struct Chord {
    int root;
    std::vector<int> voicing;
};

// These stay above kChords, which copies them at start-up: globals of one source file are
// initialised in the order they are written.
const Chord C{48, {60, 64, 67}}, Am{45, {57, 60, 64}}, F{41, {57, 60, 65}}, G{43, {59, 62, 67}},
    Em{40, {55, 59, 64}}, Dm{38, {57, 62, 65}}, G7{43, {59, 62, 65, 67}};

// Two entries per bar (first and second half). Form: A A' B A''.
const std::vector<Chord> kChords = {
    C, C, Am, Am, F, F, G, G,        // A
    C, C, Am, Am, Dm, G, C, C,       // A'
    F, F, G, G, Em, Em, Am, Am,      // B
    F, F, G, G, C, C, G7, G7,        // A'' turning back to the top
};

// The melody, one bar per string: note names with octave and a length in eighths ("r" rests).
const char* const kMelody[kThemeBars] = {
    "E5:2 G5:2 C6:2 G5:1 E5:1", "A5:3 G5:1 E5:2 C5:2", "F5:2 A5:2 C6:1 A5:1 F5:2", "G5:3 A5:1 G5:1 F5:1 D5:2",
    "E5:2 G5:2 C6:2 D6:1 C6:1", "A5:2 C6:1 B5:1 A5:2 E5:2", "F5:2 A5:2 G5:2 B5:2",     "C6:4 G5:1 E5:1 C5:2",
    "A5:2 A5:1 G5:1 F5:2 A5:2", "G5:2 G5:1 F5:1 D5:2 G5:2", "E5:2 G5:2 B5:2 G5:2",     "A5:3 B5:1 C6:2 A5:2",
    "C6:2 A5:2 F5:2 A5:2",      "D6:2 B5:2 G5:2 B5:2",      "C6:2 E6:2 D6:1 C6:1 G5:2", "F5:2 E5:1 D5:1 B4:2 D5:2",
};

// Computes "C5" as 12 * (5 + 1) + 0 = 72. Octaves count from C, which is why A and B have the
// offsets 9 and 11. The name must be a capital A to G, an optional # or b, then a one-digit
// octave.
int midiOf(const std::string& name) {
    static const int semitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const int letter = semitone[name[0] - 'A'];
    size_t i = 1;
    int accidental = 0;
    if (name[i] == '#') accidental = 1, ++i;
    else if (name[i] == 'b') accidental = -1, ++i;
    const int octave = name[i] - '0';
    return 12 * (octave + 1) + letter + accidental;
}

struct Note {
    double start, length;  // seconds
    int midi;
};

// A running count of eighths places each note where the one before it ends. The count restarts
// with every bar, so the lengths in a string must sum to 8: fewer leave a gap, more overlap the
// next bar.
std::vector<Note> melodyNotes() {
    std::vector<Note> notes;
    for (int bar = 0; bar < kThemeBars; ++bar) {
        std::istringstream in(kMelody[bar]);
        std::string token;
        int eighth = 0;
        while (in >> token) {
            const auto colon = token.find(':');
            const int length = std::stoi(token.substr(colon + 1));
            const std::string name = token.substr(0, colon);
            if (name != "r") notes.push_back({bar * kBar + eighth * kEighth, length * kEighth, midiOf(name)});
            // A rest adds no note but still moves the count on.
            eighth += length;
        }
    }
    return notes;
}

void addMelody(Track& t) {
    Timbre lead;
    lead.harmonics = {1.0, 0.42, 0.2, 0.1, 0.05};
    lead.envelope = {0.012, 0.12, 0.6, 0.09};
    lead.vibratoDepth = 0.007;
    lead.vibratoHz = 5.2;
    lead.vibratoDelay = 0.18;
    // A short echo three eighths later gives the tune some room.
    const double echoes[][2] = {{0.0, 0.30}, {3 * kEighth, 0.09}, {6 * kEighth, 0.035}};
    for (const Note& n : melodyNotes())
        for (const auto& e : echoes) addTone(t, n.start + e[0], n.length * 0.85, noteHz(n.midi), e[1], lead);
}

void addBass(Track& t) {
    Timbre bass;
    bass.harmonics = {1.0, 0.55, 0.35, 0.2, 0.1, 0.05};
    bass.envelope = {0.006, 0.15, 0.55, 0.05};
    for (size_t half = 0; half < kChords.size(); ++half) {
        const double at = static_cast<double>(half) * 4 * kEighth;
        const int root = kChords[half].root;
        // Only the roots are compared, so two different voicings over one bass note count as the
        // same chord here.
        const bool sameAsNext = kChords[half].root == kChords[(half + 1) % kChords.size()].root;
        if (half % 2 == 0 && sameAsNext) {
            // A whole bar on one chord: root, octave pop, fifth, root.
            addTone(t, at, 2.6 * kEighth, noteHz(root), 0.34, bass);
            addTone(t, at + 3 * kEighth, 0.8 * kEighth, noteHz(root + 12), 0.22, bass);
            addTone(t, at + 4 * kEighth, 1.7 * kEighth, noteHz(root + 7), 0.3, bass);
            addTone(t, at + 6 * kEighth, 1.7 * kEighth, noteHz(root), 0.3, bass);
            // The bar pattern has already covered the second half. It starts only on an even
            // entry, so it cannot cross a bar line; the bar with Dm and G takes the other branch
            // twice.
            ++half;
        } else {
            addTone(t, at, 1.7 * kEighth, noteHz(root), 0.34, bass);
            addTone(t, at + 2 * kEighth, 1.7 * kEighth, noteHz(root + 7), 0.28, bass);
        }
    }
}

void addChords(Track& t) {
    Timbre pluck;
    pluck.harmonics = {1.0, 0.3, 0.15, 0.06};
    pluck.envelope = {0.004, 0.08, 0.25, 0.06};
    Timbre pad;
    pad.harmonics = {1.0, 0.12, 0.04};
    pad.envelope = {0.25, 0.3, 0.8, 0.35};
    for (size_t half = 0; half < kChords.size(); ++half) {
        const double at = static_cast<double>(half) * 4 * kEighth;
        for (int note : kChords[half].voicing) {
            // Off-beat stabs on every "and".
            for (int offbeat = 1; offbeat < 4; offbeat += 2)
                addTone(t, at + offbeat * kEighth, 0.45 * kEighth, noteHz(note), 0.065, pluck);
            addTone(t, at, 4 * kEighth - 0.2, noteHz(note), 0.028, pad);
        }
    }
}

void addDrums(Track& t) {
    const int beats = kThemeBars * 4;
    for (int beat = 0; beat < beats; ++beat) {
        const double at = beat * 2 * kEighth;
        if (beat % 2 == 0) addThump(t, at, 0.18, 150, 48, 0.03, 0.07, 0.42);
        else addNoiseHit(t, at, 0.14, 1800, 0.9, 0.045, 0.22, 1000 + static_cast<std::uint32_t>(beat));
        // The last argument differs for every hit in the song: 1001 to 1063 on the odd beats, 5000
        // to 5127 here and 9005 to 9007 in the fill.
        for (int e = 0; e < 2; ++e) {
            const double gain = e == 1 ? 0.07 : 0.04;
            addNoiseHit(t, at + e * kEighth, 0.04, 8000, 1.2, 0.012, gain,
                        5000 + static_cast<std::uint32_t>(beat * 2 + e));
        }
    }
    // A little fill into the top of the loop.
    const double lastBar = (kThemeBars - 1) * kBar;
    for (int e = 5; e < 8; ++e)
        addNoiseHit(t, lastBar + e * kEighth, 0.1, 1500 + 250 * e, 1.0, 0.035, 0.13, 9000 + static_cast<std::uint32_t>(e));
}

}  // namespace

Track themeSong() {
    Track t(kThemeBars * 4 * kSamplesPerBeat, true);
    addMelody(t);
    addBass(t);
    addChords(t);
    addDrums(t);
    // Runs last because the peak depends on the sum of all layers; the gains above set only the
    // balance between them.
    normalise(t, 0.8f);
    return t;
}

}  // namespace app::sounds
