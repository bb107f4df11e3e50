#pragma once
// How the end of a level looks. The level result decides what is shown and paid (the end panel,
// its star images, its coin labels); this component only stages it, and writes nothing to the
// store. On a win: a burst of sparkles at the nest, the end panel rising into place, the earned
// stars popping in one after another, each with its own rising note, the level's coins and the
// balance counting up, all within about a second (and again by what a coin advert adds later).
// The title says how well it went ("Level failed" on a loss). While it plays a transparent
// catcher over the panel takes the pointer, so the panel's controls take input only once it is
// over; a tap there skips to the end.
//
// Runs after the level result each frame (it draws over the labels the result has just set).
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/Text.h"

namespace presentation {

class EndCelebration : public platform::Component {
public:
    /// Execution order: after the level result.
    static constexpr int kOrder = 100;

    // --- set in the scene ----------------------------------------------------------------------
    /// The end panel (it rises into place) and its title.
    platform::ObjectRef endScreen;
    platform::Ref<platform::Text> title;
    /// The three star images' parent (they pop in turn; the level result decides which show).
    platform::ObjectRef stars;
    /// The level's coins and the balance, as the level result writes them.
    platform::Ref<platform::Text> levelCoins;
    platform::Ref<platform::Text> ownedCoins;
    /// Over the panel, shown while the celebration plays; its button is bound to `skip`.
    platform::ObjectRef skipCatcher;
    /// Sparkles placed at the nest on a win (children spread out from its centre).
    platform::ObjectRef burst;
    /// The panel's title by the level's stars: entry 0 for a lost level, 1 … 3 for a pass.
    std::vector<std::string> titles = {"Level failed", "Level complete!", "Well done!", "Perfect!"};
    /// The sound of each star as it pops in, one rising note per star (names of the sound table).
    std::vector<std::string> starSounds = {"StarNote1", "StarNote2", "StarNote3"};

    /// Seconds the celebration of a win lasts, and of a loss.
    static constexpr double kWinSeconds = 1.05;
    static constexpr double kLossSeconds = 0.35;

    void onFrame() override;
    /// Bound to the catcher: jumps to the end of the celebration.
    void skip();

    /// Whether the celebration is playing now (the panel's controls wait for it).
    bool isPlaying() const { return playing_; }
    /// The figure a label counting up from `from` to `to` shows at `t` seconds of the celebration.
    static int countedAt(double t, int from, int to);
    /// The end panel's offset below its place at `t` seconds, in reference pixels (0 once risen).
    static float panelDropAt(double t);
    /// A star's scale at `t` seconds after it starts to pop (0 before, 1 once in place).
    static float starScaleAt(double t);
    /// When star i (0 … 2) starts to pop, in seconds from the level's end.
    static double starStartsAt(int i);

private:
    void begin(bool won);
    /// The title for a level ended with `stars` stars (the last title for more than it has).
    const std::string& titleFor(int stars) const;
    void stage(double t);
    void finish();
    void reset();
    void placeBurst();
    void stageBurst(double t);
    void setStarScale(int i, float scale);
    /// After a coin advert has paid: the level's coins and the balance count up by what it paid.
    void stageAdvertCoins();

    bool begun_ = false;    // this level's end has been staged (or is being staged)
    bool playing_ = false;
    bool staged_ = false;   // something of the stage is out of its authored state
    bool won_ = false;
    double startedAt_ = 0;
    int soundsPlayed_ = 0;
    int coinsFrom_ = 0, coinsTo_ = 0, bankFrom_ = 0, bankTo_ = 0;
    double advertCountFrom_ = -1;  // when the count of an advert's coins began (-1: none)
    platform::Vec2 panelPlace_{};
};

}  // namespace presentation
