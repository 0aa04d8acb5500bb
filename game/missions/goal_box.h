#pragma once
// The box flow shared by the missions box (MissionsController) and the challenge
// box (ChallengeController): at every reset of the main screen the box refreshes
// and, with no definition in use, fetches the day's definition from the score
// server; an accepted reply is offered (and taken at once by the first offer after
// a start with nothing in use); Apply takes an offer, Cancel drops the definition
// in use and fetches again, Close saves and closes. The caption is the state: a
// Cancel caption, in any language, means a definition is in use.
//
// Each controller sits on the root of its box (MissionsBox, ChallengeBox), which is
// hidden while closed; its fetches run on the main camera, which is always active.
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace rw {

// What differs between the two boxes: the Modules fields of the definition, its
// saving and run reset, the script, the table key, the field count and the texts.
struct GoalBoxKind {
    std::string& use;
    std::string& offered;
    std::string& old;
    bool& isNew;
    bool& autoGet;
    void (*save)();
    void (*reset)();
    const std::string& link;
    std::string_view table;
    std::size_t fields;
    const std::vector<std::string>& title;
    const std::vector<std::string>& info;
    const std::vector<std::string>& note;
    const std::vector<std::string>& noContent;
};

class GoalBoxController : public Component {
public:
    Handle<GameObject> messageBox;
    Handle<GameObject> parentContent;
    Handle<Image> imageButApplyCancel;
    glm::vec4 colorApply{0.188f, 0.643f, 0.424f, 1.0f};
    glm::vec4 colorCancel{0.85f, 0.28f, 0.26f, 1.0f};
    float requestTime = 0.1f;
    float maxTime = 10.0f;
    Handle<Text> textTitle, textInfo, textNote, textNoContent, textApplyCancel;

    // Refreshes the box; fetches when no definition is in use.
    void StartShowMessage(bool updateLanguages);
    // Sets the fonts and texts of the current language.
    void UpdateLanguage();
    void ButtonApplyCancelClick();
    void ButtonCloseClick();
    // The no-content state: Apply caption and the no-content text.
    void HandleFailLoad();
    // Fills the content group from a definition.
    virtual void SetValueContent(const std::string& dataString) = 0;
    // True when the reply may be offered: not "null" or empty, exactly the
    // kind's field count, and not the definition completed earlier today.
    bool Accepts(const std::string& reply) const;

    void Reflect(Reflector& r) override;

protected:
    explicit GoalBoxController(const GoalBoxKind& kind) : kind_(kind) {}
    // The take (GetNewMissions, GetNewChallenge) and the fetch (GetValueMissions,
    // GetValueChallenge) under each box's own names.
    void Take();
    void StartFetch();

private:
    static Coroutine Fetch(Handle<GoalBoxController> box);
    void ApplyReply(const std::string& reply);
    void SetCaption(bool cancel);
    bool CaptionIsCancel() const;

    const GoalBoxKind& kind_;
};

}  // namespace rw
