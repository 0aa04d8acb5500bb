#pragma once
// Registers the hero's and the input's components for content files, and the
// hero's section of the state dump.
namespace rw {

void RegisterHeroComponents();

}  // namespace rw
