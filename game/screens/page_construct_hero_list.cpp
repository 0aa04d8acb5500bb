// PageConstructHero: the lists built a few entries per physics step, their
// pictures drawn once, and the big preview of the hero or the hero on a board.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/scroll_rect.h"
#include "game/hero/hero_controller.h"
#include "game/hero/list_character_use.h"
#include "game/hero/skis_controller.h"
#include "game/screens/page_construct_hero_tab.h"
#include "game/shop/change_image_click.h"
#include "game/state/localized_label.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {
// CopyAt puts models on this layer and the booth's cameras are masked to it, so a model on another
// layer would not appear in a preview.
constexpr const char* kHeroLayer = "KVR-Hero";
// Angles of a hero shown face on, of a board in the list (tilted towards the
// viewer), and of a hero riding a board in the preview.
constexpr glm::vec3 kFaceOn{0.0f, 180.0f, 0.0f};
constexpr glm::vec3 kBoardInList{50.0f, -215.0f, -10.0f};
constexpr glm::vec3 kRiding{20.0f, 180.0f, 0.0f};
// Looks of the list pictures: a locked one is dimmed.
constexpr glm::vec4 kOwnedTint{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kLockedTint{0.45f, 0.47f, 0.55f, 1.0f};
// Font Awesome glyphs and colours of an entry's state.
constexpr const char* kGlyphLock = "\xEF\x80\xA3";     // U+F023
constexpr const char* kGlyphChosen = "\xEF\x80\x8C";   // U+F00C
constexpr const char* kGlyphUnlocked = "\xEF\x82\x9C"; // U+F09C
constexpr glm::vec4 kLockColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kChosenColour{0.188f, 0.643f, 0.424f, 1.0f};
constexpr glm::vec4 kUnlockedColour{0.357f, 0.753f, 0.922f, 1.0f};
constexpr glm::vec4 kPriceColour{0.961f, 0.773f, 0.094f, 1.0f};
constexpr glm::vec4 kStateTextColour{0.788f, 0.82f, 0.878f, 1.0f};

// The preview's badge is reused from one choice to the next, so both cases write the alpha: an
// item without a sale icon hides the badge, and a later one with an icon brings it back.
void SetBadge(Image* badge, const std::string& iconSale) {
    if (!badge) return;
    if (!iconSale.empty()) badge->SetSprite(iconSale);
    badge->color.w = iconSale.empty() ? 0.0f : 1.0f;
}

void SetText(GameObject* label, const std::string& text, const glm::vec4& colour) {
    Text* t = label ? label->GetComponent<Text>() : nullptr;
    if (!t) return;
    t->text = text;
    t->color = colour;
}

// A copy of a template in the booth at a world point, drawn on the hero layer.
GameObject* CopyAt(const GameObject& source, GameObject* booth, const glm::vec3& point, const glm::vec3& scale,
                   const glm::vec3& angles) {
    GameObject* copy = Instantiate(source, booth ? booth->transform() : nullptr, false);
    copy->SetActive(true);
    copy->transform()->SetPosition(point);
    copy->transform()->SetLocalScale(scale);
    copy->transform()->SetEulerAngles(angles);
    Modules::SetLayer(copy, kHeroLayer, true);
    return copy;
}

void ShowOnMenu(HeroController* ctl, const std::string& clip) {
    if (!ctl) return;
    ctl->SetupShowMenu(2);
    ctl->CallAniMenu(clip, 1.0f, true);
}
}  // namespace

void PageConstructHero::Awake() {
    // The booth stands outside the interface's canvas, whose scale would
    // otherwise scale the models with the screen.
    GameObject* place = Engine::Current().CreateObject("HeroPageBooth");
    place->transform()->SetPosition(pointShowHero);
    booth = place;
    if (const GameObject* cam = cameraPreview.get()) {
        // It stands before the hero tab's point; the board tab's own point
        // frames the hero and the board below it.
        GameObject* copy = Instantiate(*cam, place->transform(), false);
        copy->SetActive(true);
        // From here on cameraPreview means the working copy and no longer the template.
        cameraPreview = copy;
        Camera* c = copy->GetComponent<Camera>();
        if (c) c->cullingMask = 1 << Layers::NameToLayer(kHeroLayer);
        // The image gets the camera's target texture once, wrapped in a sprite over its full size;
        // what the camera draws later shows without setting the sprite again. Without a target
        // texture the image is left as it was.
        if (Image* image = imagePreview.get(); image && c && c->targetTexture) {
            auto sprite = std::make_shared<Sprite>();
            sprite->texture = c->targetTexture;
            sprite->rect = {0, 0, c->targetTexture->width(), c->targetTexture->height()};
            sprite->name = "HeroPreview";
            image->SetSprite(sprite);
        }
    }
}

// The page covers the whole screen: the scene behind it is not drawn while
// it shows, which leaves the frame's time to the previews.
void PageConstructHero::OnEnable() {
    if (GameObject* b = booth.get()) b->SetActive(true);
    // A main camera that draws into a texture is left running. One that is switched off is
    // remembered, so OnDisable turns that same camera on again.
    if (Camera* cam = Camera::main(); cam && !cam->targetTexture) {
        cam->SetEnabled(false);
        sceneCamera_ = cam;
    }
}

void PageConstructHero::OnDisable() {
    if (GameObject* b = booth.get()) b->SetActive(false);
    if (Camera* cam = sceneCamera_.get()) cam->SetEnabled(true);
    // Forgotten once restored, so a later hide that follows no switching off does not turn on a
    // camera from an earlier showing.
    sceneCamera_ = nullptr;
}

void PageConstructHero::OnDestroy() {
    // The booth is created apart from the page's own object, so the page has to remove it itself.
    if (GameObject* b = booth.get()) Destroy(b);
}

void PageConstructHero::LoadListHero() { LoadList(HeroTab()); }
void PageConstructHero::LoadListSkis() { LoadList(SkisTab()); }

// Empties the list and asks for a rebuild from entry 0; StepList does the building. A call in the
// middle of a build starts over. indexChoose stays 0 unless AddEntry meets the looked-at code.
void PageConstructHero::LoadList(const Tab& tab) {
    DestroyChildren(tab.content.get());
    tab.mesLoadList = true;
    tab.runLoadList = 0;
    tab.indexChoose = 0;
}

void PageConstructHero::FixedUpdate() {
    // Comes before the steps because DrawThumb sets thumbsFrame_ to the current frame; pictures
    // from an earlier frame would then count as new and be kept longer.
    FinishThumbs();
    for (const Tab& tab : {HeroTab(), SkisTab()})
        if (tab.mesLoadList) StepList(tab);
}

// With 5 templates and entriesPerStep 2, the steps add entries 0 and 1, then 2 and 3, then 4, and
// a fourth step scrolls and ends the build. An empty template list goes straight to that last
// part.
void PageConstructHero::StepList(const Tab& tab) {
    const int total = static_cast<int>(tab.templates.size());
    if (tab.runLoadList < total) {
        // The lower bound of 1 keeps a setting of 0 or less from stalling the build.
        for (int n = 0; n < std::max(1, entriesPerStep) && tab.runLoadList < total; ++n) {
            AddEntry(tab, tab.runLoadList);
            ++tab.runLoadList;
        }
        return;
    }
    // A step after the last entry, once the list has been laid out with it.
    tab.mesLoadList = false;
    // The ScrollRect is looked for two levels above the content, past its viewport. If a level is
    // missing, the list is not scrolled.
    GameObject* content = tab.content.get();
    const Transform* viewport = content ? content->transform()->parent() : nullptr;
    const Transform* list = viewport ? viewport->parent() : nullptr;
    auto* scroll = list ? list->gameObject()->GetComponent<ScrollRect>() : nullptr;
    const auto at = static_cast<size_t>(tab.indexChoose);
    // valueScroll is indexed by list position: entry 3 scrolls to valueScroll[3]. An entry beyond
    // the table leaves the scroll where it is.
    if (scroll && at < tab.valueScroll.size()) scroll->SetHorizontalNormalizedPosition(tab.valueScroll[at]);
}

void PageConstructHero::AddEntry(const Tab& tab, int index) {
    const GameObject* source = tab.templates[static_cast<size_t>(index)].get();
    const GameObject* temp = tab.itemTemp.get();
    GameObject* content = tab.content.get();
    // A missing template gives no entry, but StepList still counts it, so the build goes on and
    // index keeps matching the template list.
    if (!source || !temp || !content) return;
    const CatalogueItem item = tab.ItemOf(source);
    GameObject* entry = CopyInto(*temp, content->transform(), glm::vec3(0.0f));
    // RefreshEntries reads the code back from this name, and ResetButtonList from codeObject, so
    // both must carry it.
    entry->SetName(item.code);
    entry->SetActive(true);
    auto* click = entry->GetComponent<ChangeImageClick>();
    if (click) click->codeObject = item.code;

    const std::string key = std::string(tab.cacheKey) + item.code;
    auto found = thumbs_.find(key);
    // A code already in the map costs no drawing. A null picture is stored too, so that code is
    // not tried again and the entry keeps its template's image.
    if (found == thumbs_.end()) found = thumbs_.emplace(key, DrawThumb(tab, *source, index)).first;
    if (auto* picture = Modules::GetChildGameObject(entry, "Thumb"); picture && found->second)
        if (Image* image = picture->GetComponent<Image>()) image->SetSprite(found->second);

    if (!entry->transform()->children().empty())
        SetBadge(entry->transform()->children()[0]->gameObject()->GetComponent<Image>(), item.iconSale);
    ShowEntryState(tab, entry, item.code, item.cost);
    if (item.code == tab.codeChoose) {
        // Noted for StepList, which scrolls to this entry after the last one is built.
        tab.indexChoose = index;
        if (click) click->OpenImageFront();
    } else if (click) {
        click->CloseImageFront();
    }
}

// Returns the sprite before anything is drawn into it: the camera fills its texture at the end of
// the frame, and the entry's image then shows the result.
SpritePtr PageConstructHero::DrawThumb(const Tab& tab, const GameObject& source, int index) {
    const GameObject* camTemplate = cameraThumb.get();
    GameObject* place = booth.get();
    if (!camTemplate || !place) return nullptr;
    // Pictures drawn in the same frame stand apart, each before its camera;
    // the cameras stand as for the heroes, so a list's own point frames it.
    const glm::vec3 apart(thumbSpacing * static_cast<float>(index), 0.0f, 0.0f);
    // With the default spacing of 10, entry 3 moves 30 along x, from 3100 to 3130, and entry 4
    // stands at 3140.
    const glm::vec3 point = tab.thumbPoint + apart;
    GameObject* model = CopyAt(source, place, point, tab.thumbScale, tab.hero ? kFaceOn : kBoardInList);
    if (tab.hero) {
        auto* ctl = model->GetComponent<HeroController>();
        ShowOnMenu(ctl, ctl ? ctl->aniIdleMenu : std::string());
    }
    GameObject* cam = Instantiate(*camTemplate, place->transform(), false);
    // With the default points a board stands at height 1.5 while its camera is reckoned from the
    // hero point at height 0, so raising pointShowThumSkis moves the board within its picture and
    // not the camera.
    cam->transform()->SetPosition(pointShowThumHero + apart + camTemplate->transform()->localPosition());
    cam->SetActive(true);
    // Both objects are listed before the target texture is tested, so FinishThumbs removes them
    // also when no picture comes out.
    thumbsDrawing_.push_back(model);
    thumbsDrawing_.push_back(cam);
    thumbsFrame_ = Time::frameCount();
    Camera* c = cam->GetComponent<Camera>();
    if (!c || !c->targetTexture) return nullptr;
    c->cullingMask = 1 << Layers::NameToLayer(kHeroLayer);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = c->targetTexture;
    sprite->rect = {0, 0, c->targetTexture->width(), c->targetTexture->height()};
    sprite->name = "Thumb" + std::string(tab.cacheKey) + tab.ItemOf(&source).code;
    return sprite;
}

// Several physics steps can fall in one frame. Pictures made in frame 120 survive another step in
// frame 120, as they are not drawn yet, and go in the first step of a later frame.
void PageConstructHero::FinishThumbs() {
    // Drawn at the end of the frame they were made in; gone in any later one.
    if (thumbsDrawing_.empty() || Time::frameCount() <= thumbsFrame_) return;
    for (const Handle<GameObject>& h : thumbsDrawing_)
        if (GameObject* go = h.get()) Destroy(go);
    thumbsDrawing_.clear();
}

// The looks are tested in the order chosen, unlocked, locked. A locked entry costing 500 gets the
// lock, a dimmed picture and "500" in the price colour; the other two show a word in place of the
// price.
void PageConstructHero::ShowEntryState(const Tab& tab, GameObject* entry, const std::string& code, float cost) const {
    const bool chosen = code == tab.codeUse;
    const bool unlocked = tab.Unlocked(code);
    if (GameObject* picture = Modules::GetChildGameObject(entry, "Thumb"))
        if (Image* image = picture->GetComponent<Image>()) image->color = unlocked ? kOwnedTint : kLockedTint;
    GameObject* state = Modules::GetChildGameObject(entry, "State");
    if (chosen) SetText(state, kGlyphChosen, kChosenColour);
    else if (unlocked) SetText(state, kGlyphUnlocked, kUnlockedColour);
    else SetText(state, kGlyphLock, kLockColour);
    GameObject* price = Modules::GetChildGameObject(entry, "Price");
    const std::string label = chosen     ? InLanguage(AllLanguages::heroSelected)
                              : unlocked ? InLanguage(AllLanguages::heroUnlocked)
                                         : std::to_string(static_cast<long long>(cost));
    SetText(price, label, chosen || unlocked ? kStateTextColour : kPriceColour);
    if (price) SetLocalizedText(price->GetComponent<Text>(), label, AllLanguages::listFontLangA);
}

// Renews the marks of entries already built without rebuilding them, so pictures and scroll
// position stay. The cost is looked up again from the template with the entry's code. Entries
// still to be built read the new state in AddEntry.
void PageConstructHero::RefreshEntries(const Tab& tab) {
    GameObject* content = tab.content.get();
    if (!content) return;
    for (Transform* child : content->transform()->children()) {
        GameObject* entry = child->gameObject();
        const std::string code = entry->name();
        for (const Handle<GameObject>& h : tab.templates)
            if (const CatalogueItem item = tab.ItemOf(h.get()); item.code == code)
                ShowEntryState(tab, entry, code, item.cost);
    }
}

void PageConstructHero::ResetButtonListHero(const std::string& codeActive) { ResetButtonList(HeroTab(), codeActive); }
void PageConstructHero::ResetButtonListSkis(const std::string& codeActive) { ResetButtonList(SkisTab(), codeActive); }

// Opens the front of the matching entry and closes the others. Entries built later get theirs in
// AddEntry, from codeChoose.
void PageConstructHero::ResetButtonList(const Tab& tab, const std::string& codeActive) {
    GameObject* content = tab.content.get();
    if (!content) return;
    for (Transform* child : content->transform()->children())
        if (auto* click = child->gameObject()->GetComponent<ChangeImageClick>())
            click->codeObject == codeActive ? click->OpenImageFront() : click->CloseImageFront();
}

// Both tabs share heroChooseShow, so the copy left by the other tab is removed here as well.
GameObject* PageConstructHero::ShowHeroCopy(const HeroController& source, const glm::vec3& point,
                                            const glm::vec3& scale, const glm::vec3& angles) {
    if (GameObject* old = heroChooseShow.get()) Destroy(old);
    GameObject* copy = CopyAt(*source.gameObject(), booth.get(), point, scale, angles);
    heroChooseShow = copy;
    return copy;
}

void PageConstructHero::LoadHeroChoose() {
    const Tab tab = HeroTab();
    HeroController* source = FindHero(codeHeroChoose);
    // An unknown code leaves the former preview, note and price in place.
    if (!source) return;
    GameObject* copy = ShowHeroCopy(*source, pointShowHero, scaleShowHero, kFaceOn);
    auto* ctl = copy->GetComponent<HeroController>();
    ShowOnMenu(ctl, ctl ? ctl->aniIdleMenu : std::string());
    ShowChoice(tab, tab.ItemOf(source->gameObject()));
    const auto& list = Modules::listHeroUse;
    const auto at = std::find_if(list.begin(), list.end(), [&](const Handle<GameObject>& h) { return h.get() == source->gameObject(); });
    const auto index = static_cast<size_t>(at - list.begin());
    // audioHero runs parallel to listHeroUse: the hero at index 2 sounds audioHero[2], and one
    // past the end of audioHero is silent.
    if (index < audioHero.size()) PlayAudioHero(audioHero[index]);
}

void PageConstructHero::LoadSkisChoose() {
    const Tab tab = SkisTab();
    GameObject* board = ListCharacterUse::FindSkis(codeSkisChoose);
    HeroController* rider = FindHero(Modules::codeHeroUse);
    if (!board || !rider) return;
    // The hero who rides is the chosen one, whichever the hero tab looked at.
    GameObject* copy = ShowHeroCopy(*rider, pointShowSkis, scaleShowSkis, kRiding);
    auto* ctl = copy->GetComponent<HeroController>();
    if (ctl) {
        ctl->mySkis = board;
        ShowOnMenu(ctl, ctl->aniRunSkis);
        // What the copy already carries as "Skis" is taken off before the looked-at board is put
        // on in its place.
        Modules::RemoveModelUseItem(copy->transform(), "Skis");
        Modules::SetModelUseItem(copy->transform(), ctl->codeBody, board, "Skis", true);
        // Set a second time because CopyAt ran before the board was attached, and the preview
        // camera draws this layer alone.
        Modules::SetLayer(copy, kHeroLayer, true);
        for (const Handle<GameObject>& part : ctl->listObjectHide)
            if (GameObject* go = part.get()) go->SetActive(false);
    }
    // The model shown is the rider, but the badge, note and price are the board's.
    ShowChoice(tab, tab.ItemOf(board));
}

// A note number out of range clears the description, since NoteText then returns an empty text.
void PageConstructHero::ShowChoice(const Tab& tab, const CatalogueItem& item) {
    SetBadge(tab.iconSale.get(), item.iconSale);
    SetLocalizedText(tab.textNote.get(), tab.NoteText(item.note), AllLanguages::listFontLangA);
    ShowValue(tab, item.code, item.cost);
}

}  // namespace rw
