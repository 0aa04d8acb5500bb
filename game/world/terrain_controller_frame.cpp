// The sequencer's per-frame work: the game-over push-back, moving and
// recycling the pieces, the score and the score-to-beat indicator.
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/online/ghost_widgets.h"
#include "game/online/panel_high_score_now.h"
#include "game/online/score_service.h"
#include "game/state/localized_label.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "game/world/terrain_controller.h"
#include "game/world/terrain_information.h"
#include "game/world/track_piece.h"

namespace rw {

namespace {
// Requests closer than this to the previous one are ignored.
constexpr float kAvatarGate = 0.2f;
// In seconds. Together with the 0.2 s gate it gives the five badges Start keeps ready; a longer
// life or a shorter gate needs more copies.
constexpr float kBadgeLife = 1.0f;
}  // namespace

// PushBack comes before the status test because it works only once the run is over. The
// empty-track test must precede MoveAndRecycle, which reads both ends of the list.
void TerrainController::LateUpdate() {
    PushBack();
    if (Modules::statusGame != StatusGame::play && Modules::statusGame != StatusGame::bonusEffect) return;
    if (GameObject* intro = Modules::panelBGEffectBonus.get();
        intro && intro->activeInHierarchy() && !Modules::runAffterDownBonus)
        return;
    if (listShowTerrain.empty()) return;
    const float d = numEditSpeed * Modules::speedGame * Modules::speedAddMoreUse * Time::deltaTime();
    MoveAndRecycle(d);
    // The guide and the backward half move the track but score nothing. The direction is read
    // after the move, since recycling may just have turned the road around.
    if (Modules::gameGuide == "YES" || runFront == -1) return;
    Modules::scorePlayer += d * pointBySpeed * static_cast<float>(Modules::xPointPlayer);
    ShowScore();
    UpdateScoreToBeat();
}

// Pushes the track away by a fixed step per frame until the first piece has moved more than
// distanEffect. From depth 0 with steps of 0.25, twelve reach 3.0 and the thirteenth ends the
// effect. getPointFirst makes sure the starting depth is noted once.
void TerrainController::PushBack() {
    if (Modules::statusGame != StatusGame::over || Modules::runGameOverEffect) return;
    if (listShowTerrain.empty() || !listShowTerrain.front()) return;
    if (!Modules::getPointFirst) {
        Modules::getPointFirst = true;
        pointFirst = PieceDepth(*listShowTerrain.front());
    }
    for (const auto& h : listShowTerrain)
        if (GameObject* p = h.get()) MovePiece(*p, speedEffect);
    if (PieceDepth(*listShowTerrain.front()) > pointFirst + distanEffect) Modules::runGameOverEffect = true;
}

void TerrainController::MoveAndRecycle(float d) {
    const float dz = runFront == 1 ? -d : d;
    for (const auto& h : listShowTerrain)
        if (GameObject* p = h.get()) MovePiece(*p, dz);
    GameObject* first = listShowTerrain.front().get();
    GameObject* last = listShowTerrain.back().get();
    if (!first || !last) return;
    // Running forward, a piece of length 10 goes once its centre is at -20, so its far edge lies
    // 15 behind the origin. Running backward, the newest piece's centre reaching -15 calls for
    // another.
    const bool behind = runFront == 1 ? PieceDepth(*first) <= -0.5f * PieceLength(*first) - destanShowMore
                                      : PieceDepth(*last) >= -destanShowMore;
    if (!behind) return;
    first->SetActive(false);
    // Hidden and removed before the laying: the piece may be needed again at once, and the turn of
    // the bonus road takes the list's size as its next index.
    listShowTerrain.erase(listShowTerrain.begin());
    AddNewTerrain(true);
}

void TerrainController::ShowScore() {
    const int shown = RoundToInt(Modules::scorePlayer);
    if (shown == shownScore_) return;
    Text* text = Modules::textScorePlay ? Modules::textScorePlay->GetComponent<Text>() : nullptr;
    if (!text) return;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%07d", shown);
    text->text = buf;
    // Noted only after the label was written, so a missing label is tried again next frame.
    shownScore_ = shown;
}

// Shows the gap to the target, or handles one overtaking per call. The last entry of fbHighScore
// belongs to the current target: with {900, 500, 200} and 200 beaten, 500 becomes the target and
// 200 is dropped. With one entry left the panel is hidden; with none, the own best was beaten.
void TerrainController::UpdateScoreToBeat() {
    GameObject* panel = Modules::panelHighScoreNow.get();
    if (!panel || !panel->activeInHierarchy()) return;
    if (Modules::scorePlayer < Modules::totalScoreNow) {
        const int gap = RoundToInt(Modules::totalScoreNow - Modules::scorePlayer);
        if (gap == shownGap_) return;
        if (Text* t = Modules::textHighScore ? Modules::textHighScore->GetComponent<Text>() : nullptr) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%d", gap);
            t->text = buf;
            shownGap_ = gap;
        }
        return;
    }
    // Forgotten so that the next target's gap is written even if the number is the same.
    shownGap_ = -1;
    Image* avatar = ChildImage(panel, "Avatar");
    Text* label = ChildText(panel, "TextHighScore");
    // Picture and name are taken for the badge before the panel is refilled with the next
    // opponent.
    const SpritePtr picture = avatar ? avatar->sprite() : nullptr;
    const size_t n = Modules::fbHighScore.size();
    // The own best carries its own caption; an opponent the panel's name.
    const std::string beaten = n == 0 ? InLanguage(AllLanguages::playHighScore) : label ? label->text : std::string();
    PanelHighScoreNow::NoteOvertaking(beaten, Modules::totalScoreNow);
    CreateEffectAvatar(picture, beaten);
    if (n == 0) {
        panel->SetActive(false);
        return;
    }
    if (n == 1) {
        panel->SetActive(false);
    } else {
        // Stays in place when LoadImage ignores the request for coming too soon.
        if (avatar) avatar->SetSprite(Modules::iconAvatarNull);
        if (n - 2 < Modules::fbAvatarEnemy.size()) LoadImage(Modules::fbAvatarEnemy[n - 2]);
        if (n - 2 < Modules::fbNameEnemy.size())
            SetLocalizedText(label, UpperName(Modules::fbNameEnemy[n - 2]), AllLanguages::listFontLangA);
        Modules::totalScoreNow = Modules::fbHighScore[n - 2];
    }
    if (!Modules::fbAvatarEnemy.empty()) Modules::fbAvatarEnemy.pop_back();
    if (!Modules::fbNameEnemy.empty()) Modules::fbNameEnemy.pop_back();
    Modules::fbHighScore.pop_back();
}

void TerrainController::CreateEffectAvatar(SpritePtr picture, const std::string& name) {
    const float now = Time::time();
    if (now - oldTimeEffect < kAvatarGate) return;
    // Noted before the template is checked, so a request without one also holds back the next.
    oldTimeEffect = now;
    GameObject* tpl = effectAvatar.get();
    GameObject* parent = containEffectAvatar.get();
    if (!tpl || !parent) return;
    // One per overtaking, gone after its life: a kept copy shows the next.
    GameObject* badge = Engine::Current().InstantiateReused(*tpl, parent->transform(), false);
    if (Image* img = ChildImage(badge, "Avatar")) img->SetSprite(std::move(picture));
    SetLocalizedText(ChildText(badge, "TextHighScore"), name, AllLanguages::listFontLangA);
    Destroy(badge, kBadgeLife);
}

void TerrainController::LoadImage(const std::string& url) {
    const float now = Time::time();
    if (now - oldTimeLoad < kAvatarGate) return;
    // This gate has its own clock, so a badge just shown does not hold back a download.
    oldTimeLoad = now;
    GameObject* avatar = Modules::panelHighScoreNow ? Modules::GetChildGameObject(Modules::panelHighScoreNow.get(), "Avatar")
                                                    : nullptr;
    if (avatar) StartCoroutine(ScoreService::LoadAvatar(url, 0, avatar, avatarPictures_));
}

}  // namespace rw
