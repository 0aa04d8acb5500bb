// The list rows' helpers: a row that grows and shrinks under its expand
// button (one open at a time, the scroll view held still while it grows),
// the spinning model of an entry and the highlight of a chosen entry.
#include <cmath>

#include "engine/core/layers.h"
#include "engine/render/mesh_renderer.h"
#include "game/shop/button_down_item.h"
#include "game/shop/change_image_click.h"
#include "game/shop/rotate_z_models.h"
#include "tests/game/shop_fixture.h"

namespace {

// Reuses the shipped shop page, so the row heights, step size and scroll settings tested here come
// from the prefab and not from values set by the test.
class ShopRows : public rwtest::ShopPage {
protected:
    // The expand buttons of the single-use list, in row order.
    std::vector<rw::ButtonDownItem*> Expanders() const {
        std::vector<rw::ButtonDownItem*> found;
        page->panelBuyItem->GetComponentsInChildren(found, true);
        return found;
    }
    // The animation works by changing the layout element's preferred height, so this is the value
    // to follow step by step.
    static float Height(const rw::ButtonDownItem* b) { return b->layoutEdit->preferredHeight; }
};

TEST_F(ShopRows, ARowGrowsByEightUnitsAStepAndShrinksBack) {
    rw::ButtonDownItem* row = Expanders().at(0);
    ASSERT_TRUE(row->layoutEdit);
    EXPECT_FLOAT_EQ(row->stepRun, 8.0f);
    EXPECT_FALSE(row->statusOpen);
    row->ButtonClick();
    // The row starts at 80 and gains 8 a step: 88 after the first, 160 after the tenth.
    for (int step = 1; step <= 10; ++step) {
        Steps(1);
        EXPECT_FLOAT_EQ(Height(row), 80.0f + 8.0f * step) << step;
    }
    // Reaching the full height and counting as open are separate steps. The tenth step ends the
    // growth and the eleventh sets statusOpen and clears mesRun, which is why the other tests run
    // 11 steps.
    EXPECT_FALSE(row->statusOpen) << "open once the last step is over";
    Steps(1);
    EXPECT_TRUE(row->statusOpen);
    EXPECT_FALSE(row->mesRun);
    auto* model = row->layoutEdit->gameObject()->GetComponentInChildren<rw::RotateZModels>(true);
    ASSERT_NE(model, nullptr) << "every row has its item's model";
    EXPECT_TRUE(model->startStatus) << "the open row's model turns";
    EXPECT_GT(std::abs(model->transform()->localEulerAngles().z), 1.0f);
    row->ButtonClick();
    // Closing takes the same eleven steps, ten to shrink from 160 to 80 and one to finish.
    Steps(11);
    EXPECT_FLOAT_EQ(Height(row), 80.0f);
    EXPECT_FALSE(row->statusOpen);
    EXPECT_FALSE(model->startStatus);
    EXPECT_NEAR(model->transform()->localEulerAngles().z, 0.0f, 1e-3f) << "back upright";
}

TEST_F(ShopRows, PressesDuringTheAnimationAreIgnored) {
    rw::ButtonDownItem* row = Expanders().at(1);
    row->ButtonClick();
    // After four steps the row is 112 high and still moving. The seven steps further down complete
    // the usual eleven, so a press that restarted or reversed the movement would leave it short of
    // 160 or not open.
    Steps(4);
    row->ButtonClick();
    row->ButtonUp();
    Steps(7);
    EXPECT_TRUE(row->statusOpen);
    EXPECT_FLOAT_EQ(Height(row), 160.0f);
}

TEST_F(ShopRows, OpeningARowClosesTheOpenOneAndHoldsTheScrollStill) {
    const auto rows = Expanders();
    ASSERT_EQ(rows.size(), 4u);
    rw::ScrollRect* view = rows[0]->myScrollrect.get();
    ASSERT_NE(view, nullptr);
    // The view's own settings are kept for comparison, because opening a row sets both to zero for
    // a time and must put back exactly these.
    const float elasticity = view->elasticity, deceleration = view->decelerationRate;
    // ButtonDown alone is enough to start the opening. The scroll settings drop to zero at once,
    // before any step runs, so the view cannot spring or glide while the content grows.
    rows[0]->ButtonDown();
    EXPECT_EQ(view->elasticity, 0.0f);
    EXPECT_EQ(view->decelerationRate, 0.0f);
    Steps(11);
    EXPECT_EQ(view->elasticity, elasticity);
    EXPECT_EQ(view->decelerationRate, deceleration);
    // Both rows move at the same time, one shrinking and one growing, so a single run of eleven
    // steps finishes both.
    rows[2]->ButtonClick();
    EXPECT_TRUE(rows[0]->mesRun) << "the open row starts closing";
    Steps(11);
    EXPECT_FALSE(rows[0]->statusOpen);
    EXPECT_FLOAT_EQ(Height(rows[0]), 80.0f);
    EXPECT_TRUE(rows[2]->statusOpen);
    int open = 0;
    for (const auto* r : rows) open += r->statusOpen ? 1 : 0;
    EXPECT_EQ(open, 1);
}

// A page on the main camera that notes the handler calls of list entries.
class EntryPage final : public rw::Component {
    RW_COMPONENT(EntryPage)

public:
    std::vector<std::string> heroes;
    void ButtonHeroClick(const std::string& code) { heroes.push_back(code); }
    // The entry calls its page's handler by a name given as text, so the method has to be
    // registered under that same name to be found.
    void Reflect(rw::Reflector& r) override { r.Method("ButtonHeroClick", &EntryPage::ButtonHeroClick); }
};

// Builds the smallest tree a highlighted entry needs instead of loading the shop. The tests
// declare ScreensState before it, so the engine and its objects are destroyed first and the state
// after them.
struct Entry {
    rw::Engine engine;
    EntryPage* page = nullptr;
    rw::ChangeImageClick* entry = nullptr;
    rw::GameObject* model = nullptr;
    rw::RotateZModels* spinner = nullptr;

    Entry() {
        // The page's component sits on "MainCamera" under its container; the
        // entry is deeper down, in the page's list.
        rw::GameObject* container = engine.CreateObject("ContainShopItem");
        rw::GameObject* cam = engine.CreateObject("MainCamera");
        cam->transform()->SetParent(container->transform(), false);
        page = cam->AddComponent<EntryPage>();
        rw::GameObject* list = engine.CreateObject("List");
        list->transform()->SetParent(container->transform(), false);
        rw::GameObject* e = engine.CreateObject("Entry");
        e->transform()->SetParent(list->transform(), false);
        e->AddComponent<rw::Image>();
        entry = e->AddComponent<rw::ChangeImageClick>();
        // This code is what the page's handler receives, and the test expects it back unchanged.
        entry->codeObject = "003";
        // The chosen and resting looks differ in both sprite and colour, so each switch shows in
        // both.
        entry->spriteFrontButton = "Circle";
        entry->colorFontButton = {1, 0.5f, 0, 1};
        entry->spriteOriginButton = "RoundedRect";
        entry->colorOriginButton = {0.2f, 0.2f, 0.2f, 1};
        model = engine.CreateObject("Model");
        model->transform()->SetParent(e->transform(), false);
        // The renderer sits one level below the model, so the layer change has to reach
        // descendants and not just the top object.
        rw::GameObject* part = engine.CreateObject("Part");
        part->transform()->SetParent(model->transform(), false);
        part->AddComponent<rw::MeshRenderer>();
        rw::GameObject* spin = engine.CreateObject("Spin");
        spin->transform()->SetParent(e->transform(), false);
        spinner = spin->AddComponent<rw::RotateZModels>();
        // A resting angle other than zero tells a return to rest apart from a plain reset to no
        // rotation.
        spinner->originAngle = {0, 30, 0};
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.02);
    }
};

TEST(ShopEntryHighlight, ChoosingCallsThePageAndLightsAndSpinsTheModel) {
    rwtest::ScreensState state;
    Entry e;
    e.entry->ButtonClick("ButtonHeroClick");
    EXPECT_EQ(e.page->heroes, std::vector<std::string>{"003"});
    auto* image = e.entry->gameObject()->GetComponent<rw::Image>();
    EXPECT_EQ(image->spriteName(), "Circle");
    EXPECT_EQ(image->color, e.entry->colorFontButton);
    // The highlight works by moving the model between these two layers: Default while chosen, the
    // other once CloseImageFront has run.
    const int lit = rw::Layers::NameToLayer("Default"), dim = rw::Layers::NameToLayer("KVR-Night");
    EXPECT_EQ(e.model->layer(), lit);
    EXPECT_EQ(e.model->transform()->children()[0]->gameObject()->layer(), lit) << "descendants too";
    EXPECT_TRUE(e.spinner->startStatus);
    e.entry->CloseImageFront();
    EXPECT_EQ(image->spriteName(), "RoundedRect");
    EXPECT_EQ(image->color, e.entry->colorOriginButton);
    EXPECT_EQ(e.model->layer(), dim);
    EXPECT_EQ(e.model->transform()->children()[0]->gameObject()->layer(), dim);
    EXPECT_FALSE(e.spinner->startStatus);
}

TEST(ShopEntryHighlight, TheModelTurnsAboutZAtItsSpeedAndStopsAtItsRestingAngles) {
    rwtest::ScreensState state;
    Entry e;
    // The expected result is the resting pose followed by the turn, so the spinner must start from
    // that pose.
    e.spinner->transform()->SetEulerAngles(e.spinner->originAngle);
    e.spinner->StartRotate();
    e.Steps(45);  // 0.9 s at 100 degrees a second
    const glm::vec3 turned = e.spinner->transform()->localEulerAngles();
    // Multiplying on the right makes the turn go about the model's own z axis, already tilted by
    // the 30 degrees. 45 steps of 0.02 s at 100 degrees a second give 90.
    const glm::quat expected = rw::QuatFromEuler({0, 30, 0}) * rw::QuatFromEuler({0, 0, 90});
    // A quaternion and its negative are the same rotation, so the absolute dot product of the two
    // is compared with 1. Euler angles could differ for equal poses and are only printed on
    // failure.
    EXPECT_NEAR(std::abs(glm::dot(e.spinner->transform()->localRotation(), expected)), 1.0f, 1e-4f)
        << turned.x << " " << turned.y << " " << turned.z;
    e.spinner->StopRotate();
    // Ten more steps would add 20 degrees if the spinner were still running.
    e.Steps(10);
    EXPECT_NEAR(std::abs(glm::dot(e.spinner->transform()->rotation(), rw::QuatFromEuler({0, 30, 0}))), 1.0f, 1e-4f);
}

}  // namespace
