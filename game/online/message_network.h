#pragma once
// The room lobby: the open rooms of the service (at most ten rows, refreshed
// every 3 s while the player is in no room), the player's and the room's name,
// create, join at random or join a listed room, and a tab with the live-race
// ranking. The names are saved as they are checked.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "engine/ui/input_field.h"
#include "engine/platform/room_client.h"
#include "engine/ui/text.h"
#include "game/online/ranking_rows.h"
#include "game/online/score_caller.h"

namespace rw {

class MessageNetwork final : public ScoreCaller, public RoomListener {
    RW_COMPONENT(MessageNetwork)

public:
    static constexpr float kRefreshSeconds = 3.0f;
    static constexpr float kGateSeconds = 1.0f;
    static constexpr float kQuickMessageSeconds = 1.0f;
    static constexpr float kWarnSeconds = 1.0f;
    static constexpr int kMaxRows = 10;
    // The lobby's own messages, in English only.
    static constexpr const char* kNameTaken = "Room name already exists, please enter another name!";
    static constexpr const char* kNoRoom = "No room is found at this time, please create a new room!";
    static constexpr const char* kRaceStarted = "The race was started in this room, please choose another room!";

    Handle<GameObject> contentFullA, loadingTextA, contentFullB, loadingTextB;
    Handle<InputField> inputNamePlay, inputNameRoom;
    glm::vec4 originColorPlay{1.0f}, originColorRoom{1.0f};
    glm::vec4 colorWarn{0.898f, 0.282f, 0.302f, 1.0f};
    Handle<GameObject> contentListRoom;
    Handle<GameObject> quickMessageBox;
    Handle<Text> textContentMessage;
    Handle<GameObject> panelNetwork, panelRanking;
    Handle<GameObject> listTempMultiPlayer;
    glm::vec3 pointListMultiPlayer{0.0f};
    Handle<GameObject> panelTopMultiPlayer;
    std::vector<TexturePtr> listAvatarMultiPlayer;

    void CallStart();
    void UpdateRooms();
    void ButtonCreateRoom();
    void ButtonJoinRandom();
    void ButtonJoinSelect(const std::string& nameRoom);
    void ButtonCloseBox();
    void ButtonNetwork();
    void ButtonRanking();
    void StartLoadRanking();
    // The gate: once the post is accepted, fetches the live-race table.
    void PostDataMultiplayer();
    bool CheckAndSavePlay();
    bool CheckAndSaveRoom();
    void ShowQuickMessage(const std::string& messageInput, float timeHide);
    void HideQuickMessage();
    void ReturnColorPlay();
    void ReturnColorRoom();

    // The service's answers to the lobby's requests, while the lobby is open.
    void OnCreateRoomFailed(const std::string& reason) override;
    void OnJoinRoomFailed(const std::string& reason) override;
    void OnJoinRandomFailed(const std::string& reason) override;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

private:
    // Trims the field; an empty name turns the placeholder red for a moment.
    bool CheckName(InputField* field, std::string& saved, void (*save)(), const char* restore);
    void DrawRanking(const std::vector<RankingRow>& rows);
};

}  // namespace rw
