/*
 * Makes five component types known to ComponentRegistry through one function; a further box of
 * this group needs its own Register line and include here.
 */
#include "game/services/social_components.h"

#include "engine/core/component_registry.h"
#include "game/services/account_panel.h"
#include "game/services/facebook_controller.h"
#include "game/services/social_boxes.h"

namespace rw {

void RegisterSocialComponents() {
    ComponentRegistry::Register<FacebookController>();
    ComponentRegistry::Register<MessageSignIn>();
    ComponentRegistry::Register<MessageInviteFB>();
    ComponentRegistry::Register<MessageShareFB>();
    ComponentRegistry::Register<AccountPanel>();
}

}  // namespace rw
