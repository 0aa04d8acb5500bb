#pragma once
// Registers the shop's components for content files, and its section of the
// state dump.
namespace rw {

void RegisterShopComponents();
// Adds "shop" (the shop page and its rows).
void AddShopDumpSections();

}  // namespace rw
