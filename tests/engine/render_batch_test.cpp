// Static batches: the parts under an object merge into one mesh per material
// and layer, placed as they were, and stay merged in copies.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/static_batch.h"

namespace {

// Builds a small scene under one root object, merges it with a StaticBatch and checks the
// resulting meshes, materials, layers and renderer states. Part hangs boxes under the root, and
// Batches finds the merged children that the build adds beside them. The merge runs either at the
// first Tick, through the component's Start, or at once through Build. The root is created from
// the engine, so the engine must stay declared before it. The template test at the end sets up its
// own engine and objects instead.
struct BatchFixture : ::testing::Test {
    rw::Engine engine;
    rw::GameObject* root = engine.CreateObject("Scenery");

    // The untouched MeshFilter supplies a box one unit wide, with 24 vertices and 12 triangles,
    // which the counts in the tests rely on. Parts made without a material share the default one,
    // so they can merge with each other.
    rw::MeshRenderer* Part(const char* name, const glm::vec3& at, const rw::MaterialPtr& m = nullptr) {
        rw::GameObject* go = engine.CreateObject(name);
        go->transform()->SetParent(root->transform(), false);
        go->transform()->SetLocalPosition(at);
        go->AddComponent<rw::MeshFilter>();
        auto* r = go->AddComponent<rw::MeshRenderer>();
        if (m) r->SetSharedMaterial(m);
        return r;
    }
    // The merged children, by name.
    std::vector<rw::GameObject*> Batches() const {
        std::vector<rw::GameObject*> out;
        for (rw::Transform* c : root->transform()->children())
            if (c->gameObject()->name().rfind("Static Batch", 0) == 0) out.push_back(c->gameObject());
        // A search by rfind that may only match at position 0 is a test for the start of the name,
        // so any number after the prefix is accepted.
        return out;
    }
};

}  // namespace

TEST_F(BatchFixture, PartsMergeByMaterialAndLayerKeepingTheirPlaces) {
    // Moving the root away from the origin tells the two spaces apart: the mesh bounds below stay
    // relative to the batch, while the batch object itself must stand at z = 10.
    root->transform()->SetPosition({0, 0, 10});
    auto red = std::make_shared<rw::Material>("lit");
    red->SetColor({1, 0, 0, 1});
    auto glass = std::make_shared<rw::Material>("lit");
    // The alpha of 0.5 is what makes this material see-through and keeps its part out of the
    // merge.
    glass->SetColor({1, 1, 1, 0.5f});
    rw::MeshRenderer* a = Part("A", {-2, 0, 0});
    rw::MeshRenderer* b = Part("B", {2, 0, 0});
    rw::MeshRenderer* c = Part("C", {0, 3, 0}, red);
    rw::MeshRenderer* see = Part("Glass", {0, 0, 0}, glass);
    rw::MeshRenderer* off = Part("Off", {0, 0, 0});
    off->SetEnabled(false);
    rw::MeshRenderer* hidden = Part("Hidden", {0, 0, 0});
    hidden->gameObject()->SetActive(false);
    rw::MeshRenderer* other = Part("OtherLayer", {0, 0, 0});
    other->gameObject()->SetLayer(5);
    rw::MeshRenderer* own = Part("OwnLook", {0, 0, 0});
    own->staticBatching = false;

    auto* batch = root->AddComponent<rw::StaticBatch>();
    engine.Tick(0.02);  // merges at Start
    ASSERT_TRUE(batch->built());
    // Eight parts less Glass, Off, Hidden and OwnLook leaves A, B, C and OtherLayer.
    EXPECT_EQ(batch->mergedRenderers(), 4);
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(c->enabled());
    EXPECT_TRUE(see->enabled()) << "see-through parts are drawn on their own";
    // A part that is skipped for being inactive keeps its renderer enabled; merging switches off
    // only the renderers it took in.
    EXPECT_TRUE(hidden->enabled());
    EXPECT_TRUE(own->enabled()) << "a part that changes on its own is drawn on its own";

    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 3u);  // default on layer 0, red, default on layer 5
    size_t triangles = 0;
    for (rw::GameObject* g : batches) {
        const rw::MeshPtr& mesh = g->GetComponent<rw::MeshFilter>()->mesh();
        triangles += mesh->triangleCount();
        auto* r = g->GetComponent<rw::MeshRenderer>();
        // This compares pointers: the batch must use the very material object of its parts, not an
        // equal copy.
        if (r->sharedMaterial() == red) {
            // One box a unit wide, 3 up in the batch's own space.
            EXPECT_NEAR(mesh->bounds().center().y, 3.0f, 1e-5f);
        } else if (g->layer() == 0) {
            EXPECT_EQ(mesh->triangleCount(), 24u);  // A and B
            // A is centred at x = -2 and reaches half a unit further, to -2.5; B mirrors it at
            // 2.5.
            EXPECT_NEAR(mesh->bounds().min.x, -2.5f, 1e-5f);
            EXPECT_NEAR(mesh->bounds().max.x, 2.5f, 1e-5f);
            EXPECT_EQ(r->sharedMaterial(), b->sharedMaterial());
        } else {
            EXPECT_EQ(g->layer(), 5);
        }
        EXPECT_EQ(g->transform()->position(), glm::vec3(0, 0, 10));
    }
    // With 12 triangles a box, the total of 48 shows that no part was lost or merged into two
    // batches.
    EXPECT_EQ(triangles, 4u * 12u);
}

TEST_F(BatchFixture, NormalsFollowTurnedAndScaledParts) {
    rw::MeshRenderer* p = Part("Turned", {0, 0, 0});
    p->transform()->SetLocalEulerAngles({0, 90, 0});
    // An uneven scale is the hard case for normals: carried through the part's matrix without
    // being normalised again, some would no longer have length 1.
    p->transform()->SetLocalScale({3, 1, 1});
    root->AddComponent<rw::StaticBatch>()->Build();
    const rw::MeshPtr& mesh = Batches().front()->GetComponent<rw::MeshFilter>()->mesh();
    for (const rw::MeshVertex& v : mesh->vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
    // Scaled along its own x, then turned: three units long along z.
    EXPECT_NEAR(mesh->bounds().size().z, 3.0f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().size().x, 1.0f, 1e-5f);
}

// Seen from above, upper parts hide lower ones: merged first, they are drawn
// first and the depth test skips what they cover.
TEST_F(BatchFixture, HigherPartsComeFirstInTheMergedMesh) {
    Part("Low", {0, 0, 0});
    // The parts are created at heights 0, 2, 1, so neither the order of creation nor its reverse
    // gives the expected 2, 1, 0.
    Part("High", {1, 2, 0});
    Part("Middle", {2, 1, 0});
    root->AddComponent<rw::StaticBatch>()->Build();
    const rw::MeshPtr& mesh = Batches().front()->GetComponent<rw::MeshFilter>()->mesh();
    // Merging keeps all 24 vertices of each box in one run, which lets the loop below find a part
    // at part * 24.
    ASSERT_EQ(mesh->vertices.size(), 3 * 24u);
    const float expected[] = {2.0f, 1.0f, 0.0f};  // centre heights of the boxes, in merged order
    for (int part = 0; part < 3; ++part) {
        float sum = 0.0f;
        // The box's upper and lower vertices lie equally far from its centre, so the mean of their
        // heights is the centre height.
        for (int v = 0; v < 24; ++v) sum += mesh->vertices[part * 24 + v].position.y;
        EXPECT_NEAR(sum / 24.0f, expected[part], 1e-4f) << "part " << part;
    }
}

TEST_F(BatchFixture, CopiesOfAMergedObjectStayMerged) {
    Part("A", {0, 0, 0});
    Part("B", {2, 0, 0});
    root->AddComponent<rw::StaticBatch>()->Build();
    rw::GameObject* copy = engine.Instantiate(*root);
    // The tick gives the copied StaticBatch its chance to run Start, where a copy unaware of being
    // merged would build a second batch.
    engine.Tick(0.02);
    size_t batches = 0;
    for (rw::Transform* c : copy->transform()->children()) {
        auto* r = c->gameObject()->GetComponent<rw::MeshRenderer>();
        if (c->gameObject()->name().rfind("Static Batch", 0) == 0) {
            ++batches;
            EXPECT_TRUE(r->enabled());
        } else {
            EXPECT_FALSE(r->enabled());
        }
    }
    EXPECT_EQ(batches, 1u);
    root->GetComponent<rw::StaticBatch>()->Build();  // a second call changes nothing
    EXPECT_EQ(Batches().size(), 1u);
}

// Pooled pieces are merged once on their template: every copy then draws the
// same merged meshes, and only the parts a copy would show are in them.
TEST(StaticBatchTemplateTest, BatchesBuiltOnATemplateAreSharedByItsCopies) {
    rw::Engine engine;
    // The flag makes the object a template, and the objects below it are created the same way.
    rw::GameObject* piece = engine.CreateObject("Piece", true);
    auto add = [&](const char* name, rw::GameObject* parent, const glm::vec3& at) {
        rw::GameObject* go = engine.CreateObject(name, true);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition(at);
        go->AddComponent<rw::MeshFilter>();
        go->AddComponent<rw::MeshRenderer>();
        return go;
    };
    rw::GameObject* ground = engine.CreateObject("Ground", true);
    ground->transform()->SetParent(piece->transform(), false);
    ground->AddComponent<rw::StaticBatch>();
    add("Left", ground, {-2, 0, 0});
    add("Right", ground, {2, 0, 0});
    // Deactivated before the build, so its box must be missing from the merged mesh and from the
    // count of 2 below.
    add("Hidden", ground, {0, 5, 0})->SetActive(false);
    rw::GameObject* side = engine.CreateObject("Side", true);
    side->transform()->SetParent(piece->transform(), false);
    side->AddComponent<rw::StaticBatch>();
    add("Post", side, {9, 0, 0});
    add("Loose", piece, {0, 0, 3});  // under no batch: drawn on its own

    // One call on the piece builds the batches of both Ground and Side, though the piece has no
    // StaticBatch itself.
    rw::StaticBatch::BuildAll(*piece);
    EXPECT_EQ(ground->GetComponent<rw::StaticBatch>()->mergedRenderers(), 2);
    EXPECT_EQ(side->GetComponent<rw::StaticBatch>()->mergedRenderers(), 1);
    // The merged child is added after the existing parts, so it is the last one; the copies are
    // searched the same way below.
    const rw::GameObject* merged = ground->transform()->children().back()->gameObject();
    ASSERT_EQ(merged->name(), "Static Batch 0");
    EXPECT_TRUE(merged->isTemplate());
    // Holds on to the template's mesh so that it can be compared with the one each copy draws.
    const rw::MeshPtr mesh = merged->GetComponent<rw::MeshFilter>()->mesh();
    EXPECT_EQ(mesh->triangleCount(), 24u) << "left and right, not the hidden part";

    rw::GameObject* a = engine.Instantiate(*piece);
    rw::GameObject* b = engine.Instantiate(*piece);
    engine.Tick(0.02);
    std::vector<rw::MeshRenderer*> drawn;
    for (rw::GameObject* copy : {a, b}) {
        drawn.clear();
        copy->GetComponentsInChildren(drawn);
        size_t enabled = 0;
        for (rw::MeshRenderer* r : drawn) enabled += r->enabled();
        // The three are the merged child of Ground, the merged child of Side, and Loose; Left,
        // Right and Post were switched off on the template and must stay so in the copies.
        EXPECT_EQ(enabled, 3u) << "two merged shapes and the loose part";
        // Ground was parented to the piece before Side and Loose, so it is the first child in a
        // copy too.
        rw::GameObject* copyGround = copy->transform()->children().front()->gameObject();
        // Equal pointers mean one mesh object in memory, however many copies are made.
        EXPECT_EQ(copyGround->transform()->children().back()->gameObject()->GetComponent<rw::MeshFilter>()->mesh(),
                  mesh);
    }
}
