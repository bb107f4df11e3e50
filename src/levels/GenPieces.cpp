// The pieces a design's flight must meet on its way, each flown again with the bird.
#include <cmath>
#include <cstdio>
#include <functional>

#include "levels/Designer.h"

namespace levels::gen {

namespace {

/// Tries a placement up to ten times.
bool tenTries(const char* what, bool debug, const std::function<bool()>& tryOnce) {
    // Each try makes fresh random draws. A failed try must leave the candidate as it was, which
    // holds because tryPieces changes it only on success and the callers add to occ after that.
    for (int tries = 0; tries < 10; ++tries)
        if (tryOnce()) return true;
    if (debug) std::fprintf(stderr, "  could not place %s\n", what);
    return false;
}

}  // namespace

// An empty window, hi equal to lo included, fails without setting frame, so callers must not read
// it after false. The drawn point must lie 0.3 inside the grid.
bool Designer::pathPoint(const Candidate& c, int lo, int hi, int& frame) {
    hi = std::min(hi, int(c.path.size()) - 1);
    if (hi <= lo) return false;
    frame = rng_.range(lo, hi);
    return onGrid(c.path[size_t(frame)], -0.3f);
}

// Flies a copy of the level and commits level and path together, so c.path stays the flight of
// c.L. Marking the new pieces in occ is left to the caller, and `add` must not be empty because
// the debug line reads its first entry.
bool Designer::tryPieces(Candidate& c, const std::vector<PieceDesc>& add, bool mustChange, int minAlive) {
    LevelDesc trialL = c.L;
    for (auto& p : add) trialL.pieces.push_back(p);
    Trial tr = fly(runner_, t_, r_, trialL);
    int d = divergence(c.path, tr.path);
    if (debug) std::fprintf(stderr, "    try %s: died %d path %zu->%zu diverge %d\n", add[0].type.c_str(), int(tr.died), c.path.size(), tr.path.size(), d);
    // A different length counts as a change even with no parting. If 200 points shrink to 150 that
    // all agree, d is 150 and the board check then wants 150 + minAlive points, so a flight merely
    // cut short is refused.
    bool changed = d < int(std::min(c.path.size(), tr.path.size())) || tr.path.size() != c.path.size();
    // A parting within the last 10 frames is too late to count: a 200-point flight must part
    // before frame 190.
    if (mustChange && d >= int(tr.path.size()) - 10) return false;
    // A changed flight must go on for a while on the board after the change.
    if (changed && !staysOnBoard(tr.path, d, minAlive)) return false;
    c.L = trialL;
    c.path = tr.path;
    // Later pieces draw their frames relative to lastBounce, so it only moves forward.
    if (mustChange) c.lastBounce = std::max(c.lastBounce, d);
    return true;
}

bool Designer::placeBreakable(Candidate& c) {
    int f;
    if (!pathPoint(c, c.lastBounce + 8, c.lastBounce + 70, f)) return false;
    PieceDesc b;
    b.type = !m_.breakable.empty() ? m_.breakable : rng_.chance(0.5f) ? "ice" : "wood";
    b.at = tidy(c.path[size_t(f)] + Vec2{0, -0.35f});
    b.size = {1.2f, 0.45f};
    b.angle = float(rng_.range(-3, 3) * 10);
    // The cheap overlap test comes first, so that a spot already taken costs no flight.
    if (!c.occ.free(b.at, 0.8f) || !tryPieces(c, {b}, true, 30)) return false;
    c.occ.add(b.at, 0.8f);
    return true;
}

bool Designer::placeFixed(Candidate& c) {
    // A fixed plank across the flight, turned so that the bird bounces on to somewhere new, or
    // a wall standing in its way.
    int f;
    if (!pathPoint(c, c.lastBounce + 10, c.lastBounce + 80, f)) return false;
    PieceDesc b;
    b.type = m_.fixedPiece;
    bool wall = b.type == "wall";
    b.at = tidy(c.path[size_t(f)] + (wall ? Vec2{0, 0} : Vec2{0, -0.3f}));
    b.size = wall ? Vec2{0.35f, 1.6f} : Vec2{1.6f, 0.25f};
    // A wall leans at most 20 degrees in steps of 5, a plank up to 40 in steps of 10.
    b.angle = float(rng_.range(-4, 4) * (wall ? 5 : 10));
    if (!c.occ.free(b.at, 1.0f) || !tryPieces(c, {b}, true, 40)) return false;
    c.occ.add(b.at, 1.0f);
    return true;
}

bool Designer::placeWormholes(Candidate& c) {
    int f;
    if (!pathPoint(c, c.lastBounce + 10, c.lastBounce + 60, f)) return false;
    PieceDesc a, b;
    a.type = b.type = "wormhole";
    a.at = tidy(c.path[size_t(f)]);
    b.at = {float(rng_.range(-3, 3)), float(rng_.range(0, 5))};
    // The second wormhole keeps 1.2 away from the present flight, so that the bird does not come
    // upon it before the first, which sits on the path.
    if (dist(a.at, b.at) < 3 || !c.occ.free(a.at, 0.7f) || !c.occ.free(b.at, 1.2f) || nearestOnPath(c.path, b.at) < 1.2f)
        return false;
    if (!tryPieces(c, {a, b}, true, 40)) return false;
    c.occ.add(a.at, 0.7f);
    c.occ.add(b.at, 0.9f);
    return true;
}

bool Designer::placeMagnet(Candidate& c) {
    int f;
    // The window opens at frame 8, not after the last bounce, so the magnet may sit on an early
    // part of the flight. It need not alter the flight, but a flight it does alter must stay on
    // the board 20 frames more.
    if (!pathPoint(c, 8, c.lastBounce + 20, f)) return false;
    PieceDesc g;
    g.type = "magnet";
    g.at = tidy(c.path[size_t(f)]);
    if (!c.occ.free(g.at, 0.6f) || !tryPieces(c, {g}, false, 20)) return false;
    c.occ.add(g.at, 0.6f);
    return true;
}

bool Designer::placeKeyAndExplosive(Candidate& c) {
    int f1, f2;
    // The second frame is drawn 25 to 80 frames after the first, so the flight passes the key's
    // place before the explosive's. The || order matters, as f1 is set by the first call.
    if (!pathPoint(c, 8, c.lastBounce + 30, f1) || !pathPoint(c, f1 + 25, f1 + 80, f2)) return false;
    PieceDesc k, x;
    k.type = "key";
    k.at = tidy(c.path[size_t(f1)]);
    x.type = "tnt";
    x.at = tidy(c.path[size_t(f2)]);
    // Neither piece is in occ yet, so their distance from each other needs its own test.
    if (!c.occ.free(k.at, 0.6f) || !c.occ.free(x.at, 0.8f) || dist(k.at, x.at) < 1.5f) return false;
    if (!tryPieces(c, {k, x}, false, 30)) return false;
    c.occ.add(k.at, 0.6f);
    c.occ.add(x.at, 0.8f);
    return true;
}

bool Designer::placeSwitchAndGate(Candidate& c) {
    int f1, f2;
    if (!pathPoint(c, 8, c.lastBounce + 30, f1) || !pathPoint(c, f1 + 25, f1 + 80, f2)) return false;
    static const std::vector<std::string> colours = {"Red", "Blue", "Green"};
    PieceDesc sw, gate;
    sw.type = "switch";
    gate.type = "gate";
    // One draw colours both, so switch and gate always match.
    sw.colour = gate.colour = rng_.pick(colours);
    sw.at = tidy(c.path[size_t(f1)]);
    gate.at = tidy(c.path[size_t(f2)]);
    gate.size = {0.9f, 0.9f};
    if (!c.occ.free(sw.at, 0.6f) || !c.occ.free(gate.at, 0.8f) || dist(sw.at, gate.at) < 1.5f) return false;
    if (!tryPieces(c, {sw, gate}, false, 30)) return false;
    c.occ.add(sw.at, 0.6f);
    c.occ.add(gate.at, 0.8f);
    return true;
}

bool Designer::placeRope(Candidate& c, const std::string& weight) {
    int f;
    if (!pathPoint(c, c.lastBounce + 5, c.lastBounce + 60, f)) return false;
    Vec2 p = c.path[size_t(f)];
    PieceDesc rope;
    rope.type = "rope";
    rope.links = rng_.range(3, 6);
    rope.weight = weight;
    // The rope's top goes above the path point by 0.35 per link less 0.4: with 4 links, 1.0
    // higher. This keeps the lower end near the flight whatever the length.
    rope.at = tidy({p.x, p.y + rope.links * 0.35f - 0.4f});
    if (rope.at.y > 7.5f || !c.occ.free(rope.at, 0.5f) || !c.occ.free(p, 0.5f)) return false;
    if (!tryPieces(c, {rope}, false, 30)) return false;
    c.occ.add(p, 0.6f);
    c.occ.add(rope.at, 0.5f);
    return true;
}

bool Designer::placeSaw(Candidate& c) {
    int f;
    if (!pathPoint(c, c.lastBounce + 10, c.lastBounce + 80, f)) return false;
    Vec2 p = c.path[size_t(f)];
    PieceDesc saw;
    saw.type = "mover";
    bool vertical = rng_.chance(0.5f);
    saw.motion = vertical ? (rng_.chance(0.3f) ? "VerticalCircular" : "Vertical") : (rng_.chance(0.3f) ? "HorizantalCircular" : "Horizantal");
    saw.speed = rng_.real(1.0f, 2.2f);
    float off = rng_.real(1.2f, 2.0f);
    // The saw's line runs 1.2 to 2.0 to one side of the path point, or above it, and its stretch
    // reaches 1.5 either way. low and high are board coordinates, y when vertical and x otherwise:
    // p.y of 2.04 gives 0.5 and 3.5.
    if (vertical) {
        saw.at = tidy({p.x + off * (rng_.chance(0.5f) ? 1 : -1), p.y});
        saw.low = std::round((p.y - 1.5f) * 10) / 10;
        saw.high = std::round((p.y + 1.5f) * 10) / 10;
    } else {
        saw.at = tidy({p.x, p.y + off});
        saw.low = std::round((p.x - 1.5f) * 10) / 10;
        saw.high = std::round((p.x + 1.5f) * 10) / 10;
    }
    if (!onGrid(saw.at, -0.5f) || !c.occ.free(saw.at, 1.0f) || !tryPieces(c, {saw}, false, 40)) return false;
    // The whole stretch it moves over is taken, not only where it starts.
    for (float k = 0; k <= 1.0f; k += 0.25f) {
        // Five points about 0.75 apart, both ends included, each with radius 0.8, cover the
        // stretch without a gap.
        Vec2 along = vertical ? Vec2{saw.at.x, saw.low + (saw.high - saw.low) * k} : Vec2{saw.low + (saw.high - saw.low) * k, saw.at.y};
        c.occ.add(along, 0.8f);
    }
    c.occ.add(saw.at, 1.0f);
    return true;
}

// The order matters: breakables, fixed pieces and wormholes must change the flight and push
// lastBounce on, and the later windows are counted from there. A piece the mechanics leave out
// counts as placed, and the first that cannot be placed ends the chain.
bool Designer::placePieces(Candidate& c) {
    static const std::vector<std::string> weights = {"Stick", "Stick", "RedStick", "BlueStick", "GreenStick"};
    auto with = [&](bool on, const char* what, bool (Designer::*place)(Candidate&)) {
        return !on || tenTries(what, debug, [&] { return (this->*place)(c); });
    };
    return with(m_.breakables, "breakable", &Designer::placeBreakable) && with(!m_.fixedPiece.empty(), "plank or wall", &Designer::placeFixed) &&
           with(m_.wormholes, "wormholes", &Designer::placeWormholes) && with(m_.magnet, "magnet", &Designer::placeMagnet) &&
           with(m_.tnt, "key and explosive", &Designer::placeKeyAndExplosive) &&
           with(m_.switches, "switch and gate", &Designer::placeSwitchAndGate) &&
           (!m_.ropes || tenTries("rope", debug, [&] { return placeRope(c, rng_.pick(weights)); })) &&
           (!m_.axes || tenTries("axe", debug, [&] { return placeRope(c, rng_.chance(0.5f) ? "Axe" : "Block"); })) &&
           with(m_.movers, "moving saw", &Designer::placeSaw);
}

}  // namespace levels::gen
