// railwind-rush: the game.
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/app.h"
#include "app/content_location.h"
#include "app/heap_pages.h"
#include "app/reminder_delivery.h"
#include "engine/core/content.h"
#include "engine/core/printable.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "game/text/text_export.h"
#include "game/text/text_page.h"

namespace {

// Reads the text tables; false (with one line on stderr) when they are broken.
bool LoadTexts() {
    try {
        rw::AllLanguages::Load(rw::Content::root());
    } catch (const rw::ContentError& e) {
        std::fprintf(stderr, "railwind-rush: %s\n", e.what());
        return false;
    }
    rw::AllLanguages::FillComposites(rw::Modules::coinBonusInvite);
    return true;
}

// --list-texts: the text tables as JSON on stdout; no window, no settings store.
int ListTexts() {
    rw::PrintTexts(std::cout);
    return std::cout ? 0 : 1;
}

// --lang: the code must be one of the table's languages.
bool KnownLanguage(const std::string& code) {
    if (rw::LanguageIndex(code) >= 0) return true;
    std::string codes;
    for (const std::string& c : rw::AllLanguages::listLangShort) codes += " " + c;
    std::fprintf(stderr, "railwind-rush: unknown language '%s' for --lang (one of:%s)\n",
                 rw::Printable(code).c_str(), codes.c_str());
    return false;
}

// Finds the content folder (app/content_location.h); false, with one line naming
// the folders tried, when there is none.
bool FindContent(const char* argv0) {
    const rw::ContentSearch search = rw::FindContentDir(rw::ProgramPath(argv0), std::getenv("RAILWIND_CONTENT_DIR"));
    if (search.found) {
        rw::Content::SetRoot(*search.found);
        return true;
    }
    std::string tried;
    for (const std::string& dir : search.tried) tried += (tried.empty() ? "" : ", ") + rw::Printable(dir);
    std::fprintf(stderr, "railwind-rush: no game content found (looked in %s; RAILWIND_CONTENT_DIR names another folder)\n",
                 tried.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    rw::BackHeapWithHugePages();
    rw::Options options;
    try {
        options = rw::ParseOptions(argc, argv);
    } catch (const rw::UsageError& e) {
        std::fprintf(stderr, "railwind-rush: %s (railwind-rush --help lists the options)\n", e.what());
        return 2;
    }
    if (options.help) {
        std::fputs(rw::HelpText().c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (!FindContent(argc > 0 ? argv[0] : nullptr)) return 1;
    // Every run reads the text tables first: the saved language choice at
    // start-up picks from them.
    if (!LoadTexts()) return 1;
    if (options.listTexts) return ListTexts();
    if (options.deliverReminders) return rw::DeliverReminders(options);
    if (!options.lookLanguage.empty() && !KnownLanguage(options.lookLanguage)) return 2;
    if (!options.serverUrl.empty()) rw::Modules::SetServerAddress(options.serverUrl);
    if (!options.roomsAddress.empty()) rw::Modules::linkRooms = options.roomsAddress;
    return rw::RunApp(options);
}
