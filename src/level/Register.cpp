/*
 * Makes the level components known to the scene system by tying string names to members and
 * methods, so that stored scenes and tools can reach them by name.
 */
#include "level/Register.h"

#include "level/GameManager.h"
#include "level/LevelSolution.h"
#include "level/Score.h"
#include "platform/scene/ComponentType.h"

namespace level {

// The strings are separate from the C++ identifiers: renaming a member here leaves its registered
// name as it was, and a member without a line here is unknown to the table. Of the three types,
// only GameManager states an order.
void registerLevelComponents(platform::ComponentRegistry& r) {
    r.add<GameManager>("GameManager")
        .order(GameManager::kOrder)
        .field("themeOpeningUI", &GameManager::themeOpeningUI)
        .field("endLevelScreen", &GameManager::endLevelScreen)
        .field("levels", &GameManager::levels)
        .field("ownedCoinText", &GameManager::ownedCoinText)
        .field("levelCoinText", &GameManager::levelCoinText)
        .field("levelNumberText", &GameManager::levelNumberText)
        .field("isLevelFinished", &GameManager::isLevelFinished)
        .field("currentLevelIndexDefault", &GameManager::currentLevelIndexDefault)
        .field("currentLevelIndexLevels", &GameManager::currentLevelIndexLevels)
        .field("isCoinIncremented", &GameManager::isCoinIncremented)
        .field("isOwnedCoinUpdated", &GameManager::isOwnedCoinUpdated)
        .field("levelEnd", &GameManager::levelEnd)
        .field("levelEndOn", &GameManager::levelEndOn)
        .field("levelEndFrame", &GameManager::levelEndFrame)
        .operation("openNextLevel", &GameManager::openNextLevel)
        .operation("tryAgain", &GameManager::tryAgain)
        .operation("backToMainMenu", &GameManager::backToMainMenu)
        .operation("setLevelStats", &GameManager::setLevelStats);
    r.add<Score>("Score")
        .field("nextLevelBtn", &Score::nextLevelBtn)
        .field("tryAgainBtn", &Score::tryAgainBtn)
        .field("starCount", &Score::starCount)
        .field("coinCount", &Score::coinCount);
    // One field is enough, since the records inside the list list their own parts, "stick" and
    // "at", in SolutionPlace::describe.
    r.add<LevelSolution>("LevelSolution").field("places", &LevelSolution::places);
}

}  // namespace level
