#pragma once
// Publishes the scene's playable hero and puts it into a run: when the game
// goes to play (autoplay) or, on the menu, at the first touch. Stands in for
// the main page's opening sequence: the hero is placed at the start point,
// given the chosen board and restarted, the pursuer starts following it, and
// the camera's intro is played so that it follows.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace rw {

class HeroStarter final : public Component {
    RW_COMPONENT(HeroStarter)

public:
    Handle<GameObject> hero;           // published as Modules::mainCharacter
    Handle<GameObject> enemy;          // the pursuer, published as Modules::mainEnemy
    Handle<GameObject> pointShowHero;  // start point; the origin when unset
    // The gesture guide's panel, published as Modules::panelGameGuide when a
    // run starts here (an autoplay run has decided on its guide by then).
    Handle<GameObject> panelGameGuide;
    // The column of boost buttons, published as Modules::containButtonBuy
    // like the guide panel.
    Handle<GameObject> containButtonBuy;

    void Awake() override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    void StartRun();
};

}  // namespace rw
