// One frame of the main menu with everything that polls showing: the full level map (20 theme
// groups of 15 buttons, stars re-derived from the store every frame), a shop of 18 entries
// (6 birds, 6 hats, 6 advert birds), both coin labels and the sound table.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/ComponentTable.h"
#include "menu/MenuManager.h"
#include "menu/ShopManager.h"
#include "menu/StarManager.h"
#include "platform/services/Runtime.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/Scene.h"
#include "platform/store/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectPosition.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "progress/Keys.h"
#include "progress/Numbering.h"

namespace {

using platform::SceneObject;

// The constructor fills the store, builds the scene and runs one frame, so the benchmarks below
// start with all three behind them. registry stands before rt because the runtime is made from it:
// members are destroyed in reverse order, so the runtime goes first.
struct MenuScene {
    platform::ComponentRegistry registry;
    std::unique_ptr<platform::Runtime> rt;

    MenuScene() {
        app::registerAllComponents(registry);
        platform::RuntimeOptions o;
        o.memoryStore = true;
        o.quietLog = true;
        rt = std::make_unique<platform::Runtime>(registry, o);
        // The store is filled before any object exists, so whatever a component reads while it is
        // being set up already belongs to this player.
        fillStore();
        build();
        rt->frame(1.0f / 60.0f);  // creation steps
    }

    // A player some way into the game: 47 levels with stars, coins, a few purchases.
    void fillStore() {
        platform::Preferences& p = rt->prefs();
        p.setInt("ProgressedLevel", 47);
        p.setString("ProgressedTheme", "Theme04");
        p.setInt("OwnedCoins", 1234);
        // Splits a running level number into theme and place, both from 0: g = 46 gives theme 3,
        // place 1 and 1 + 46 % 3 = 2 stars. Three themes are filled completely and the fourth gets
        // two levels. The 15 has to agree with progress::kLevelsPerTheme, which build() uses for
        // the buttons.
        for (int g = 0; g < 47; ++g)
            p.setInt(progress::keys::levelStarsOnMap(g / 15, g % 15), 1 + g % 3);
        // The names here must be names of shop entries that build() creates (Bird1 to Bird6, Hat1
        // to Hat6, AdBird1 to AdBird6), otherwise the purchases belong to nothing in the lists.
        p.setInt(progress::keys::isBirdOwned("Bird2"), 1);
        p.setInt(progress::keys::isItemOwned("Hat3"), 1);
        p.setInt(progress::keys::isAdBirdOwned("AdBird1"), 1);
        p.setString("SelectedBird", "Bird2");
        p.setString("SelectedItem", "Hat3");
    }

    // Returns the object and not its Text, so a caller can keep the object and fetch the component
    // when it needs to wire or fill it.
    SceneObject& text(const std::string& name, SceneObject* parent) {
        SceneObject& o = rt->scene().createObject(name, parent);
        o.addComponent<platform::Text>();
        return o;
    }

    SceneObject& shopEntry(const std::string& name, SceneObject& list, int price) {
        platform::Scene& s = rt->scene();
        SceneObject& e = s.createObject(name, &list);
        e.addComponent<platform::Button>();
        e.addComponent<platform::RectPosition>();
        s.createObject("Picture", &e);
        SceneObject& lock = s.createObject("Lock", &e);
        s.createObject("Padlock", &lock);
        // The price hangs under the lock and not under the entry itself, so it shows and hides
        // together with the lock. Bird3 gets "300", Hat3 gets "150".
        text("Price", &lock).getComponent<platform::Text>()->text = progress::toText(price);
        return e;
    }

    // Creates parents before their children and the managers last, once every object they point to
    // is there. The references taken along the way are used after many more objects have been
    // created, so the scene has to keep its objects at fixed addresses.
    void build() {
        platform::Scene& s = rt->scene();
        // The table sets up on activation, once its entries are there (as a file load would).
        SceneObject& sounds = s.createObject("SoundTable");
        sounds.setActive(false);
        auto& table = sounds.addComponent<presentation::AudioManager>();
        for (const char* n : {"ThemeSong", "CandyWhistle", "RewardVoice", "TNT_Explosion", "StickVoice", "IceBreak",
                              "WoodBreak"})
        {
            presentation::Sound entry;
            entry.name = n;
            table.sounds.push_back(entry);
        }
        sounds.setActive(true);

        SceneObject& start = s.createObject("StartScreen");
        SceneObject& coins = text("OwnedCoins", &start);
        SceneObject& levels = s.createObject("LevelScreen");
        SceneObject& progressText = text("LevelText", &levels);
        SceneObject& coinsOnMap = text("OwnedCoinsOnMap", &levels);
        SceneObject& map = s.createObject("LevelMap", &levels);
        // Themes and levels are named from 1 while the loops count from 0. Every button brings a
        // frame and three stars, five objects in all, so 20 themes of 15 levels come to 1500
        // objects besides the groups.
        for (int t = 0; t < progress::kThemeCount; ++t) {
            SceneObject& group = s.createObject(progress::themeSceneName(t + 1), &map);
            for (int l = 0; l < progress::kLevelsPerTheme; ++l) {
                SceneObject& button = s.createObject(progress::toText(l + 1), &group);
                button.addComponent<platform::Button>();
                s.createObject("Frame", &button);
                for (int i = 1; i <= 3; ++i) s.createObject("Star" + std::to_string(i), &button).setActive(false);
            }
        }
        map.addComponent<menu::StarManager>().LevelText = progressText.getComponent<platform::Text>();

        SceneObject& shop = s.createObject("ShopScreen");
        SceneObject& birds = s.createObject("Birds", &shop);
        SceneObject& items = s.createObject("Items", &shop);
        SceneObject& adBirds = s.createObject("AdBirds", &shop);
        for (int i = 1; i <= 6; ++i) {
            shopEntry("Bird" + std::to_string(i), birds, 100 * i);
            shopEntry("Hat" + std::to_string(i), items, 50 * i);
            SceneObject& ad = s.createObject("AdBird" + std::to_string(i), &adBirds);
            ad.addComponent<platform::Button>();
            ad.setActive(false);
        }
        SceneObject& tick = s.createObject("GreenTick", &shop);
        tick.addComponent<platform::RectPosition>();
        SceneObject& tick2 = s.createObject("GreenTick2", &shop);
        tick2.addComponent<platform::RectPosition>();

        SceneObject& managers = s.createObject("Menu");
        // The fields of both managers are set after addComponent returns. That is early enough for
        // the constructor's first frame, which runs only after build().
        auto& menu = managers.addComponent<menu::MenuManager>();
        menu.StartScreen = &start;
        menu.LevelScreen = &levels;
        menu.ShopScreen = &shop;
        menu.ownedCoinText = coins.getComponent<platform::Text>();
        menu.ownedCoinTextLevelScreen = coinsOnMap.getComponent<platform::Text>();
        auto& shopManager = managers.addComponent<menu::ShopManager>();
        shopManager.BirdsContent = &birds;
        shopManager.ItemsContent = &items;
        shopManager.AdBirdsContent = &adBirds;
        shopManager.GreenTickEffect = &tick;
        shopManager.GreenTickEffect2 = &tick2;
    }
};

void BM_MainMenuFrame(benchmark::State& state) {
    MenuScene menu;
    for (auto _ : state) menu.rt->frame(1.0f / 60.0f);
    // build() leaves LevelText without a text, so what the label shows was written by the
    // components during the frames.
    state.SetLabel(menu.rt->scene().findByName("LevelText")->getComponent<platform::Text>()->text);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

// The same frame while a purchase lands every frame (the store changes under the lists).
void BM_MainMenuFrameWithStoreChanges(benchmark::State& state) {
    MenuScene menu;
    platform::Preferences& prefs = menu.rt->prefs();
    int coins = 0;
    // Both store writes are inside the timed loop, so the gap to BM_MainMenuFrame includes them as
    // well as the work they cause. The coin count differs from the stored one on every pass, and
    // from the second pass on the selected bird does too.
    for (auto _ : state) {
        prefs.setInt("OwnedCoins", ++coins);
        prefs.setString("SelectedBird", coins % 2 ? "Bird2" : "AdBird1");
        menu.rt->frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_MainMenuFrameWithStoreChanges)->Unit(benchmark::kMicrosecond);

}  // namespace
