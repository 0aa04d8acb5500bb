/*
 * Makes the shop's component types known to the component registry and hooks the shop page's dump
 * function into the state dump.
 */
#include "game/shop/shop_components.h"

#include "engine/core/component_registry.h"
#include "engine/core/state_dump.h"
#include "game/shop/button_down_item.h"
#include "game/shop/change_image_click.h"
#include "game/shop/page_shop_items.h"
#include "game/shop/rotate_z_models.h"
#include "game/shop/single_use_rows.h"
#include "game/shop/upgrade_rows.h"

namespace rw {

// A component type added to the shop needs its own line here.
void RegisterShopComponents() {
    ComponentRegistry::Register<PageShopItems>();
    ComponentRegistry::Register<UpgradesController>();
    ComponentRegistry::Register<ButtonUpgradesItem>();
    ComponentRegistry::Register<BuyItemController>();
    ComponentRegistry::Register<ButtonBuyItem>();
    ComponentRegistry::Register<ButtonDownItem>();
    ComponentRegistry::Register<ChangeImageClick>();
    ComponentRegistry::Register<RotateZModels>();
}

// DumpState is static, so the section can be added before a page exists; it gives null until one
// is found.
void AddShopDumpSections() { StateDump::AddSection("shop", &PageShopItems::DumpState); }

}  // namespace rw
