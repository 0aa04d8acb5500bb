/*
 * Builds a fresh table from parsed rows and puts it in the tab's slot in place of the old one. The
 * first usable row fills the template's own item and later rows fill copies of it. Texts are set
 * at once, while pictures arrive later through coroutines on the host that write into the tab's
 * cache.
 */
#include "game/online/ranking_table.h"

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "game/online/score_service.h"
#include "game/state/localized_label.h"
#include "game/state/message_box.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

namespace rw {

bool DrawRankingTable(const std::vector<RankingRow>& rows, RankingTableSpot tab, Component& host) {
    if (rows.empty() || !tab.templ) return false;
    // The tab is passed by value, but its avatars and current members are references, so clearing
    // and assigning them changes the caller's own variables.
    tab.avatars.clear();
    if (GameObject* old = tab.current.get()) Engine::Current().Destroy(old);
    GameObject* table = Engine::Current().Instantiate(*tab.templ, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), nullptr);
    table->SetActive(true);
    tab.current = Handle<GameObject>(table);
    GameObject* content = Modules::GetChildGameObject(table, "Content");
    GameObject* item = Modules::GetChildGameObject(content, "Item");
    const bool downloads = Modules::containAchievement && Modules::containAchievement->activeInHierarchy();
    bool first = true;
    for (const RankingRow& row : rows) {
        if (!item || !row.usable()) continue;
        const int i = row.number - 1;
        GameObject* line = first ? item : CopyInto(*item, content->transform(), glm::vec3(0.0f));
        first = false;
        line->SetActive(true);
        if (i % 2 == 1)
            if (Image* background = line->GetComponent<Image>()) background->color = Modules::colorListLine;
        SetLocalizedText(Modules::GetChildGameObject(line, "Name"), row.name(), AllLanguages::listFontLangA);
        tab.avatars.push_back(nullptr);
        if (downloads)
            host.StartCoroutine(ScoreService::LoadAvatar(row.avatar(), static_cast<int>(tab.avatars.size()) - 1,
                                                         Handle<GameObject>(Modules::GetChildGameObject(line, "Avatar")),
                                                         tab.avatars));
        SetLocalizedText(Modules::GetChildGameObject(line, "Score"), row.score(), AllLanguages::listFontLangA);
        SetLocalizedText(Modules::GetChildGameObject(line, "Index"), std::to_string(i + 1), AllLanguages::listFontLangA);
    }
    table->transform()->SetParent(tab.parent, false);
    table->transform()->SetLocalPosition(tab.point);
    return true;
}

}  // namespace rw
