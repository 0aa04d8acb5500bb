// The sharing operations of Modules: the link share of the game with the player's
// score, and the hero it unlocks.
#include <algorithm>
#include <sstream>

#include "game/online/score_service.h"
#include "game/services/facebook_controller.h"
#include "game/services/social_client.h"
#include "game/state/localized_label.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

void Modules::ClickShareFB() {
    using AL = AllLanguages;
    std::ostringstream score;
    score << totalScore;  // the default decimal form of a float
    const std::string text = InLanguage(AL::menuInforDetail) + ". " + InLanguage(AL::menuInforStart) + " " +
                             score.str() + " " + InLanguage(AL::menuInforEnd);
    FacebookController* host = FacebookController::Find();
    if (!host || !SocialClient::SignedIn()) return;
    const HttpTransferPtr t =
        SocialClient::Share(AL::gameName, text, linkIconGame, linkChange + linkStoreGame, std::llround(totalScore));
    host->StartCoroutine([](HttpTransferPtr shared) -> Coroutine {
        for (ReplyWait wait(shared); wait.waiting();) co_await wait.Next();
        RewardShareFB();
    }(t));
}

void Modules::RewardShareFB() {
    if (CheckReceivedFB()) return;
    listHeroUnlock.push_back(codeHeroReward);
    SaveListHeroUnlock();
}

bool Modules::CheckReceivedFB() {
    return std::find(listHeroUnlock.begin(), listHeroUnlock.end(), codeHeroReward) != listHeroUnlock.end();
}

}  // namespace rw
