/*
 * Ties the text names of component types, fields and operations to the C++ classes and members
 * behind them, with one chain of calls for each type, all added to the registry the caller passes
 * in. It keeps no state and hands over pointers to members, not objects. The strings stand apart
 * from the C++ identifiers: renaming a member leaves its entry's name as it was, while changing a
 * string changes the name that other text must use.
 */
#include "presentation/Register.h"

#include "platform/scene/ComponentType.h"
#include "presentation/AudioManager.h"
#include "presentation/CameraFit.h"
#include "presentation/CandyTally.h"
#include "presentation/EndCelebration.h"
#include "presentation/FullScreenBg.h"
#include "presentation/HintManager.h"
#include "presentation/HowToPlay.h"

namespace presentation {

void registerPresentationComponents(platform::ComponentRegistry& r) {
    r.add<AudioManager>("AudioManager")
        .field("mixerGroup", &AudioManager::mixerGroup)
        .field("sounds", &AudioManager::sounds)
        .operation("MuteSound", &AudioManager::MuteSound)
        .operation("MuteSoundFalse", &AudioManager::MuteSoundFalse);
    // No fields are listed, since the fit works from the constants in the class and from the
    // screen, camera and picture it meets in onSetup.
    r.add<FullScreenBg>("FullScreenBg");
    r.add<CandyTally>("CandyTally");
    r.add<CameraFit>("CameraFit")
        .field("viewMin", &CameraFit::viewMin, platform::Limits::within(100000))
        .field("viewMax", &CameraFit::viewMax, platform::Limits::within(100000))
        .field("topReserve", &CameraFit::topReserve, platform::Limits::range(0, 100000));
    r.add<EndCelebration>("EndCelebration")
        .order(EndCelebration::kOrder)
        .field("endScreen", &EndCelebration::endScreen)
        .field("title", &EndCelebration::title)
        .field("stars", &EndCelebration::stars)
        .field("levelCoins", &EndCelebration::levelCoins)
        .field("ownedCoins", &EndCelebration::ownedCoins)
        .field("skipCatcher", &EndCelebration::skipCatcher)
        .field("burst", &EndCelebration::burst)
        .field("wonTitle", &EndCelebration::wonTitle)
        .field("lostTitle", &EndCelebration::lostTitle)
        .field("starSound", &EndCelebration::starSound)
        .operation("skip", &EndCelebration::skip);
    r.add<HintManager>("HintManager")
        .order(HintManager::kOrder)
        .field("hintButton", &HintManager::hintButton)
        .operation("showHint", &HintManager::showHint);
    // The private isFirstBuild flag is not listed: it is run state that onCreate settles, not a
    // value to set by name.
    r.add<HowToPlay>("HowToPlay")
        .field("sticks", &HowToPlay::sticks)
        .field("fingerFirstLevel", &HowToPlay::fingerFirstLevel)
        .field("fingerSecondLevel", &HowToPlay::fingerSecondLevel);
}

}  // namespace presentation
