#pragma once
// On the main scene's resource object: when it starts, publishes the scene's
// shared resources (language flags and fonts, icons, mission and challenge
// kinds, the one-shot emitters and every sound clip) into Modules and
// AllLanguages, fills the "wait a moment" label and asks for 60 frames a
// second without vertical sync.
//
// Pictures are sprite names (see resource_icons.h for the game's icons),
// sounds names of the sound library. The font lists and the mission and
// challenge kinds are not copies: the component's lists are the published
// lists themselves, so what the scene writes into them is what Modules and
// AllLanguages read.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"
#include "game/state/mission_kinds.h"
#include "game/state/sound_clips.h"

namespace rw {

class ListResourcesGame final : public Component {
    RW_COMPONENT(ListResourcesGame)

public:
    ListResourcesGame();

    std::vector<std::string> listIconLang;  // empty: the flags drawn with the text tables stay
    std::vector<std::string>& listFontLangA;
    std::vector<std::string>& listFontLangB;
    std::vector<std::string> listIconItem, listIconBonus;
    std::vector<ListMissionsClass>& listMissions;
    std::vector<ListChallengeClass>& listChallenge;
    std::string iconHeadStart, iconScoreBooster, iconAvatarNull;
    Handle<Text> textWaitAMoment;
    std::vector<Handle<AudioSource>> audioSource;
#define RW_DECLARE_CLIP_NAME(name) std::string name;
    RW_SOUND_CLIP_TABLE(RW_DECLARE_CLIP_NAME)
#undef RW_DECLARE_CLIP_NAME

    // The frame rate asked of the window.
    static constexpr int kTargetFrameRate = 60;

    void Awake() override;
    void Start() override;
    void Reflect(Reflector& r) override;
};

}  // namespace rw
