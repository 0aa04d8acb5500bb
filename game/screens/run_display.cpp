/*
 * Hides the score-to-beat panel, or does nothing when there is none.
 */
#include "game/screens/run_display.h"

#include "game/state/modules.h"

namespace rw {

void HideRunDisplay() {
    if (GameObject* panel = Modules::panelHighScoreNow.get()) panel->SetActive(false);
}

}  // namespace rw
