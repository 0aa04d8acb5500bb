/*
 * Turns the names a scene lists into shared pictures and sounds. Awake registers the game's icons,
 * so that Start can look names up and store the results in Modules and AllLanguages. Start also
 * fills the waiting label and sets the frame pacing. One table of clip names drives both the
 * publishing and the reflection of sounds.
 */
#include "game/state/list_resources_game.h"

#include "engine/audio/sound_library.h"
#include "engine/platform/frame_rate.h"
#include "engine/ui/sprite_library.h"
#include "game/state/localized_label.h"
#include "game/state/modules.h"
#include "game/state/resource_icons.h"
#include "game/text/all_languages.h"

namespace rw {

namespace {
SpritePtr Picture(const std::string& name) { return name.empty() ? nullptr : SpriteLibrary::Find(name); }

// Keeps one entry per name, in order, so indexes still match: an empty name leaves a null picture
// in its place.
std::vector<SpritePtr> Pictures(const std::vector<std::string>& names) {
    std::vector<SpritePtr> out;
    out.reserve(names.size());
    for (const std::string& n : names) out.push_back(Picture(n));
    return out;
}

AudioClipPtr Clip(const std::string& name) { return name.empty() ? nullptr : SoundLibrary::Get(name); }
}  // namespace

// References can be bound only here, and they must be in place before Reflect hands the lists out
// as fields.
ListResourcesGame::ListResourcesGame()
    : listFontLangA(AllLanguages::listFontLangA),
      listFontLangB(AllLanguages::listFontLangB),
      listMissions(Modules::listMissions),
      listChallenge(Modules::listChallenge) {}

// The icons exist before any component of the scene names them.
void ListResourcesGame::Awake() { RegisterResourceIcons(); }

void ListResourcesGame::Start() {
    // Only the flags are guarded; the item and bonus icons below are replaced even by an empty
    // list.
    if (!listIconLang.empty()) AllLanguages::listIconLang = Pictures(listIconLang);
    Modules::listIconItem = Pictures(listIconItem);
    Modules::listIconBonus = Pictures(listIconBonus);
    // Taken by reference, so each icon lands in the published mission list itself.
    for (ListMissionsClass& kind : listMissions) kind.icon = Picture(kind.iconName);
    Modules::iconHeadStart = Picture(iconHeadStart);
    Modules::iconScoreBooster = Picture(iconScoreBooster);
    Modules::iconAvatarNull = Picture(iconAvatarNull);
    Modules::audioSource = audioSource;
// Expands to one assignment per name in the table, so Modules needs a member of the same name for
// each clip. A name added to the table is published and reflected without further lines here.
#define RW_PUBLISH_CLIP(name) Modules::name = Clip(name);
    RW_SOUND_CLIP_TABLE(RW_PUBLISH_CLIP)
#undef RW_PUBLISH_CLIP

    SetLocalizedText(textWaitAMoment.get(), InLanguage(AllLanguages::menuWaitMoment), AllLanguages::listFontLangB);

    FrameRate::targetFrameRate = kTargetFrameRate;
    FrameRate::vSyncCount = 0;
}

void ListResourcesGame::Reflect(Reflector& r) {
    r.Field("listIconLang", listIconLang);
    r.Field("listFontLangA", listFontLangA);
    r.Field("listFontLangB", listFontLangB);
    r.Field("listIconItem", listIconItem);
    r.Field("listIconBonus", listIconBonus);
    r.Field("listMissions", listMissions);
    r.Field("listChallenge", listChallenge);
    r.Field("iconHeadStart", iconHeadStart);
    r.Field("iconScoreBooster", iconScoreBooster);
    r.Field("iconAvatarNull", iconAvatarNull);
    r.Field("textWaitAMoment", textWaitAMoment);
    r.Field("audioSource", audioSource);
#define RW_REFLECT_CLIP(name) r.Field(#name, name);
    RW_SOUND_CLIP_TABLE(RW_REFLECT_CLIP)
#undef RW_REFLECT_CLIP
}

}  // namespace rw
