/*
 * Turns presses on menu controls into screen switches, scene loads and device calls. Screens are
 * plain objects shown or hidden through references, and no separate record of the current screen
 * is kept, so going back looks at what is visible. Both ways of starting play write StartIndex
 * first, then load a theme scene and report the start. Handlers that depend on which button was
 * pressed ask the UI for it and do nothing without one.
 */
#include "menu/MenuManager.h"

#include "menu/ContinueTheme.h"

#include <cstdlib>

#include "content/Contract.h"
#include "platform/services/Runtime.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/services/Log.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Ui.h"
#include "progress/Keys.h"
#include "progress/Numbering.h"

namespace menu {

namespace {

// A reference that resolves to nothing is skipped, so a menu without one of the screens still
// works.
void show(const platform::ObjectRef& ref, bool visible) {
    if (platform::SceneObject* o = ref.get()) o->setActive(visible);
}

// Looks at the object's own flag, not at whether its parents are shown.
bool isShown(const platform::ObjectRef& ref) {
    platform::SceneObject* o = ref.get();
    return o && o->activeSelf();
}

// Called every frame, so the text is assigned only when it differs.
void setLabel(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.get())
        if (t->text != text) t->text = text;
}

bool isLinkControl(std::string_view name) {
    namespace n = content::names;
    return name == n::WebsiteBtn || name == n::YoutubeBtn || name == n::TwitterBtn || name == n::InstagramBtn ||
           name == n::FacebookBtn;
}

}  // namespace

// Loads the three option states before any toggle, since a toggle decides its direction from the
// state field and not from the store.
void MenuManager::onCreate() {
    setInitialSongStatus();
    setInitialSoundEffectsStatus();
    setInitialVibrationEffectsStatus();
}

void MenuManager::onFrame() {
    // Read from the store each frame, so whatever changes the balance needs no call to this menu.
    std::string coins = progress::toText(runtime().prefs().getInt(progress::keys::OwnedCoins));
    setLabel(ownedCoinText, coins);
    setLabel(ownedCoinTextLevelScreen, coins);
}

// --- screens -------------------------------------------------------------------------------------

void MenuManager::openLevelScreen() {
    show(StartScreen, false);
    show(LevelScreen, true);
}

void MenuManager::openShopScreen() { show(ShopScreen, true); }

void MenuManager::openBirdsAtShop() {
    show(BirdsScreen, true);
    show(ItemsScreen, false);
    show(AdBirdsScreen, false);
}

void MenuManager::openItemsAtShop() {
    show(ItemsScreen, true);
    show(BirdsScreen, false);
    show(AdBirdsScreen, false);
}

void MenuManager::openAdBirdsAtShop() {
    show(AdBirdsScreen, true);
    show(ItemsScreen, false);
    show(BirdsScreen, false);
}

// The level map is tested first, so with both screens up the first call leaves the map and a
// second closes the shop. Closing the shop needs no show of StartScreen, because opening it never
// hid that.
void MenuManager::backToStartScreen() {
    if (isShown(LevelScreen)) {
        show(LevelScreen, false);
        show(StartScreen, true);
    } else if (isShown(ShopScreen)) {
        show(ShopScreen, false);
    }
}

void MenuManager::openOptionsScreen() { show(OptionsScreen, true); }
void MenuManager::closeOptionsScreen() { show(OptionsScreen, false); }

// --- starting play -------------------------------------------------------------------------------

void MenuManager::startGame() {
    namespace k = progress::keys;
    platform::Runtime& rt = runtime();
    platform::Preferences& prefs = rt.prefs();
    // 0 marks continue mode and 1, set in writeLevelPick, a level picked on the map; without this
    // write an earlier pick would still be in force.
    prefs.setInt(k::StartIndex, 0);
    rt.log().detail("prog " + prefs.getString(k::ProgressedTheme));
    const std::string stored = prefs.getString(k::ProgressedTheme, progress::kFirstTheme);
    const int progressed = prefs.getInt(k::ProgressedLevel);
    // For example, a stored "Theme99" with progressed level 33 leads to the theme holding level
    // 33, which is the third at 15 levels to a theme.
    const ContinueTheme theme = chooseContinueTheme(stored, progressed, rt.buildOrder());
    if (theme.scene.empty()) {
        rt.log().warn("Play: the build order holds no theme scene to open");
        return;  // no level opens, so none is reported as started
    }
    if (theme.adjusted)
        rt.log().line(std::string(k::ProgressedTheme) + " \"" + stored + "\" names no theme scene; opening " + theme.scene +
                      " (which holds " + std::string(k::ProgressedLevel) + " " + progress::toText(progressed) +
                      ") instead and keeping the stored value");
    rt.loadScene(theme.scene);
    rt.analytics().levelStarted(progress::toText(progressed));
}

void MenuManager::startSelectedLevel() {
    namespace k = progress::keys;
    platform::SceneObject* button = platform::ui().pressedControl();
    if (!button) return;
    // Only a level that shows its first star can be picked.
    platform::SceneObject* firstStar = button->child(1);
    // The same first-star test that LevelMapMarks::explain uses, so one press either starts the
    // level or is explained.
    if (!firstStar || !firstStar->activeSelf()) return;
    // A button outside a theme group names no scene to load: nothing to start.
    platform::SceneObject* theme = button->parent();
    if (!theme) return;
    // The parent's name doubles as the scene name and the button's as the level number, so
    // renaming either object changes what is loaded or stored. The keys are written before the
    // load is requested.
    writeLevelPick(runtime().prefs(), theme->name(), button->name());
    runtime().loadScene(theme->name());
    // Reports the level's name within its theme, whereas startGame reports the ProgressedLevel
    // index.
    runtime().analytics().levelStarted(button->name());
}

void MenuManager::writeLevelPick(platform::Preferences& prefs, const std::string& theme, const std::string& level) {
    namespace k = progress::keys;
    prefs.setInt(k::StartIndex, 1);
    prefs.setString(k::SelectedLevel, level);
    prefs.setString(k::SelectedTheme, theme);
    prefs.setInt(k::IsRestarted, 0);
}

// --- links and exit ------------------------------------------------------------------------------

std::string MenuManager::linkAddress() const {
    const char* fromEnvironment = std::getenv(kWebsiteUrlVariable);
    // A variable that is set but empty counts as unset, so websiteUrl still applies.
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    return websiteUrl;
}

void MenuManager::openUrl() {
    platform::SceneObject* control = platform::ui().pressedControl();
    // The name only decides whether the press counts; all five controls open the same address.
    if (!control || !isLinkControl(control->name())) return;
    std::string address = linkAddress();
    if (!address.empty()) runtime().device().openUrl(address);
}

void MenuManager::ExitGame() { runtime().device().quit(); }

}  // namespace menu
