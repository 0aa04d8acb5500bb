#pragma once
// Registers the hero's components for content files, and the hero's section
// of the state dump.
namespace rw {

void RegisterHeroComponents();

}  // namespace rw
