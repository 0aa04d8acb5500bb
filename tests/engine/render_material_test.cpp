// Materials: named parameters, shared materials from content, and instance
// copies that leave the shared one alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace {

// A content folder of its own with a few material files.
class MaterialFixture : public ::testing::Test {
protected:
    // The content root and the material cache are static, so they outlive each test. The old root
    // has to be read before SetRoot replaces it, or TearDown would have nothing to restore. Clear
    // comes last so that a material loaded earlier under one of these names cannot answer for the
    // files just written.
    void SetUp() override {
        savedRoot_ = rw::Content::root();
        // The process id keeps test processes that run at the same time out of each other's
        // folders. Tests within one process reuse the path, which works because TearDown removes
        // it.
        dir_ = std::filesystem::temp_directory_path() / ("rw-materials-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "materials");
        Write("red", R"({"shader": "lit", "colors": {"_Color": [1, 0, 0, 1]}, "floats": {"_Shine": 0.5}})");
        // Each bad file breaks one thing in an otherwise parsable document: here a colour with a
        // string among its channels, next a key that is not recognised. The lone brace after them
        // does not parse at all.
        Write("bad_color", R"({"colors": {"_Color": [1, "x", 0]}})");
        Write("bad_key", R"({"shader": "lit", "colour": {}})");
        Write("not_json", "{");
        rw::Content::SetRoot(dir_.string());
        rw::Materials::Clear();
    }
    void TearDown() override {
        rw::Materials::Clear();
        rw::Content::SetRoot(savedRoot_);
        std::filesystem::remove_all(dir_);
    }
    // The stream is a temporary, so it is flushed and closed by the end of the statement and the
    // file is complete before anything reads it. An existing file of that name is replaced.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / "materials" / (name + ".json")) << text;
    }

    std::string savedRoot_;
    std::filesystem::path dir_;
};

}  // namespace

TEST(RenderMaterial, ParametersReadBackAndUnsetOnesGiveTheFallback) {
    rw::Material m("unlit");
    EXPECT_EQ(m.shader(), "unlit");
    EXPECT_EQ(m.color(), glm::vec4(1.0f));
    // The fallback of 7 can only come from the argument, so it shows that the parameter is unset.
    EXPECT_EQ(m.GetFloat("_Rotation", 7.0f), 7.0f);
    EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);

    m.SetColor("_Color", {0.1f, 0.2f, 0.3f, 0.4f});
    m.SetColor("_TopColor", {1, 0, 0, 1});
    m.SetFloat("_Rotation", 45.0f);
    auto tex = std::make_shared<rw::Texture>(2, 2, rw::PixelFormat::RGBA8);
    m.SetTexture("_MainTex", tex);
    EXPECT_EQ(m.color(), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m.GetColor("_TopColor"), glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(m.HasColor("_TopColor"));
    EXPECT_FALSE(m.HasFloat("_Exponent"));
    EXPECT_EQ(m.GetFloat("_Rotation"), 45.0f);
    EXPECT_EQ(m.GetTexture("_MainTex"), tex);
    m.SetFloat("_Rotation", 90.0f);
    EXPECT_EQ(m.GetFloat("_Rotation"), 90.0f);
}

TEST_F(MaterialFixture, NamedMaterialsLoadOnceAndAreShared) {
    const rw::MaterialPtr a = rw::Materials::Get("red");
    EXPECT_EQ(a->shader(), "lit");
    EXPECT_EQ(a->color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(a->GetFloat("_Shine"), 0.5f);
    EXPECT_EQ(a->name, "red");
    // Comparing the pointers, not the contents, shows that the second Get returned the same object
    // and not an equal copy.
    EXPECT_EQ(rw::Materials::Get("red"), a);
}

TEST_F(MaterialFixture, BadMaterialsAreRefusedWithTheirName) {
    struct Case {
        const char* name;
        const char* mentions;
    };
    // The expected text depends on where loading stops: the file name when it is absent or
    // unparsable, the offending key when its content is wrong, and the requested name when that
    // contains a path.
    const Case cases[] = {
        {"missing", "missing.json"},
        {"bad_color", "_Color"},
        {"bad_key", "colour"},
        {"not_json", "not_json.json"},
        {"../red", "../red"},
        {"a/b", "a/b"},
    };
    for (const Case& c : cases) {
        try {
            rw::Materials::Get(c.name);
            // Reached only if Get returned normally. ADD_FAILURE does not end the test, so the
            // remaining cases still run.
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const rw::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
    // A refused material leaves nothing behind: fixed, it loads.
    Write("missing", R"({"shader": "unlit"})");
    // The cache is not cleared after the earlier failure, so this passes only if the failed lookup
    // was not remembered.
    EXPECT_EQ(rw::Materials::Get("missing")->shader(), "unlit");
}

TEST_F(MaterialFixture, InstanceCopiesChangeOneRendererOnly) {
    rw::Engine engine;
    auto* a = engine.CreateObject("A")->AddComponent<rw::MeshRenderer>();
    auto* b = engine.CreateObject("B")->AddComponent<rw::MeshRenderer>();
    a->materialName = b->materialName = "red";
    const rw::MaterialPtr shared = a->sharedMaterial();
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_FALSE(a->hasInstanceMaterial());

    // The first call to material() gives this renderer its own copy, and the change to green lands
    // there.
    a->material()->SetColor({0, 1, 0, 1});
    EXPECT_TRUE(a->hasInstanceMaterial());
    EXPECT_EQ(a->material(), a->material());
    // Once an instance exists, sharedMaterial() returns it, so a now reads green while b and the
    // cached material stay red.
    EXPECT_EQ(a->sharedMaterial()->color(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(b->sharedMaterial()->color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(rw::Materials::Get("red")->color(), glm::vec4(1, 0, 0, 1));

    // A copied object looks like its original; from then on each changes alone.
    rw::GameObject* copy = engine.Instantiate(*a->gameObject());
    auto* c = copy->GetComponent<rw::MeshRenderer>();
    EXPECT_EQ(c->sharedMaterial()->color(), glm::vec4(0, 1, 0, 1));
    a->material()->SetColor({1, 1, 0, 1});
    // c has not called material() yet, so this would read yellow if the copied object still
    // pointed at a's instance. The next two lines check the opposite direction.
    EXPECT_EQ(c->sharedMaterial()->color(), glm::vec4(0, 1, 0, 1));
    c->material()->SetColor({0, 0, 1, 1});
    EXPECT_EQ(a->material()->color(), glm::vec4(1, 1, 0, 1));

    // Setting a shared material drops the instance.
    a->SetSharedMaterial(shared);
    EXPECT_FALSE(a->hasInstanceMaterial());
    EXPECT_EQ(a->sharedMaterial()->color(), glm::vec4(1, 0, 0, 1));
    // The name survives both the instance and its removal.
    EXPECT_EQ(a->materialName, "red");
}

TEST_F(MaterialFixture, RenderersWithoutAMaterialNameDrawTheDefault) {
    rw::Engine engine;
    auto* r = engine.CreateObject("A")->AddComponent<rw::MeshRenderer>();
    EXPECT_EQ(r->sharedMaterial(), rw::Materials::Default());
    EXPECT_EQ(r->sharedMaterial()->shader(), "lit");
}
