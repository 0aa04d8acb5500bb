// Helpers of Modules for the main page's touch input.
#include "game/input/page_main_game_input.h"
#include "game/state/modules.h"

namespace rw {

void Modules::UpdateValueSensitivity() {
    if (PageMainGameInput* input = PageMainGameInput::OnMainCamera()) input->UpdateValueSensitivity();
}

}  // namespace rw
