/*
 * Builds the finished texts from marked pieces held by name. FillComposites works on a copy of
 * each piece, so the marks survive and it can run again with another name or coin amount.
 */
#include "game/text/composite_texts.h"

#include <map>

#include "game/text/all_languages.h"

namespace rw {
namespace {

const CompositeText kComposites[] = {
    {"menuNoteInvite", kCoinBonusInviteMark, &AllLanguages::menuNoteInvite},
    {"menuInforDetail", kGameNameMark, &AllLanguages::menuInforDetail},
    {"menuInforEnd", kGameNameMark, &AllLanguages::menuInforEnd},
};

void ReplaceAll(std::string& text, std::string_view mark, const std::string& value) {
    // Resumes after the inserted value, so a value containing the mark cannot loop for ever.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
}

}  // namespace

std::span<const CompositeText> CompositeTexts() {
    return kComposites;
}

std::vector<std::string>& CompositePieces(std::string_view name) {
    static std::map<std::string, std::vector<std::string>, std::less<>> pieces;
    // An unknown name gets a new empty list.
    return pieces[std::string(name)];
}

void AllLanguages::FillComposites(int coinBonusInvite) {
    const std::string coins = std::to_string(coinBonusInvite);
    for (const CompositeText& composite : kComposites) {
        std::vector<std::string> texts = CompositePieces(composite.name);
        for (std::string& text : texts) {
            ReplaceAll(text, kGameNameMark, gameName);
            ReplaceAll(text, kCoinBonusInviteMark, coins);
        }
        *composite.target = std::move(texts);
    }
    // One title per language code, so listLangShort must be filled first.
    notifiTitle.assign(listLangShort.size(), gameName);
}

}  // namespace rw
