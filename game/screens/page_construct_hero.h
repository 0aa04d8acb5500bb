#pragma once
// The hero and board page: two tabs, each with a list of every template
// (Modules::listHeroUse, listSkisUse), a big preview of the one looked at,
// its description, and a button that unlocks it for its price in coins or
// selects it once unlocked. It sits on the child "MainCamera" of
// Modules::containHeroConstruct.
//
// Previews are drawn off the track, in the page's booth (`booth`): the big
// preview by a camera that draws into the page's preview image every frame;
// each list entry's picture by a camera that draws once into a sprite of its
// own, kept for the page's life (one per code), so a list that is built again
// costs no drawing. List entries are built a few per physics step.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace rw {

class AudioSource;
class Camera;
class HeroController;
class SkisController;
struct CatalogueItem;

class PageConstructHero final : public Component {
    RW_COMPONENT(PageConstructHero)

public:
    Handle<Text> textKey, textCoin, textHighScore;
    Handle<GameObject> panelBuyHero, panelBuySkis;
    Handle<Text> textValueHero, textValueSkis;
    Handle<Text> textNoteHero, textNoteSkis;
    Handle<GameObject> contentHero, contentSkis;
    Handle<GameObject> itemTempHero, itemTempSkis;
    glm::vec3 pointShowHero{3000.0f, 0.0f, 0.0f}, pointShowSkis{3000.0f, 0.3f, 0.0f};
    glm::vec3 pointShowThumHero{3100.0f, 0.0f, 0.0f}, pointShowThumSkis{3100.0f, 1.5f, 0.0f};
    glm::vec3 scaleShowHero{1.0f}, scaleShowSkis{1.0f}, scaleShowThumHero{1.0f}, scaleShowThumSkis{1.0f};
    glm::vec4 colorError{0.898f, 0.282f, 0.302f, 1.0f};
    std::vector<float> valueScrollHero, valueScrollSkis;
    std::vector<std::string> audioHero;  // sound names, one per hero in list order
    Handle<Image> iconHeroSale, iconSkisSale;
    glm::vec4 colorOriginButBuyHero{1.0f}, colorOriginButBuySkis{1.0f};
    std::string valueOriginButBuyHero, valueOriginButBuySkis;
    Handle<GameObject> heroChooseShow;
    std::string codeHeroChoose, codeSkisChoose;
    int indexChooseHero = 0;
    bool mesLoadListHero = false;
    int runLoadListHero = 0;
    int indexChooseSkis = 0;
    bool mesLoadListSkis = false;
    int runLoadListSkis = 0;
    bool showErrorHero = false, showErrorSkis = false;
    Handle<Text> textCharactersA, textCharactersB, textHoverboardA, textHoverboardB, textPlay;

    // ---- the drawing of previews ----
    // Off-track place of the previews; its position is set from pointShowHero.
    Handle<GameObject> booth;
    // Camera of the big preview (draws into imagePreview's sprite).
    Handle<GameObject> cameraPreview;
    Handle<Image> imagePreview;
    // Template of the camera that draws one list picture, placed relative to
    // the list's preview point.
    Handle<GameObject> cameraThumb;
    // Entries built per physics step while a list builds.
    int entriesPerStep = 2;
    // Horizontal gap between list pictures being drawn in the same step.
    float thumbSpacing = 10.0f;
    // Where the voices sound (the page's own source).
    Handle<AudioSource> audioSource;

    void CallStart();
    void ButtonBuyHeroClick(bool playAudio);
    void ButtonBuySkisClick(bool playAudio);
    void ButtonHeroClick(const std::string& codeHero);
    void ButtonSkisClick(const std::string& codeSkis);
    void ButtonCoinHeroClick();
    void ButtonCoinSkisClick();
    void ButtonPlayClick();
    void ButtonGoHomeClick();
    void ButtonRankClick();
    void LoadHeroChoose();
    void LoadSkisChoose();
    void LoadListHero();
    void LoadListSkis();
    void ResetButtonListHero(const std::string& codeActive);
    void ResetButtonListSkis(const std::string& codeActive);
    void ShowMessageErrorHero(const std::string& textError);
    void ShowMessageErrorSkis(const std::string& textError);
    void ResetValueOriginHero();
    void ResetValueOriginSkis();
    void PlayAudioHero(const std::string& audioPlay);
    void ChangeAllLanguage();

    // The template of that code in the published lists, or null.
    static HeroController* FindHero(const std::string& idHero);
    static SkisController* FindSkis(const std::string& idSkis);
    // Every hero and board with its code, price, unlocked and chosen (the
    // state dump's "listCharacterUse" and "listSkisUse").
    static nlohmann::json DumpHeroes();
    static nlohmann::json DumpSkis();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

private:
    // What a tab's list, value text and saves are: the two tabs share every
    // step of their lists and their buy button.
    struct Tab;
    Tab HeroTab();
    Tab SkisTab();
    void LoadList(const Tab& tab);
    void StepList(const Tab& tab);
    void AddEntry(const Tab& tab, int index);
    // A camera and a copy of the template that draw the entry's picture at
    // the end of this frame; null when nothing can draw it.
    SpritePtr DrawThumb(const Tab& tab, const GameObject& source, int index);
    void FinishThumbs();
    void ShowEntryState(const Tab& tab, GameObject* entry, const std::string& code, float cost) const;
    void RefreshEntries(const Tab& tab);
    void ShowChoice(const Tab& tab, const CatalogueItem& item);
    void ButtonCoinClick(const Tab& tab);
    void ShowValue(const Tab& tab, const std::string& code, float price);
    void ResetValueOrigin(const Tab& tab);
    void ShowMessageError(const Tab& tab, const std::string& textError);
    void ResetButtonList(const Tab& tab, const std::string& codeActive);
    void LeaveToMain();
    // Replaces the big preview by a copy of `source`.
    GameObject* ShowHeroCopy(const HeroController& source, const glm::vec3& point, const glm::vec3& scale,
                             const glm::vec3& angles);

    // Pictures of list entries by list ("H"/"S") and code, drawn once.
    std::map<std::string, SpritePtr> thumbs_;
    // Cameras and copies drawing pictures in frame thumbsFrame_; they go in a later frame.
    std::vector<Handle<GameObject>> thumbsDrawing_;
    int64_t thumbsFrame_ = 0;
    // The scene's camera, switched off while the page shows.
    Handle<Camera> sceneCamera_;
};

}  // namespace rw
