#pragma once
// What the generator's stages share: a seeded draw, the trial scene a design is flown in, the
// flight of the bird through the real components, and the geometry that keeps new things clear
// of what is already on the board.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/LevelDesc.h"
#include "levels/LevelRunner.h"
#include "platform/math/Numbers.h"

namespace levels::gen {

/// The grid a stick settles on, and the frames of a second.
constexpr float kGridLeft = -4, kGridRight = 4, kGridBottom = -8, kGridTop = 7;
constexpr int kFramesPerSecond = 60;
/// A trial flight lasts at most this long after the tap.
constexpr int kFlightFrames = 6 * kFramesPerSecond;

struct Rng {
    platform::Random r;
    explicit Rng(uint64_t seed) : r(seed) {}
    int range(int lo, int hi) { return hi <= lo ? lo : lo + int(r.next() % uint64_t(hi - lo + 1)); }
    float real(float lo, float hi) { return r.range(lo, hi); }
    bool chance(float p) { return r.range(0, 1) < p; }
    template <class T> const T& pick(const std::vector<T>& v) { return v[size_t(range(0, int(v.size()) - 1))]; }
};

inline float dist(Vec2 a, Vec2 b) { return (a - b).length(); }

/// The scene used to try a design: the level at root `r` of theme `t`, the other roots empty.
nlohmann::ordered_json trialScene(int t, int r, const LevelDesc& level);

struct Trial {
    bool died = false;
    bool finished = false;
    bool struckCap = false;  // the bird hit a stick's deadly cap
    int stars = 0;
    std::vector<Vec2> path;
    std::vector<Contact> contacts;
    bool struck(const std::string& name) const;
};

/// Flies the bird with the sticks already where `level` puts them.
Trial fly(LevelRunner& runner, int t, int r, const LevelDesc& level, int frames = kFlightFrames);

/// Inside the grid, widened (or narrowed, below 0) by `margin`.
bool onGrid(Vec2 p, float margin = 0);
/// The first frame from which the two paths part by more than `tol`.
int divergence(const std::vector<Vec2>& a, const std::vector<Vec2>& b, float tol = 0.05f);
float nearestOnPath(const std::vector<Vec2>& path, Vec2 p, size_t from = 0, size_t to = SIZE_MAX);
/// The path stays on the board for `frames` frames from `from`.
bool staysOnBoard(const std::vector<Vec2>& path, int from, int frames);

Vec2 grid(Vec2 p);
/// Hundredths are plenty for a designer to read and keep the files short.
Vec2 tidy(Vec2 p);

/// Distance from a point to a stick lying at `at` turned by `angle` (a segment of length 2).
float distanceToStick(Vec2 p, Vec2 at, float angle);
/// Distance from `p` to the segment a … b.
float segmentDistance(Vec2 a, Vec2 b, Vec2 p);

/// Every point a piece occupies, and the sticks as segments, to keep new things clear of them.
struct Occupancy {
    std::vector<std::pair<Vec2, float>> spots;
    std::vector<std::pair<Vec2, float>> sticks;  // centre, angle
    void add(Vec2 p, float r) { spots.push_back({p, r}); }
    void addStick(Vec2 p, float angle) { sticks.push_back({p, angle}); }
    bool free(Vec2 p, float r) const;
    bool stickFree(Vec2 p) const;
};

}  // namespace levels::gen
