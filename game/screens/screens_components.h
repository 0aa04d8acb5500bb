#pragma once
// Registers the page and box components of the menus for content files, and
// their sections of the state dump.
namespace rw {

void RegisterScreensComponents();
// Adds "openBox" (the mystery-box page) and "ads" (the advertising gateway).
void AddScreensDumpSections();

}  // namespace rw
