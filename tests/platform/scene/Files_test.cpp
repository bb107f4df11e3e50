// Scene and template files: fields by name, references by id, copies with remapped references,
// and malformed files refused with their place.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/Button.h"
#include "platform/ui/Ui.h"

#include "TestComponents.h"

using namespace testing_support;

namespace {

// Builds small JSON documents in a TestWorld and inspects the objects, references and errors that
// come out. Inline text goes through TestWorld::load, which parses it and hands it to a
// SceneFileLoader under the name inline.json, while named scenes and templates are looked up by
// the Runtime in its assets. Holder is the usual probe, because its registered fields cover
// numbers, texts, records and references, and its bump operation gives buttons something to call.
// The script tests at the end drive the same runtime through ScriptRunner and compare its printed
// dumps.
TEST(SceneFiles, FieldsOfEveryKindAndReferencesById) {
    TestWorld w;
    // The holder names "t" before the child with that id appears in the text, so references can
    // only be resolved once the objects they name exist.
    LoadResult r = w.load(R"({"objects":[
      {"id":"h","name":"holder","position":[1,2],"rotation":30,"scale":[2,3],
       "components":[{"type":"Holder","count":7,"speed":1.5,"flag":true,"label":"x","point":[1,2,3],
         "target":"t","list":["t","h"],"entries":[{"name":"ThemeSong","volume":0.5}],"other":"h"}],
       "children":[{"id":"t","name":"target","tag":"Candy"}]}]})");
    ASSERT_TRUE(r.ok) << r.error;
    Holder* h = w.scene().findComponent<Holder>();
    EXPECT_EQ(h->count, 7);
    EXPECT_FLOAT_EQ(h->speed, 1.5f);
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->point, Vec3(1, 2, 3));
    EXPECT_EQ(h->target.get()->name(), "target");
    ASSERT_EQ(h->list.size(), 2u);
    // An object may refer to itself: "h" in its own list leads back to the object that carries the
    // Holder.
    EXPECT_EQ(h->list[1].get(), &h->object());
    EXPECT_EQ(h->entries[0].name, "ThemeSong");
    // The file gives an object id here too, but the field is a Ref<Holder>, so the id has to end
    // up at the Holder component on that object.
    EXPECT_EQ(h->other.get(), h);
    EXPECT_NEAR(h->object().rotationZ(), 30, 1e-3);
    EXPECT_FLOAT_EQ(h->object().localScale().y, 3);
}

TEST(SceneFiles, CopyRemapsReferencesIntoTheCopy) {
    TestWorld w;
    // The references cover three cases: "link" lies inside the copied subtree, "rope" is the
    // copied root itself, and "outside" is not part of the copy.
    ASSERT_TRUE(w.load(R"({"objects":[
      {"id":"outside","name":"outside"},
      {"id":"rope","name":"rope","components":[{"type":"Holder","target":"link","list":["outside","rope"]}],
       "children":[{"id":"link","name":"link","active":false,"components":[{"type":"Holder","count":3}]}]}]})").ok);
    SceneObject* rope = w.scene().findByName("rope");
    SceneObject& copy = w.scene().copyObject(*rope, nullptr);
    Holder* c = copy.getComponent<Holder>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->target.get(), copy.child(0));                   // inside: points into the copy
    EXPECT_EQ(c->list[0].get(), w.scene().findByName("outside"));  // outside: kept
    EXPECT_EQ(c->list[1].get(), &copy);
    EXPECT_FALSE(copy.child(0)->activeSelf());  // activity copies too
    EXPECT_EQ(copy.child(0)->getComponent<Holder>()->count, 3);
}

TEST(SceneFiles, TemplatesInstantiateUnderAParentWithOverrides) {
    TestWorld w;
    SceneObject& level = w.scene().createObject("level");
    // The path carries no extension and is relative to the template resources. The new object
    // hangs under level, and its Holder must point at its own first child.
    SceneObject* bird = w.rt->instantiate("Birds/Default", &level);
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->parent(), &level);
    EXPECT_EQ(bird->tag(), "Bird");
    EXPECT_EQ(bird->getComponent<Holder>()->target.get(), bird->child(0));
    EXPECT_EQ(w.rt->instantiate("Birds/Nobody", &level), nullptr);  // missing: nothing made
    EXPECT_EQ(w.rt->instantiate("../scenes/build", &level), nullptr);  // never outside resources
    // The template already brings a Holder, so the entry of the same type changes that one. Count
    // becomes 9 and the component list still has one item; a second Holder would make it two.
    LoadResult r = w.load(R"({"objects":[{"template":"Birds/Default","name":"Tweety","position":[4,0],
        "components":[{"type":"Holder","count":9}]}]})");
    ASSERT_TRUE(r.ok) << r.error;
    SceneObject* t = w.scene().findByName("Tweety");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getComponent<Holder>()->count, 9);
    EXPECT_EQ(t->components().size(), 1u);
}

TEST(SceneFiles, OverridesSetPartsOfATemplateInstanceByPath) {
    TestWorld w;
    // Three directions of reference meet here: the override of Feet points out of the template to
    // Elsewhere, a later instance points into Feet by the id given in the override, and that later
    // instance keeps the target its template set.
    LoadResult r = w.load(R"({"objects":[{"id":"elsewhere","name":"Elsewhere"},
        {"template":"Birds/Default","name":"Tweety",
         "overrides":{"Feet":{"id":"tweetyFeet","position":[0,-1],"active":false,
                              "components":[{"type":"Holder","count":4,"target":"elsewhere"}],
                              "children":[{"name":"Claw"}]}}},
        {"template":"Birds/Default","name":"Other","components":[{"type":"Holder","other":"tweetyFeet"}]}]})");
    ASSERT_TRUE(r.ok) << r.error;
    SceneObject* tweety = w.scene().findByName("Tweety");
    ASSERT_NE(tweety, nullptr);
    SceneObject* feet = tweety->child(0);
    // Two numbers in the file are enough for a position; z is then 0.
    EXPECT_EQ(feet->localPosition(), Vec3(0, -1, 0));
    EXPECT_FALSE(feet->activeSelf());
    ASSERT_EQ(feet->components().size(), 1u);
    EXPECT_EQ(feet->getComponent<Holder>()->count, 4);
    EXPECT_EQ(feet->getComponent<Holder>()->target.get(), w.scene().findByName("Elsewhere"));
    EXPECT_EQ(feet->child(0)->name(), "Claw");
    Holder* other = w.scene().findByName("Other")->getComponent<Holder>();
    EXPECT_EQ(other->other.get(), feet->getComponent<Holder>()) << "an id given in overrides names the part";
    EXPECT_EQ(other->object().child(0)->childCount(), 0u) << "overrides of one instance stay on it";
    EXPECT_EQ(other->target.get(), other->object().child(0)) << "references inside a later instance are its own";
    EXPECT_TRUE(other->object().child(0)->activeSelf());
    EXPECT_EQ(w.scene().objectCount(), 6u) << "two instances of two objects, Elsewhere and the claw; nothing else";
}

// One refused document. The expected text is searched for anywhere in the error, so a case may
// quote just the part that matters to it.
struct BadFile {
    const char* text;
    const char* expected;  // a piece of the message
};

// Adds no state of its own; it exists so that each BadFile below becomes a separate test.
class MalformedFiles : public ::testing::TestWithParam<BadFile> {};

// The object count is compared because some cases fail late. With the id "x" used twice, the first
// object is valid on its own, and in the last case the first template instance is fine and the
// second is refused. Whatever was built before the error has to be gone again.
TEST_P(MalformedFiles, AreRefusedWithTheirPlaceAndLeaveNothingBehind) {
    TestWorld w;
    size_t before = w.scene().objectCount();
    LoadResult r = w.load(GetParam().text);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(GetParam().expected), std::string::npos) << r.error;
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // that the message begins with the file name.
    EXPECT_EQ(r.error.rfind("inline.json: ", 0), 0u) << r.error;
    EXPECT_EQ(w.scene().objectCount(), before);
}

// Places are written as paths with indexes from zero: /objects/0/children/0/position is the
// position of the first child of the first object. Override paths contain the part's name instead
// of an index, as in /objects/0/overrides/Wings.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFiles,
    ::testing::Values(
        BadFile{R"({"objects":[{"name":"a","components":[{"type":"Nope"}]}]})",
                "/objects/0/components/0/type: unknown component type \"Nope\""},
        BadFile{R"({"objects":[{"name":"a","components":[{"type":"Holder","cuont":1}]}]})",
                "/objects/0/components/0/cuont: component Holder has no field \"cuont\""},
        BadFile{R"({"objects":[{"name":"a","components":[{"type":"Holder","count":"one"}]}]})",
                "/objects/0/components/0/count: expected an integer"},
        BadFile{R"({"objects":[{"name":"a","components":[{"type":"Holder","target":"ghost"}]}]})",
                "no object has the id \"ghost\""},
        BadFile{R"({"objects":[{"name":"a","children":[{"name":"b","position":[1]}]}]})",
                "/objects/0/children/0/position: expected a list of 3 numbers"},
        BadFile{R"({"objects":[{"name":"a","id":"x"},{"name":"b","id":"x"}]})", "the id \"x\" is used twice"},
        BadFile{R"({"objects":[{"nmae":"a"}]})", "/objects/0/nmae: unknown key"},
        BadFile{R"({"objects":[{"name":"a","components":[{"type":"Holder","entries":[{"name":3}]}]}]})",
                "entries: item 0: name: expected a text"},
        BadFile{R"({"objects":[{"id":"b","name":"b","components":[{"type":"Button","onPress":[{"target":"b","operation":"bump"}]}]}]})",
                "no component on \"b\" has an operation \"bump\""},
        BadFile{R"({"objects":[{"template":"Birds/Nobody"}]})", "no template at resource path \"Birds/Nobody\""},
        BadFile{R"({"things":[]})", "expected \"objects\""},
        BadFile{R"({"objects":[{"template":"Birds/Default","overrides":{"Wings":{"active":false}}}]})",
                "/objects/0/overrides/Wings: the template \"Birds/Default\" has no part \"Wings\""},
        BadFile{R"({"objects":[{"template":"Birds/Default","overrides":{"Feet":{"components":[{"type":"Holder","count":"two"}]}}}]})",
                "/objects/0/overrides/Feet/components/0/count: expected an integer"},
        BadFile{R"({"objects":[{"name":"a","overrides":{}}]})", "only a template instance has overrides"},
        BadFile{R"({"objects":[{"template":"Birds/Default"},{"template":"Birds/Default","overrides":{"Wings":{}}}]})",
                "/objects/1/overrides/Wings: the template \"Birds/Default\" has no part"}));

TEST(SceneFiles, ARefusedUnnamedObjectLeavesNoTraceInTheNameIndex) {
    // Found by the scene fuzzer: an object refused before it got its name was never swept from
    // the index of names, and the next object made there read the freed one.
    TestWorld w;
    // The second round loads on top of whatever the first left behind, so a stale entry under the
    // empty name has a chance to be read.
    for (int i = 0; i < 2; ++i) {
        LoadResult r = w.load(R"({"object": {"keep": "Self", "children": [{"t~empla,n": [0, 1]}]}})");
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(w.scene().allNamed("").empty());
    }
    w.scene().createObject("");
    // Exactly one entry means that the index holds the new object and nothing from the refused
    // loads.
    EXPECT_EQ(w.scene().allNamed("").size(), 1u);
}

TEST(SceneFiles, BadJsonNamesTheFileAndLine) {
    std::string path = ::testing::TempDir() + "/broken.json";
    {
        // The inner block closes the stream, which writes the text out before readJsonFile opens
        // the same path.
        std::ofstream f(path);
        f << "{\n  \"objects\": [\n    {\"name\": \"a\",}\n  ]\n}\n";
    }
    Json doc;
    std::string err;
    EXPECT_FALSE(readJsonFile(path, doc, err));
    EXPECT_NE(err.find(path + ": line 3"), std::string::npos) << err;
    // A file that is absent gets a different message from one that fails to parse.
    EXPECT_FALSE(readJsonFile(path + ".missing", doc, err));
    EXPECT_NE(err.find("cannot be read"), std::string::npos);
}

TEST(SceneFiles, ScenesLoadByNameAndByBuildIndexAfterTheFrame) {
    TestWorld w;
    std::string err;
    // loadSceneNow switches within the call, whereas loadScene further down only asks for a switch
    // that happens when the frame ends.
    ASSERT_TRUE(w.rt->loadSceneNow("First", err)) << err;
    EXPECT_EQ(w.rt->activeSceneName(), "First");
    EXPECT_EQ(w.rt->activeBuildIndex(), 0);
    EXPECT_EQ(w.rt->buildOrder().nameOf(1), "Second");
    // The pointer is held across the load on purpose: the comparison after the frame proves that
    // the same object survived, not that an equal one was made again.
    SceneObject* kept = w.scene().findByName("Kept");
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->keptAcrossLoads());
    w.rt->loadScene(1);
    EXPECT_NE(w.scene().findByName("OnlyInFirst"), nullptr);  // not before the frame ends
    w.frame();
    EXPECT_EQ(w.rt->activeSceneName(), "Second");
    EXPECT_EQ(w.scene().findByName("OnlyInFirst"), nullptr);
    EXPECT_EQ(w.scene().findByName("Kept"), kept);
    EXPECT_NE(w.scene().findByName("OnlyInSecond"), nullptr);
    // A scene that cannot be loaded is reported through the return value, with err left for the
    // reason.
    EXPECT_FALSE(w.rt->loadSceneNow("Third", err));
}

TEST(Buttons, PressRunsBoundOperationsOnlyWhenActiveAndInteractable) {
    TestWorld w;
    // The same operation is bound twice, so one press must raise the counter by two; running just
    // the first binding would leave it at 1.
    ASSERT_TRUE(w.load(R"({"objects":[{"id":"m","name":"manager","components":[{"type":"Holder"}]},
        {"name":"btn","components":[{"type":"Button","onPress":[{"target":"m","operation":"bump"},{"target":"m","operation":"bump"}]}]}]})").ok);
    Holder* h = w.scene().findComponent<Holder>();
    SceneObject* btn = w.scene().findByName("btn");
    EXPECT_TRUE(ui().press(*btn));
    EXPECT_EQ(h->pressed, 2);
    EXPECT_EQ(ui().pressedControl(), btn);
    btn->getComponent<Button>()->interactable = false;
    EXPECT_FALSE(ui().press(*btn));
    // Interactable is restored before the button is switched off, so the next refusal can come
    // from inactivity alone.
    btn->getComponent<Button>()->interactable = true;
    btn->setActive(false);
    EXPECT_FALSE(ui().press(*btn));
    // Still 2 from the first press: the two refused ones ran no binding.
    EXPECT_EQ(h->pressed, 2);
}

}  // namespace

#include <sstream>

#include "platform/host/ScriptRunner.h"

namespace {

// Every call makes its own world and runner, so nothing carries over from one run to the next. A
// script error is recorded as a test failure, and the output gathered so far is still returned.
std::string runScriptInProcess(const std::string& script) {
    TestWorld w;
    std::ostringstream out;
    ScriptRunner runner(*w.rt, out);
    std::istringstream in(script);
    std::string err;
    EXPECT_TRUE(runner.run(in, "test", err)) << err;
    return out.str();
}

TEST(ScriptRunner, DumpsAreIdenticalOverTwoRunsAndPressRunsBindings) {
    const char* script =
        "scene First\nframes 2\npress Btn\nseconds 0.5\ndump Manager\ndump Group/7\ndump Other/7\ndump OnlyInFirst\n";
    // The whole output is compared, so a dump that depended on memory addresses or on an unstable
    // order would show up as a difference.
    std::string a = runScriptInProcess(script);
    EXPECT_EQ(a, runScriptInProcess(script));
    // The dumps are searched as compact JSON, with no space after the colon; another output format
    // would break these searches even if the values were right.
    EXPECT_NE(a.find("\"pressed\":1"), std::string::npos) << a;
    EXPECT_NE(a.find("\"count\":7"), std::string::npos);
    EXPECT_NE(a.find("\"count\":8"), std::string::npos);
    EXPECT_NE(a.find("\"children\":[\"Child\"]"), std::string::npos);
}

}  // namespace
