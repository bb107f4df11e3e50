#pragma once
// One design attempt of the generator, stage by stage: the opening (the bird and its launch),
// the sticks at their solution places along the flight, the pieces the flight must meet, then the
// nest, the candies, the stones and the sticks' starting places, and last the proof. Each stage
// changes the candidate and says whether it could do its part.
#include <string>
#include <vector>

#include "levels/GenFlight.h"
#include "levels/Generator.h"

namespace levels::gen {

struct Candidate {
    LevelDesc L;
    std::vector<Vec2> path;       // the flight as it stands
    std::vector<Vec2> untouched;  // the flight with no stick in the way
    std::vector<Vec2> solution;
    Occupancy occ;
    int lastBounce = 0;  // the frame of the last change to the flight
    int goalFrame = -1;
};

class Designer {
public:
    Designer(LevelRunner& runner, int theme, int level, const Mechanics& m, Rng& rng);

    bool opening(Candidate& c);
    bool placeSticks(Candidate& c);
    bool placePieces(Candidate& c);
    bool placeGoal(Candidate& c);
    bool placeCandies(Candidate& c);
    void placeStones(Candidate& c);
    bool parkSticks(Candidate& c);
    enum class Verdict { Refused, NotAPuzzle, Kept };
    /// The stored solution proven at every timing, with the measures the theme asks for, and,
    /// in a curated theme, judged as a puzzle.
    Verdict prove(Candidate& c);

    bool debug = false;

private:
    bool placeStick(Candidate& c, bool capped);
    /// Adds `add` to the level and flies again; kept when the flight still goes on for a while.
    bool tryPieces(Candidate& c, const std::vector<PieceDesc>& add, bool mustChange, int minAlive);
    bool pathPoint(const Candidate& c, int lo, int hi, int& frame);
    bool placeBreakable(Candidate& c);
    bool placeFixed(Candidate& c);
    bool placeWormholes(Candidate& c);
    bool placeMagnet(Candidate& c);
    bool placeKeyAndExplosive(Candidate& c);
    bool placeSwitchAndGate(Candidate& c);
    bool placeRope(Candidate& c, const std::string& weight);
    bool placeSaw(Candidate& c);
    /// The sticks' way from where they start to their places is clear of the other sticks.
    bool clearWays(const Candidate& c, const std::vector<Vec2>& parks) const;
    bool strikesWhatItMust(const Candidate& c);

    LevelRunner& runner_;
    int t_, r_;
    const Mechanics& m_;
    Rng& rng_;
};

}  // namespace levels::gen
