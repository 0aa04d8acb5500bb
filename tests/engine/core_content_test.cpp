// Loading objects from content files, and the errors that name the place.
#include <gtest/gtest.h>

#include <fstream>

#include "core_fixtures.h"
#include "engine/core/component_registry.h"
#include "engine/core/content.h"

using rwtest::Recorder;
using nlohmann::json;

namespace {
// Builds object trees from JSON text or from files written to the temp folder, then looks at the
// live objects or at the exact error text. Build parses the text and hands it to
// Content::BuildObjects, and the objects land in the fixture's engine, where Find reaches them by
// path. Tests that build several times in one engine depend on a failed build leaving no roots, or
// call ClearScene in between. The tests at the end need no engine, since they only read files or
// check names.
struct ContentFixture : ::testing::Test {
    rw::Engine e;
    // Runs before each test body, so the type name "Recorder" is known by the time a Build meets
    // it; an unregistered name is an error.
    void SetUp() override { rw::ComponentRegistry::Register<Recorder>(); }
    std::vector<rw::GameObject*> Build(const std::string& text) {
        // The name "demo.json" is no file on disk: it is the label that error messages start with.
        return rw::Content::BuildObjects(json::parse(text), "demo.json", false);
    }
};
}  // namespace

TEST_F(ContentFixture, BuildsTreeWithPlacementFieldsAndReferences) {
    // The references point at objects that come later in the text: "Root/Arm" is a child listed
    // after the component, and "Other" is the next root. They can only be resolved once the whole
    // tree exists.
    auto roots = Build(R"([
      {"name": "Root", "tag": "Player", "layer": "KVR-Hero", "position": [1, 2, 3],
       "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "components": [{"type": "Recorder", "counter": 7, "lastText": "hi",
                       "buddy": "Root/Arm", "peer": "Other", "friends": ["Other", null]}],
       "children": [{"name": "Arm", "active": false, "position": [0, 1, 0]}]},
      {"name": "Other", "components": [{"type": "Recorder"}]}
    ])");
    ASSERT_EQ(roots.size(), 2u);
    rw::GameObject* root = roots[0];
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->layer(), rw::Layers::NameToLayer("KVR-Hero"));
    EXPECT_EQ(root->transform()->position(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(root->transform()->eulerAngles().y, 90.0f, 1e-3);
    // Find returns the arm although it is inactive.
    rw::GameObject* armObj = e.Find("Root/Arm");
    ASSERT_NE(armObj, nullptr);
    EXPECT_FALSE(armObj->activeSelf());
    // The child's local offset is scaled and turned by its parent.
    const glm::vec3 armPos = armObj->transform()->position();
    EXPECT_NEAR(armPos.x, 1, 1e-5);
    // The arm's offset of 1 along y is doubled by the root's scale and not moved by a turn about
    // y, so it ends at 2 + 2 = 4.
    EXPECT_NEAR(armPos.y, 4, 1e-5);
    auto* r = root->GetComponent<Recorder>();
    EXPECT_EQ(r->counter, 7);
    EXPECT_EQ(r->lastText, "hi");
    EXPECT_EQ(r->buddy.get(), armObj);
    // The path names an object, but the field holds a component, so the loader picks the component
    // of the field's type on that object.
    EXPECT_EQ(r->peer.get(), roots[1]->GetComponent<Recorder>());
    ASSERT_EQ(r->friends.size(), 2u);
    EXPECT_EQ(r->friends[0].get(), roots[1]);
    // A null in a list keeps its place as an empty reference, which is why the list still has two
    // entries.
    EXPECT_FALSE(r->friends[1]);
}

TEST_F(ContentFixture, ErrorsNameTheFileTheObjectAndTheField) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Messages are compared whole, so any change of wording in the loader has to be made here too.
    // The number cases probe different ways of reading JSON: 3000000000 is just too big for an
    // int, 18446744073709551615 fits only an unsigned 64-bit number and would pass as -1 if cast
    // to a signed one, and -3e9 is whole but stored as a floating-point value.
    const Case cases[] = {
        {R"([{"name": "A", "components": [{"type": "Nope"}]}])",
         "demo.json: A: unknown component \"Nope\""},
        {R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "countr": 1}]}]}])",
         "demo.json: A/B: Recorder: unknown field \"countr\""},
        {R"([{"name": "A", "components": [{"type": "Recorder", "counter": "x"}]}])",
         "demo.json: A: Recorder: field \"counter\": expected a whole number, got \"x\""},
        {R"([{"name": "A", "components": [{"type": "Recorder", "counter": 1.5}]}])",
         "demo.json: A: Recorder: field \"counter\": expected a whole number, got 1.5"},
        {R"([{"name": "A", "components": [{"type": "Recorder", "buddy": "A/Missing"}]}])",
         "demo.json: A: Recorder: field \"buddy\": no object at \"A/Missing\""},
        {R"([{"name": "A", "components": [{"type": "Recorder", "peer": "B"}]}, {"name": "B"}])",
         "demo.json: A: Recorder: field \"peer\": object \"B\" has no component of the field's type"},
        {R"([{"name": "A", "components": [{"type": "Recorder", "friends": ["A", 3]}]}])",
         "demo.json: A: Recorder: field \"friends[1]\": expected an object path or null, got 3"},
        {R"([{"name": "A", "layer": "Sky"}])", "demo.json: A: \"layer\": unknown layer \"Sky\""},
        {R"([{"name": "A", "position": [1, 2]}])", "demo.json: A: \"position\": expected 3 numbers, got [1,2]"},
        {R"([{"name": "A", "colour": 1}])", "demo.json: A: unknown key \"colour\""},
        {R"([{"name": "A", "children": [{"tag": "x"}]}])", "demo.json: A: object without a \"name\" text"},
        {R"([{"name": "A", "components": [{"type": "Recorder", "counter": 3000000000}]}])",
         "demo.json: A: Recorder: field \"counter\": 3000000000 is outside -2147483648 to 2147483647"},
        {R"([{"name": "A", "components": [{"type": "Recorder", "counter": 18446744073709551615}]}])",
         "demo.json: A: Recorder: field \"counter\": 18446744073709551615 is outside -2147483648 to 2147483647"},
        {R"([{"name": "A", "components": [{"type": "Recorder", "counter": -3e9}]}])",
         "demo.json: A: Recorder: field \"counter\": -3000000000.0 is outside -2147483648 to 2147483647"},
        {R"([{"name": "A", "components": [{"type": "Recorder", "lastText": 4}]}])",
         "demo.json: A: Recorder: field \"lastText\": expected a text, got 4"},
        {R"([{"name": "A", "components": [{"type": 4}]}])", "demo.json: A: component without a \"type\" text"},
        {R"([{"name": "A", "scale": [1, 1e39, 1]}])",
         "demo.json: A: \"scale\": 1e+39 is outside -3.40282347e+38 to 3.40282347e+38"},
        {R"([{"name": "A", "rotation": [0, "x", 0]}])", "demo.json: A: \"rotation\": expected a number, got \"x\""},
    };
    for (const Case& c : cases) {
        try {
            Build(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const rw::ContentError& err) {
            EXPECT_EQ(std::string(err.what()), c.message);
        }
        // Some faults, such as the peer without a component, show up only after objects were made,
        // so a failed build has to remove them again. The next case also starts from this empty
        // engine.
        EXPECT_TRUE(e.roots().empty()) << "a broken file leaves nothing behind: " << c.text;
    }
}

TEST_F(ContentFixture, PrefabFilesLoadAsTemplatesOnce) {
    const std::string dir = ::testing::TempDir();
    {
        // The inner block closes both streams, which writes their text to disk before LoadPrefab
        // reads it.
        std::ofstream f(dir + "/box.json");
        f << R"({"root": {"name": "Box", "components": [{"type": "Recorder", "counter": 3}]}})";
        std::ofstream bad(dir + "/bad.json");
        bad << "{ not json";
    }
    rw::GameObject* t = rw::Content::LoadPrefab(dir + "/box.json");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isTemplate());
    // A second load by the same path returns the template already made, as the same pointer.
    EXPECT_EQ(rw::Content::LoadPrefab(dir + "/box.json"), t);
    // Templates stay out of the scene, so Find does not see them; only the copy made by
    // Instantiate is a normal object.
    EXPECT_EQ(e.Find("Box"), nullptr);
    rw::GameObject* copy = e.Instantiate(*t);
    EXPECT_EQ(copy->GetComponent<Recorder>()->counter, 3);

    EXPECT_THROW(rw::Content::LoadPrefab(dir + "/bad.json"), rw::ContentError);
    try {
        rw::Content::LoadPrefab(dir + "/missing.json");
        ADD_FAILURE();
    } catch (const rw::ContentError& err) {
        EXPECT_EQ(std::string(err.what()), dir + "/missing.json: cannot read the file");
    }
}

// Placed prefab files are parsed once, but a file written again (even to the
// same length, within the clock's tick) is what the next build places.
TEST_F(ContentFixture, APlacedPrefabFileWrittenAgainIsPlacedAsItNowIs) {
    const std::string path = ::testing::TempDir() + "/lamp.json";
    const auto write = [&](int counter) {
        // Opening the stream empties the old file, and leaving the lambda closes it, so the
        // following build reads the complete new text.
        std::ofstream f(path);
        f << R"({"root": {"name": "Lamp", "components": [{"type": "Recorder", "counter": )" << counter << "}]}}";
    };
    const std::string scene = R"([{"name": "Street", "children": [{"prefab": ")" + path + R"(", "name": "L"}]}])";
    // The counters have one digit each, so the file's length never changes and cannot give a
    // rewrite away. The repeated 3 covers a file written again with the same content.
    for (int counter : {3, 3, 4, 5}) {
        write(counter);
        // Without this the lamp of the round before would still be in the scene, and Find could
        // return it with its old counter.
        e.ClearScene();
        Build(scene);
        rw::GameObject* lamp = e.Find("Street/L");
        ASSERT_NE(lamp, nullptr);
        EXPECT_EQ(lamp->GetComponent<Recorder>()->counter, counter);
    }
    {
        std::ofstream f(path);
        f << "{ broken";
    }
    e.ClearScene();
    EXPECT_THROW(Build(scene), rw::ContentError) << "a broken file is reported, not an old parse reused";
}

TEST_F(ContentFixture, PlacedPrefabsBuildInPlaceWithOverridesAndTheirOwnReferences) {
    const std::string dir = ::testing::TempDir();
    {
        std::ofstream f(dir + "/car.json");
        f << R"({"root": {"name": "Car", "layer": "KVR-Barrier", "position": [9, 9, 9],
                 "components": [{"type": "Recorder", "counter": 3, "lastText": "car", "buddy": "Car/Door"}],
                 "children": [{"name": "Door", "position": [1, 0, 0]}]}})";
        // This prefab places itself as its own child, so expanding it would never end without a
        // limit on the depth.
        std::ofstream loop(dir + "/loop.json");
        loop << R"({"root": {"name": "Loop", "children": [{"name": "Again", "prefab": ")" << dir
             << R"(/loop.json"}]}})";
    }
    auto roots = Build(R"([
      {"name": "Track", "children": [
        {"prefab": ")" + dir + R"(/car.json", "name": "CarA", "position": [0, 0, 5],
         "components": [{"type": "Recorder", "counter": 8}],
         "children": [{"name": "Lamp"}]},
        {"prefab": ")" + dir + R"(/car.json", "name": "CarB", "active": false}]},
      {"name": "Watcher", "components": [{"type": "Recorder", "buddy": "Track/CarB/Door"}]}
    ])");
    rw::GameObject* a = e.Find("Track/CarA");
    rw::GameObject* b = e.Find("Track/CarB");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->layer(), rw::Layers::NameToLayer("KVR-Barrier"));
    EXPECT_EQ(a->transform()->position(), glm::vec3(0, 0, 5));
    // CarB gives no position and keeps the file's, while CarA's own position replaces it.
    EXPECT_EQ(b->transform()->position(), glm::vec3(9, 9, 9));
    EXPECT_FALSE(b->activeSelf());
    // Field overrides keep the prefab's other fields; the prefab's own
    // reference points inside each copy; added children are there.
    auto* ra = a->GetComponent<Recorder>();
    EXPECT_EQ(ra->counter, 8);
    EXPECT_EQ(ra->lastText, "car");
    // The file says "Car/Door", using the prefab's own root name. It is resolved inside each copy,
    // so it still works after the root was renamed to CarA or CarB.
    EXPECT_EQ(ra->buddy.get(), e.Find("Track/CarA/Door"));
    EXPECT_EQ(b->GetComponent<Recorder>()->buddy.get(), e.Find("Track/CarB/Door"));
    EXPECT_NE(e.Find("Track/CarA/Lamp"), nullptr);
    std::vector<Recorder*> recorders;
    a->GetComponents(recorders);
    // The placement's Recorder entry changes the existing component; a second one here would mean
    // that it was added instead.
    EXPECT_EQ(recorders.size(), 1u);
    // The outer file reaches into a placed prefab by its placed name.
    EXPECT_EQ(roots[1]->GetComponent<Recorder>()->buddy.get(), e.Find("Track/CarB/Door"));

    struct Case {
        std::string text, message;
    };
    const Case cases[] = {
        {R"([{"name": "T", "children": [{"name": "X", "prefab": ")" + dir + R"(/none.json"}]}])",
         "demo.json: T/X: " + dir + "/none.json: cannot read the file"},
        {R"([{"name": "T", "children": [{"name": "X", "prefab": 3}]}])",
         "demo.json: T/X: \"prefab\": expected a file name"},
        // A placement named or typed with something other than a text.
        {R"([{"name": "T", "children": [{"name": 7, "prefab": ")" + dir + R"(/car.json"}]}])",
         "demo.json: T: object without a \"name\" text"},
        {R"([{"name": "T", "children": [{"name": "X", "prefab": ")" + dir +
             R"(/car.json", "components": [{"type": 5}]}]}])",
         "demo.json: T/X: component without a \"type\" text"},
        {R"([{"name": "L", "prefab": ")" + dir + R"(/loop.json"}])", ""},
    };
    for (const Case& c : cases) {
        // Removes the objects of the successful build above, so that the check for no roots tells
        // about this case alone.
        e.ClearScene();
        try {
            Build(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const rw::ContentError& err) {
            if (!c.message.empty()) EXPECT_EQ(std::string(err.what()), c.message);
            else EXPECT_NE(std::string(err.what()).find("too deeply"), std::string::npos) << err.what();
        }
        EXPECT_TRUE(e.roots().empty());
    }
}

// A placement's components merge into the first of the prefab's components of
// their type, in order, and a placement of the same file without overrides
// still gets the file as written: merging never changes the shared parse.
TEST_F(ContentFixture, PlacementComponentsMergeIntoTheFirstOfTheirTypeAndLeaveTheFileAsItIs) {
    const std::string path = ::testing::TempDir() + "/twin.json";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Build reads it. The "children" text is wrong on purpose: it does no harm as long as a
    // placement brings its own list.
    std::ofstream(path) << R"({"root": {"name": "Twin", "children": "none",
        "components": [{"type": "Recorder", "counter": 1, "lastText": "first"},
                       {"type": "Recorder", "counter": 2, "lastText": "second"}]}})";
    Build(R"([{"name": "Yard", "children": [
        {"prefab": ")" + path + R"(", "name": "A",
         "components": [{"type": "Recorder", "counter": 7}, {"type": "Recorder", "lastText": "again"}],
         "children": [{"name": "Kid"}]},
        {"prefab": ")" + path + R"(", "name": "B", "children": []}]}])");
    struct Case {
        const char* object;
        std::vector<std::pair<int, std::string>> recorders;
    };
    // Both entries of A go into the first Recorder, one after the other: 1/"first" becomes
    // 7/"first" and then 7/"again", and the second keeps its values. B is placed after A from the
    // same file, so a merge that wrote into the shared parse would show up here as 7/"again".
    const Case cases[] = {
        {"Yard/A", {{7, "again"}, {2, "second"}}},
        {"Yard/B", {{1, "first"}, {2, "second"}}},
    };
    for (const Case& c : cases) {
        rw::GameObject* go = e.Find(c.object);
        ASSERT_NE(go, nullptr) << c.object;
        std::vector<Recorder*> recorders;
        go->GetComponents(recorders);
        // Stops the test on a wrong count, because the loop below indexes the expected list by the
        // actual one's size.
        ASSERT_EQ(recorders.size(), c.recorders.size()) << c.object;
        for (size_t i = 0; i < recorders.size(); ++i) {
            EXPECT_EQ(recorders[i]->counter, c.recorders[i].first) << c.object << " #" << i;
            EXPECT_EQ(recorders[i]->lastText, c.recorders[i].second) << c.object << " #" << i;
        }
    }
    // Children a placement adds replace a prefab's children entry that is no list.
    EXPECT_NE(e.Find("Yard/A/Kid"), nullptr);
    e.ClearScene();
    try {
        // C brings no children of its own, so the file's "none" is used and refused.
        Build(R"([{"prefab": ")" + path + R"(", "name": "C"}])");
        ADD_FAILURE() << "no error for a prefab's children entry that is no list";
    } catch (const rw::ContentError& err) {
        EXPECT_NE(std::string(err.what()).find("C: \"children\": expected a list"), std::string::npos) << err.what();
    }
}

TEST(ContentFiles, AJsonFaultWhileBuildingBecomesAContentErrorNamingTheFile) {
    const std::string path = ::testing::TempDir() + "/parsed.json";
    std::ofstream(path) << R"({"count": "three"})";
    try {
        // The callback asks for a number where the file has a text, so the JSON library throws its
        // own exception type. ParseFile turns that into a ContentError with the path in front and
        // without the library's bracketed error code.
        rw::Content::ParseFile(path, [](const json& j) { return j.at("count").get<int>(); });
        ADD_FAILURE() << "no error";
    } catch (const rw::ContentError& err) {
        EXPECT_EQ(std::string(err.what()), path + ": type must be number, but is string");
    }
    // ParseFile hands back whatever the callback returns, here a string.
    EXPECT_EQ(rw::Content::ParseFile(path, [](const json& j) { return j.at("count").get<std::string>(); }), "three");
}

TEST(ContentFiles, ReadFaultsNameTheEntryBeingRead) {
    struct Case {
        const char* text;
        const char* message;  // after "<path>: "
    };
    // The place is built from keys and indices counted from zero: "[1].y[1][1]" is the second
    // entry's "y", then the second item of its second list. 1e400 is valid JSON but too big for a
    // double. In the last case no new key was begun after the comma, so only line and column are
    // given.
    const Case cases[] = {
        {R"({"a": [1, 2, 1e400]})", "a[2]: number overflow parsing '1e400'"},
        {R"({"a": {"b": -1e999}})", "a.b: number overflow parsing '-1e999'"},
        {R"([{"x": 1}, {"y": [[0], [1, 1e400]]}])", "[1].y[1][1]: number overflow parsing '1e400'"},
        {R"({"a": 1, "b": })", "b: not valid JSON: parse error at line 1, column 15"},
        {R"({"a": 1,})", "not valid JSON: parse error at line 1, column 9"},
    };
    const std::string path = ::testing::TempDir() + "/read.json";
    for (const Case& c : cases) {
        std::ofstream(path) << c.text;
        try {
            rw::Content::ReadJson(path);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const rw::ContentError& err) {
            // Searching backwards from position 0 can match only at the start, so the message must
            // begin with this text while the library's further details may follow.
            EXPECT_EQ(std::string(err.what()).rfind(path + ": " + c.message, 0), 0u) << err.what();
        }
    }
}

TEST(ContentNames, OnlyPlainNamesBecomePaths) {
    struct Case {
        const char* name;
        bool safe;
    };
    // A name is split at its slashes, and no part may be empty, "." or "..". That rules out a
    // leading, doubled or trailing slash, while a dot inside a part, as in "key-1.png", is fine.
    // Spaces and backslashes are refused wherever they stand.
    const Case cases[] = {
        {"coin", true},         {"hero/run_a", true}, {"ui/icons/key-1.png", true},
        {"", false},            {"../secret", false}, {"a/../../b", false},
        {"/etc/passwd", false}, {"a//b", false},      {"a/./b", false},
        {"trail/", false},      {"a b", false},       {"a\\b", false},
    };
    for (const Case& c : cases) EXPECT_EQ(rw::Content::IsSafeName(c.name), c.safe) << c.name;
}
