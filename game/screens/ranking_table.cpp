/*
 * Turns the rows of a ranking reply into a fresh table and can read that table back as JSON.
 * DrawTable replaces the tab's old table, copies the template's first row once per further row and
 * hands each to FillRow, which writes the texts, colours and avatar request. RankingTab holds
 * references, so the new panel and the avatar list are written straight into the owner's fields.
 * IsOwnRow decides the accent colour, and TableRows later recognises the player's row by that
 * colour alone.
 */
#include "game/screens/ranking_table.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/online/ghost_widgets.h"
#include "game/online/score_service.h"
#include "game/state/localized_label.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "protocol/score_protocol.h"

namespace rw {

namespace {

// The accent that marks the player's own row.
constexpr glm::vec4 kOwnTint{0.961f, 0.773f, 0.094f, 1.0f};

// A missing label reads as empty text, so one incomplete row does not break the dump.
std::string LabelOf(GameObject* row, const char* name) {
    const Text* t = ChildText(row, name);
    return t ? t->text : std::string();
}

// A row without a name reads as the page's "no name".
const std::string& ShownName(const std::string& name) {
    return name == rwproto::kNone || name.empty() ? InLanguage(AllLanguages::topNoName) : name;
}

void FillRow(GameObject& item, const RankingRow& row, size_t line, const RankingTab& tab, Component& owner,
             bool loadAvatars) {
    Image* background = item.GetComponent<Image>();
    const bool own = IsOwnRow(row);
    // The own row takes the accent at 35 percent opacity in place of the stripe, never both.
    if (background && own) background->color = kOwnTint * glm::vec4(1.0f, 1.0f, 1.0f, 0.35f);
    else if (background && line % 2 == 1) background->color = Modules::colorListLine * background->color;
    Text* name = ChildText(&item, "Name");
    // The name is required: at(0) throws on a row without fields, while the avatar and score below
    // are optional.
    SetLocalizedText(name, ShownName(row.fields.at(0)), AllLanguages::listFontLangA);
    if (name && own) name->color = kOwnTint;
    // Each row gets a slot even when nothing is downloaded, so a slot's position matches the row's
    // place in the table.
    tab.listAvatar.emplace_back();
    const int position = static_cast<int>(tab.listAvatar.size()) - 1;
    GameObject* avatar = Modules::GetChildGameObject(&item, "Avatar");
    if (loadAvatars && avatar && row.fields.size() > 1)
        owner.StartCoroutine(ScoreService::LoadAvatar(row.fields[1], position, avatar, tab.listAvatar));
    SetLabelText(Modules::GetChildGameObject(&item, "Score"), row.fields.size() > 2 ? row.fields[2] : "");
    SetLabelText(Modules::GetChildGameObject(&item, "Index"), std::to_string(row.number));
}

}  // namespace

bool IsOwnRow(const RankingRow& row) {
    if (row.fields.size() < 3 || row.fields[0] != Modules::fbName) return false;
    // The best score is rounded and printed without decimals to compare as text: 1234.4 matches
    // "1234".
    return row.fields[2] == std::to_string(static_cast<long long>(std::nearbyint(Modules::totalScore)));
}

void ShowLoading(const RankingTab& tab) {
    GameObject* loading = tab.panelLoading.get();
    if (!loading) return;
    loading->SetActive(true);
    loading->BroadcastMessage("CallStart");
}

void DrawTable(const RankingTab& tab, const std::vector<RankingRow>& rows, Component& owner, bool loadAvatars) {
    if (rows.empty()) {
        ShowLoading(tab);
        return;
    }
    // Emptied only once there are rows to draw, so slot numbers start at 0 again for the new
    // table.
    tab.listAvatar.clear();
    if (GameObject* old = tab.panelTop.get()) Destroy(old);
    tab.panelTop = nullptr;
    const GameObject* tpl = tab.listTemp.get();
    GameObject* parent = tab.parentList.get();
    if (!tpl || !parent) return;
    GameObject* table = Engine::Current().Instantiate(*tpl, parent->transform(), false);
    table->SetActive(true);
    if (auto* rect = table->GetComponent<RectTransform>()) rect->SetAnchoredPosition(glm::vec2(tab.pointList));
    else table->transform()->SetLocalPosition(tab.pointList);
    tab.panelTop = table;
    GameObject* content = Modules::GetChildGameObject(table, "Content");
    GameObject* first = content ? Modules::GetChildGameObject(content, "Item") : nullptr;
    if (!first) return;
    // Every row is copied from the untouched template before any is filled.
    std::vector<GameObject*> items{first};
    // A copy of a filled row would carry its tint and name colour into the others.
    for (size_t i = 1; i < rows.size(); ++i) items.push_back(Engine::Current().Instantiate(*first, content->transform(), false));
    for (size_t i = 0; i < rows.size(); ++i) {
        items[i]->SetActive(true);
        FillRow(*items[i], rows[i], static_cast<size_t>(rows[i].number - 1), tab, owner, loadAvatars);
    }
    if (GameObject* loading = tab.panelLoading.get()) loading->SetActive(false);
}

nlohmann::json TableRows(const Handle<GameObject>& table) {
    nlohmann::json out = nlohmann::json::array();
    GameObject* content = table ? Modules::GetChildGameObject(table.get(), "Content") : nullptr;
    if (!content) return out;
    for (Transform* t : content->transform()->children()) {
        GameObject* row = t->gameObject();
        const Text* name = ChildText(row, "Name");
        // The exact colour comparison works because FillRow assigns this same constant.
        out.push_back({{"index", LabelOf(row, "Index")},
                       {"name", LabelOf(row, "Name")},
                       {"score", LabelOf(row, "Score")},
                       {"own", name && name->color == kOwnTint}});
    }
    return out;
}

}  // namespace rw
