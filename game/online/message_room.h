#pragma once
// The room box of the lobby: the room's name and head count, the competitor's
// name, and for the room's master the kick and start buttons (usable once the
// room is full). It opens when the player's room is made or joined from the
// lobby and shows the names again whenever they change.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace rw {

class MessageRoom final : public Component {
    RW_COMPONENT(MessageRoom)

public:
    Handle<Text> textTitleMessage, nameCompetitor;
    Handle<GameObject> butKick, butStart;  // with ButtonStatus

    void CallStart() { ResetDefault(); }
    void ResetDefault();
    void UpdateStatus();
    void ButtonKick();
    void ButtonStart();
    void ButtonClose();
    void Reflect(Reflector& r) override;

private:
    void SetButtons(bool usable);
    void SetTitle(const char* count);
};

}  // namespace rw
