/*
 * Checks how a scene is searched, wired together and loaded from files. The first tests compare
 * lookups with the expected scene order while objects are hidden, destroyed, moved and reloaded.
 * The middle ones follow references, button bindings and messages between objects, including those
 * inside prefab instances. The rest feed the loader bad input and expect an error that says where
 * the fault is, and for the table of bad files also that the scene already running stays in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine_fixture.hpp"
#include <nlohmann/json.hpp>

#include "platform/engine/scene_loader.hpp"
#include "platform/engine/scene_lookup.hpp"

namespace hb::test {
namespace {

class Scenes : public EngineTest {};

// Searches by tag, type and name skip objects that are hidden, also when it is a parent that is
// hidden. Hiding /Yard therefore takes "first" and "second" out of the running and leaves only
// "last".
TEST_F(Scenes, LookupsSeeShownObjectsInSceneOrder) {
    load("lookups");
    Scene& s = *engine.scene();
    EXPECT_EQ(s.findWithTag("Cone")->name(), "First");
    std::vector<std::string> names;
    for (auto* g : s.findAllWithTag("Cone")) names.push_back(g->name());
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Second", "Last"}));
    EXPECT_EQ(s.findObjectOfType<Probe>()->label, "first");
    EXPECT_EQ(s.findByName("Hidden"), nullptr);
    path("/Yard")->setActive(false);
    EXPECT_EQ(s.findObjectOfType<Probe>()->label, "last");
    EXPECT_EQ(s.findObjectsOfType<Probe>().size(), 1u);
    EXPECT_NE(s.findByPath("/Yard/Second"), nullptr) << "explicit paths reach hidden objects";
}

// The remembered lookup must give the scan's answer after every kind of change, including
// a destroyed one replaced by a new one and a reloaded scene that may reuse the old memory.
TEST_F(Scenes, ARememberedLookupAnswersAsTheScanThroughEveryChange) {
    load("lookups");
    // This one lookup is kept for the whole test, reloads included, so an answer remembered too
    // long shows up as a difference from the scan.
    SceneLookup<Probe> lookup;
    auto answer = [&]() -> std::string {
        // The scene is fetched on each call because load replaces it; a reference taken once
        // outside the lambda would dangle.
        Scene& s = *engine.scene();
        Probe* scanned = s.findObjectOfType<Probe>();
        EXPECT_EQ(lookup.find(s), scanned);
        return scanned ? scanned->label : "none";
    };
    auto addProbe = [&](GameObject* g, const char* label) {
        g->addComponent<Probe>()->label = label;
    };
    EXPECT_EQ(answer(), "first");
    path("/Yard")->setActive(false);
    EXPECT_EQ(answer(), "last");
    path("/Yard")->setActive(true);
    EXPECT_EQ(answer(), "first");

    path("/Yard/First")->destroy();
    EXPECT_EQ(answer(), "second") << "gone at once, before its memory is freed";
    frames(1);
    EXPECT_EQ(answer(), "second");

    // Destroyed and replaced on the same object.
    GameObject* second = path("/Yard/Second");
    // The old probe still occupies memory until the frame ends, yet the new one on the same object
    // must already be the answer.
    second->getComponent<Probe>()->destroy();
    addProbe(second, "replacement");
    EXPECT_EQ(answer(), "replacement");
    frames(1);
    EXPECT_EQ(answer(), "replacement");

    // A second one on a hidden object in front, shown later: its object's first one wins
    // until that one goes.
    addProbe(path("/Hidden"), "late");
    EXPECT_EQ(answer(), "replacement");
    path("/Hidden")->setActive(true);
    EXPECT_EQ(answer(), "hidden");
    // getComponent gives the object's first probe, the one labelled "hidden", which leaves "late"
    // as the only one there.
    path("/Hidden")->getComponent<Probe>()->destroy();
    EXPECT_EQ(answer(), "late");
    path("/Hidden")->setActive(false);

    // Moved: Last under the hidden object, then a new object at the front.
    path("/Yard")->setActive(false);
    path("/Last")->transform().setParent(&path("/Hidden")->transform(), true);
    // All three places are now out of sight: /Yard and /Hidden are hidden, and Last is hidden
    // through its new parent.
    EXPECT_EQ(answer(), "none");
    GameObject* fresh = engine.scene()->createObject("Fresh");
    addProbe(fresh, "fresh");
    EXPECT_EQ(answer(), "fresh");

    // A new scene, perhaps where the old one lived.
    for (int i = 0; i < 3; ++i) {
        load("lookups");
        EXPECT_EQ(answer(), "first") << "reload " << i;
    }
}

TEST_F(Scenes, ReferencesBindingsAndMessages) {
    load("refs");
    auto* a = at<Probe>("/A");
    auto* b = at<Probe>("/B");
    EXPECT_EQ(a->other.get(), path("/B"));
    EXPECT_EQ(a->peer.get(), b);
    EXPECT_EQ(b->peer.get(), a) << "an object id picks that object's component of the field's type";
    EXPECT_FLOAT_EQ(a->amount, 2.5f);

    for (const Binding& bnd : at<Counter>("/Button")->onFire) bnd.invoke();
    // One press adds 5 to A and 1 to B. The second press, after B is destroyed, brings A to 10.
    EXPECT_EQ(a->count, 5);
    EXPECT_EQ(b->count, 1);

    // Loading has already logged lifecycle lines, so the list is emptied before it is compared as
    // a whole.
    calls().clear();
    path("/A")->sendMessage("Ping", Ref<GameObject>(path("/B")));
    // A message without a handler is ignored and leaves no line in the log.
    path("/A")->sendMessage("NobodyListens");
    EXPECT_EQ(calls(), (std::vector<std::string>{"a:ping:B"}));

    path("/B")->destroy();
    for (const Binding& bnd : at<Counter>("/Button")->onFire) bnd.invoke(); // must not crash
    EXPECT_EQ(a->count, 10);
    // The reference reads as empty right after destroy, without a frame in between.
    EXPECT_FALSE(a->other);
}

TEST_F(Scenes, PrefabInstancesKeepTheirIdsApart) {
    load("prefabs");
    auto* p1 = at<Probe>("/Cone1");
    auto* p2 = at<Probe>("/Cone2");
    EXPECT_EQ(p1->label, "first") << "override";
    EXPECT_EQ(p2->label, "cone");
    // Both cones come from the same prefab and so carry the same ids in its file. Each instance's
    // references must still lead to its own parts, while Watcher, outside both, can pick out the
    // second cone.
    EXPECT_EQ(p1->peer.get(), p1);
    EXPECT_EQ(p2->peer.get(), p2);
    EXPECT_EQ(p1->other.get(), path("/Cone1/Tip"));
    EXPECT_EQ(p2->other.get(), path("/Cone2/Tip"));
    EXPECT_EQ(at<Probe>("/Watcher")->other.get(), path("/Cone2"));
    EXPECT_FLOAT_EQ(path("/Cone2")->transform().position().x, 2.0f);
    EXPECT_EQ(path("/Cone1")->tag(), "Cone");

    std::string error;
    SceneLoader loader(engine.assetDir);
    GameObject* extra = loader.instantiate(*engine.scene(), "cone", nullptr, error);
    ASSERT_NE(extra, nullptr) << error;
    EXPECT_EQ(extra->getComponent<Probe>()->peer.get(), extra->getComponent<Probe>());
    // The new instance is already enabled when instantiate returns, and its start has not been
    // logged yet.
    EXPECT_EQ(calls().back(), "cone:onEnable");

    // Each spawner uses a loader of its own; their instances must not share ids.
    SceneLoader another(engine.assetDir);
    GameObject* second = another.instantiate(*engine.scene(), "cone", nullptr, error);
    ASSERT_NE(second, nullptr) << error;
    EXPECT_EQ(second->getComponent<Probe>()->peer.get(), second->getComponent<Probe>());
    // The first instance is checked again because ids shared with the second loader could have
    // redirected its reference.
    EXPECT_EQ(extra->getComponent<Probe>()->peer.get(), extra->getComponent<Probe>());
}

// One row of the table of bad files. An empty text means that the file must not exist, and an
// empty expected message means that only the start of the error is checked.
struct BadScene {
    const char* name;
    std::string text;
    std::string expected; // the message after "file: "
};

class BadScenes : public EngineTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(BadScenes, FailWithWhereAndWhyAndKeepTheOldScene) {
    load("refs");
    const BadScene& c = GetParam();
    // The row's name goes into the file name, and below also into the test name, so it has to be
    // unique and made of letters, digits and underscores.
    const auto file = std::filesystem::temp_directory_path() / (std::string("hb_bad_") + c.name + ".json");
    if (!c.text.empty()) {
        std::ofstream(file, std::ios::binary) << c.text;
    } else {
        // A file left by an earlier run would turn the missing-file case into a different fault.
        std::filesystem::remove(file);
    }
    std::string error;
    EXPECT_FALSE(engine.loadSceneFile(file, "bad", &error));
    if (c.expected.empty()) // the tail is the JSON library's or the system's own words
        EXPECT_EQ(error.rfind(file.string() + ": /: ", 0), 0u) << error;
    else
        EXPECT_EQ(error, file.string() + ": " + c.expected);
    // A failed load must leave the old scene not just active but usable: its object is still found
    // and a frame still runs.
    EXPECT_EQ(engine.activeSceneName(), "refs");
    EXPECT_NE(path("/A"), nullptr);
    frames(1);
    std::filesystem::remove(file);
}

// Builds n nested empty arrays: deep(3) is "[[[]]]". The text is well-formed, so only its depth
// can be refused.
std::string deep(int n) { return std::string(n, '[') + std::string(n, ']'); }

// Most rows hold a single fault, and the path in the message counts array items from 0: the second
// object with the id "x" is reported at /objects/1/id. The "huge" row is valid JSON padded with 9
// MiB of spaces, so what fails there is its size and not its content.
INSTANTIATE_TEST_SUITE_P(
    Loader, BadScenes,
    ::testing::Values(
        BadScene{"unknown_component", R"({"objects":[{"components":[{"type":"Wheelbarrow"}]}]})",
                 "/objects/0/components/0/type: unknown component 'Wheelbarrow'"},
        BadScene{"unknown_field", R"({"objects":[{"components":[{"type":"Probe","lable":"x"}]}]})",
                 "/objects/0/components/0/lable: Probe has no field 'lable'"},
        BadScene{"wrong_type", R"({"objects":[{"children":[{"components":[{"type":"Probe","count":"three"}]}]}]})",
                 "/objects/0/children/0/components/0/count: expected an integer, got a string"},
        BadScene{"unknown_id", R"({"objects":[{"components":[{"type":"Probe","other":"ghost"}]}]})",
                 "/objects/0/components/0/other: no object or component has the id 'ghost'"},
        BadScene{"unknown_handler",
                 R"({"objects":[{"id":"t","components":[{"type":"Counter","onFire":[{"target":"t","component":"Probe","handler":"bump"}]}]}]})",
                 "/objects/0/components/0/onFire: item 0: 't' has no component Probe"},
        BadScene{"missing_handler",
                 R"({"objects":[{"id":"t","components":[{"type":"Probe"},{"type":"Counter","onFire":[{"target":"t","component":"Probe","handler":"explode"}]}]}]})",
                 "/objects/0/components/1/onFire: item 0: Probe has no handler 'explode'"},
        BadScene{"duplicate_id", R"({"objects":[{"id":"x"},{"id":"x"}]})", "/objects/1/id: the id 'x' is used twice"},
        BadScene{"bad_key", R"({"objects":[{"nmae":"x"}]})", "/objects/0/nmae: unknown key 'nmae'"},
        BadScene{"bad_layer", R"({"objects":[{"layer":40}]})", "/objects/0/layer: expected an integer from 0 to 31"},
        BadScene{"not_json", R"({"objects":[)", ""},
        BadScene{"deep", "{\"objects\":" + deep(5000) + "}", "/: nested more than 64 levels deep"},
        BadScene{"huge", "{\"objects\":[" + std::string(9u << 20, ' ') + "]}", ""},
        BadScene{"missing", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scenes, FaultsWithoutAFixedMessageStillSayWhere) {
    // Parse errors, size and unreadable files carry the library's or the OS's words;
    // the table above leaves their tail empty, so check the start here.
    std::string error;
    // The path is absolute and does not exist, so the fault arises before there is any text to
    // parse. The error then names the document root, "/", as the place.
    EXPECT_FALSE(engine.loadSceneFile("/nonexistent/x.json", "x", &error));
    EXPECT_EQ(error.rfind("/nonexistent/x.json: /: cannot read the file", 0), 0u) << error;
}

TEST_F(Scenes, SceneNamesNeverBecomePaths) {
    // Separators, dots, a trailing space and an empty name are each refused with the same message,
    // which shows that the name itself was rejected rather than a file not found.
    for (const char* bad : {"../etc/passwd", "a/b", "", "x.json", "giris ", "a\\b"}) {
        std::string error;
        EXPECT_FALSE(engine.loadSceneNow(bad, &error)) << bad;
        EXPECT_NE(error.find("bad scene name"), std::string::npos) << error;
    }
}

TEST_F(Scenes, PrefabThatContainsItselfIsRefused) {
    SceneLoader loader(engine.assetDir);
    std::string error;
    // Expanding the prefab ends at a nesting limit, which gives an error and a null scene instead
    // of endless recursion.
    auto s = loader.loadJson(nlohmann::json::parse(R"({"objects":[{"prefab":"loop"}]})"), "inline", "x", error);
    EXPECT_EQ(s, nullptr);
    EXPECT_NE(error.find("prefabs nest too deep"), std::string::npos) << error;
}

} // namespace
} // namespace hb::test
