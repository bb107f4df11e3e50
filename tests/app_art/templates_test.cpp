// The game's resource templates: each one loads, its pictures are valid, and the birds, hats,
// sticks and effects carry what the game's code reaches for; the shop catalogue names only
// templates that exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ComponentTable.h"
#include "bird/BirdMovement.h"
#include "board/StickMovement.h"
#include "content/Contract.h"
#include "platform/services/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/AnimationClips.h"
#include "platform/render/Animator.h"
#include "platform/render/Picture.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Log.h"

namespace fs = std::filesystem;
using platform::SceneObject;

namespace {

// Found relative to the fixtures folder set at build time, so the tests read the real assets
// whatever the working directory.
const std::string kAssets = std::string(PERCH_FIXTURES_DIR) + "/../../assets";

// Gives each test a registry and runtime of its own, so objects made by one test are never present
// in another. The store is kept in memory, which leaves saved preferences on the machine out of
// the results.
class Templates : public ::testing::Test {
protected:
    Templates() {
        // The component types are registered before the runtime is built on the registry, so they
        // are known when templates and scenes load.
        app::registerAllComponents(registry);
        platform::RuntimeOptions o;
        o.assetsDir = kAssets;
        o.memoryStore = true;
        o.quietLog = true;
        rt = std::make_unique<platform::Runtime>(registry, o);
    }

    // Copies a template into the scene; fails the test with the runtime's reason when it cannot.
    SceneObject* make(const std::string& path) {
        // Clearing first means that the lines gathered below come from this one template and not
        // from an earlier one.
        rt->log().clear();
        SceneObject* o = rt->instantiate(path);
        std::string why;
        for (const auto& line : rt->log().lines()) why += line + "\n";
        EXPECT_NE(o, nullptr) << path << ": " << why;
        return o;
    }

    // Visits the object itself, then its descendants depth first. Children are looked up by id,
    // and an id that no longer resolves is skipped.
    void forEachInTree(SceneObject& o, const std::function<void(SceneObject&)>& visit) {
        visit(o);
        for (auto id : o.children())
            if (SceneObject* c = rt->scene().get(id)) forEachInTree(*c, visit);
    }

    // Reads the file afresh at each call and returns the document by value, so callers must hold
    // it while they refer to its parts. A missing or malformed file makes parse throw, which fails
    // the test.
    nlohmann::json catalogue() {
        std::ifstream in(kAssets + "/resources/catalogue.json");
        return nlohmann::json::parse(in);
    }

    // Declared before rt, so it is destroyed after the runtime that was built on it.
    platform::ComponentRegistry registry;
    std::unique_ptr<platform::Runtime> rt;
};

// Lists templates in the form that instantiate takes: relative to the resources folder, with
// forward slashes and no extension, so "a/b.json" becomes "a/b". New files are picked up without a
// change here.
std::vector<std::string> allTemplatePaths() {
    std::vector<std::string> paths;
    const fs::path root = fs::path(kAssets) / "resources";
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        if (e.path().filename() == "catalogue.json") continue;  // the shop's list, not a template
        std::string rel = fs::relative(e.path(), root).replace_extension().generic_string();
        paths.push_back(rel);
    }
    // Directory iteration has no fixed order; sorting makes failures appear in the same sequence
    // on every machine.
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST_F(Templates, EveryTemplateLoadsAndEveryPictureIsValid) {
    const auto paths = allTemplatePaths();
    // Without this an empty folder would pass, because the loop would check nothing.
    ASSERT_FALSE(paths.empty());
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        SceneObject* o = make(path);
        // make has already recorded the failure, so the loop moves on and one run reports every
        // broken template.
        if (!o) continue;
        int sprites = 0;
        forEachInTree(*o, [&](SceneObject& part) {
            if (auto* a = part.getComponent<platform::Animator>()) {
                // The clips are parsed only to see whether they are accepted; the result is then
                // dropped.
                platform::AnimationClips clips;
                std::string error;
                EXPECT_TRUE(platform::AnimationClips::fromJson(a->clips, clips, error))
                    << "clips of " << part.name() << ": " << error;
            }
            // World pictures, or the interface's own (the level map's button).
            const platform::Json* picture = nullptr;
            // A part is checked for one picture at most, with Sprite taking precedence over Image.
            // A Panel has no picture to parse here but still counts as something visible.
            if (auto* s = part.getComponent<platform::Sprite>()) picture = &s->picture.get();
            else if (auto* i = part.getComponent<platform::Image>()) picture = &i->picture.get();
            else if (part.getComponent<platform::Panel>()) ++sprites;
            if (!picture) return;
            ++sprites;
            std::string error;
            // The parsed picture is not needed: an empty error text is what marks it as valid.
            platform::PictureDesc::fromJson(*picture, error);
            EXPECT_EQ(error, "") << "picture of " << part.name();
        });
        // Counted over the whole tree, so a root without a picture passes as long as one of its
        // parts has one.
        EXPECT_GT(sprites, 0) << "nothing to see";
    }
}

TEST_F(Templates, TheLevelMapIsOneButtonTemplateInstancedForEveryLevel) {
    std::string error;
    ASSERT_TRUE(rt->loadSceneNow("MainMenu", error)) << error;
    SceneObject* map = rt->scene().allNamed("LevelMap").front();
    // The counts are asserted, not just expected, because the loops below index children by
    // position and could not continue with fewer.
    ASSERT_EQ(map->childCount(), 20u);
    for (size_t t = 0; t < 20; ++t) {
        SceneObject* group = map->child(t);
        ASSERT_EQ(group->childCount(), 15u) << group->name();
        for (size_t l = 0; l < 15; ++l) {
            SceneObject* b = group->child(l);
            SCOPED_TRACE(group->name() + "/" + b->name());
            // Names start again at 1 in each group while labels run through all 300 levels: t = 2
            // and l = 4 give the name "5" and the label "35".
            EXPECT_EQ(b->name(), std::to_string(l + 1));
            // The positions of the children are fixed: 0 is the label, 1 to 3 are the stars, 4 and
            // 5 the two marks.
            ASSERT_EQ(b->childCount(), 6u);
            EXPECT_EQ(b->child(0)->getComponent<platform::Text>()->text, std::to_string(t * 15 + l + 1));
            for (size_t s = 1; s <= 3; ++s) {
                EXPECT_EQ(b->child(s)->name(), "Star" + std::to_string(s));
                EXPECT_FALSE(b->child(s)->activeSelf());
                EXPECT_EQ(b->child(s)->childCount(), 0u) << "one object, one picture";
            }
            // The marks of progress, hidden until the map shows them.
            EXPECT_EQ(b->child(4)->name(), "Locked");
            EXPECT_EQ(b->child(5)->name(), "NextMark");
            EXPECT_FALSE(b->child(4)->activeSelf());
            EXPECT_FALSE(b->child(5)->activeSelf());
            // The level pick first, then the map's word on a press that started nothing.
            const auto& press = b->getComponent<platform::Button>()->onPress;
            // Asserted before indexing; the order of the two entries is part of what is tested.
            ASSERT_EQ(press.size(), 2u);
            EXPECT_EQ(press[0].operation, "startSelectedLevel");
            // Compares object addresses, so the target must be the very object in this scene and
            // not merely one of the same name.
            EXPECT_EQ(press[0].target.get(), rt->scene().allNamed("Menu").front());
            EXPECT_EQ(press[1].operation, "explain");
            EXPECT_EQ(press[1].target.get(), map);
        }
    }
}

TEST_F(Templates, TheContractsTemplatesAllExist) {
    using namespace content::resources;
    // These paths come from the constants the code uses, so a renamed template file fails here
    // even though the scan of the folder would still pass.
    for (auto path : {CandyAnimation, GiddyAnimation, IceAnimation, WoodAnimation, UnbrIceAnimation, TNTExplosion,
                      RedBtnStick, BlueBtnStick, GreenBtnStick, Stick}) {
        EXPECT_NE(make(std::string(path)), nullptr);
    }
}

TEST_F(Templates, CatalogueListsEnoughBirdsAndHatsWithTemplatesAndFairPrices) {
    const auto c = catalogue();
    std::set<std::string> names;
    // Used for shop and advert birds alike with one shared set of names, so a bird listed in both
    // fails as a duplicate. Each bird needs two files, its own template and its feathers.
    auto birdTemplates = [&](const std::string& name) {
        EXPECT_TRUE(names.insert(name).second) << "listed twice: " << name;
        EXPECT_TRUE(fs::exists(kAssets + "/resources/" + content::resources::bird(name) + ".json")) << name;
        EXPECT_TRUE(fs::exists(kAssets + "/resources/" + content::resources::feathers(name) + ".json")) << name;
    };
    // These are minimum sizes, so the catalogue can grow without a change to the test.
    ASSERT_GE(c.at("birds").size(), 6u);
    ASSERT_GE(c.at("hats").size(), 6u);
    ASSERT_GE(c.at("advertBirds").size(), 3u);
    std::set<std::string> shopBirds, hats;
    for (const auto& b : c.at("birds")) {
        const std::string name = b.at("name");
        const int price = b.at("price");
        birdTemplates(name);
        shopBirds.insert(name);
        // The default bird must cost nothing; every other price must lie within 100 to 600, both
        // ends included.
        if (name == content::names::DefaultBird) EXPECT_EQ(price, 0);
        else EXPECT_TRUE(price >= 100 && price <= 600) << name << " costs " << price;
    }
    for (const auto& b : c.at("advertBirds")) birdTemplates(b.at("name"));
    // Every entry has a display name of its own for the shop's cards.
    for (const char* list : {"birds", "hats", "advertBirds"})
        for (const auto& e : c.at(list)) EXPECT_TRUE(e.contains("title") && !e.at("title").get<std::string>().empty()) << e.dump();
    for (const auto& h : c.at("hats")) {
        const std::string name = h.at("name");
        const int price = h.at("price");
        // Hats have a set of their own, so a hat may share its name with a bird but not with
        // another hat.
        EXPECT_TRUE(hats.insert(name).second) << "listed twice: " << name;
        EXPECT_TRUE(fs::exists(kAssets + "/resources/" + content::resources::item(name) + ".json")) << name;
        if (name == content::names::DefaultItem) EXPECT_EQ(price, 0);
        else EXPECT_TRUE(price >= 50 && price <= 400) << name << " costs " << price;
    }
    // Checked against the shop list alone: a required bird that appears only among the advert
    // birds does not count.
    for (auto required : {content::names::DefaultBird, content::names::RedEyedFalcon, content::names::BigBeakedParrot})
        EXPECT_TRUE(shopBirds.count(std::string(required))) << required;
    for (auto required : {content::names::DefaultItem, content::names::RapHat})
        EXPECT_TRUE(hats.count(std::string(required))) << required;
}

TEST_F(Templates, EveryBirdCarriesWhatFlightAndContactsNeed) {
    const auto c = catalogue();
    // Advert birds have to meet the same demands as those in the shop.
    std::vector<std::string> birds;
    for (const auto& b : c.at("birds")) birds.push_back(b.at("name"));
    for (const auto& b : c.at("advertBirds")) birds.push_back(b.at("name"));
    for (const auto& name : birds) {
        SCOPED_TRACE(name);
        SceneObject* bird = make(content::resources::bird(name));
        if (!bird) continue;
        EXPECT_EQ(bird->tag(), content::tags::Bird);
        auto* movement = bird->getComponent<bird::BirdMovement>();
        auto* body = bird->getComponent<platform::RigidBody2D>();
        // A missing part ends the whole test here, since the lines below dereference it; a
        // template that fails to load only skips to the next bird.
        ASSERT_NE(movement, nullptr);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(movement->rb.get(), body) << "rb must be the bird's own rigid body";
        EXPECT_EQ(body->bodyType, "Dynamic");
        EXPECT_TRUE(body->restUntilImpulse) << "the bird must wait for its launch";
        auto* collider = bird->getComponent<platform::CircleCollider2D>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->isTrigger);
        // Accepts a radius from about 0.30 to 0.40 units.
        EXPECT_NEAR(collider->radius, 0.35f, 0.05f);
        EXPECT_NE(bird->getComponent<platform::Animator>(), nullptr);
        auto* sprite = bird->getComponent<platform::Sprite>();
        ASSERT_NE(sprite, nullptr);
        std::string error;
        const auto size = platform::PictureDesc::fromJson(sprite->picture, error).worldSize();
        // The body picture is held close to the collider's size: a radius of 0.35 is 0.7 units
        // across, the lower bound here.
        EXPECT_TRUE(size.x >= 0.7f && size.x <= 0.9f) << "body " << size.x << " units across";
        forEachInTree(*bird, [&](SceneObject& part) {
            if (auto* s = part.getComponent<platform::Sprite>()) {
                EXPECT_EQ(s->drawOrder, content::drawOrder::Bird) << part.name();
            }
            // The circle on the root must be the bird's only collider, so the root itself is left
            // out of this check.
            if (&part != bird) {
                EXPECT_EQ(part.getComponent<platform::Collider2D>(), nullptr) << part.name();
            }
        });
    }
}

TEST_F(Templates, HatsAreDrawnOverTheBirdAndStayOutOfPhysics) {
    const nlohmann::json cat = catalogue();  // kept alive through the loop
    for (const auto& h : cat.at("hats")) {
        const std::string name = h.at("name");
        SCOPED_TRACE(name);
        SceneObject* hat = make(content::resources::item(name));
        if (!hat) continue;
        // The root needs a sprite of its own; one on a part would not satisfy this.
        EXPECT_NE(hat->getComponent<platform::Sprite>(), nullptr);
        forEachInTree(*hat, [&](SceneObject& part) {
            if (auto* s = part.getComponent<platform::Sprite>()) {
                EXPECT_EQ(s->drawOrder, content::drawOrder::Hat) << part.name();
            }
            // Checked on every part, because a single collider deep in the tree would bring the
            // hat into contacts.
            EXPECT_EQ(part.getComponent<platform::Collider2D>(), nullptr) << part.name();
            EXPECT_EQ(part.getComponent<platform::RigidBody2D>(), nullptr) << part.name();
        });
    }
}

TEST_F(Templates, LooseSticksAreDraggablePlanks) {
    using namespace content::resources;
    // The three button sticks must meet the same requirements as the plain one, down to the size
    // of the box.
    for (auto path : {RedBtnStick, BlueBtnStick, GreenBtnStick, Stick}) {
        SCOPED_TRACE(std::string(path));
        SceneObject* stick = make(std::string(path));
        if (!stick) continue;
        EXPECT_EQ(stick->tag(), content::tags::Stick);
        EXPECT_NE(stick->getComponent<board::StickMovement>(), nullptr);
        EXPECT_NE(stick->getComponent<platform::Sprite>(), nullptr);
        auto* box = stick->getComponent<platform::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        // The collider is 2 units long and 0.3 thick, compared with only a few rounding steps of
        // tolerance.
        EXPECT_FLOAT_EQ(box->size.x, 2.0f);
        EXPECT_FLOAT_EQ(box->size.y, 0.3f);
    }
}

TEST_F(Templates, EffectsAndFeathersHaveNoPhysics) {
    std::vector<std::string> paths;
    using namespace content::resources;
    for (auto p : {CandyAnimation, GiddyAnimation, IceAnimation, WoodAnimation, UnbrIceAnimation, TNTExplosion})
        paths.emplace_back(p);
    // A match at position 0 means that the path starts with the feathers prefix. Feathers are
    // taken from the folder and not from the catalogue, so a file no bird lists is checked as
    // well.
    for (const auto& path : allTemplatePaths())
        if (path.rfind(std::string(Feathers), 0) == 0) paths.push_back(path);
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        SceneObject* effect = make(path);
        if (!effect) continue;
        // The whole tree is searched, so physics on a nested part fails the test just as it would
        // on the root.
        forEachInTree(*effect, [&](SceneObject& part) {
            EXPECT_EQ(part.getComponent<platform::Collider2D>(), nullptr) << part.name();
            EXPECT_EQ(part.getComponent<platform::RigidBody2D>(), nullptr) << part.name();
        });
    }
}

}  // namespace
