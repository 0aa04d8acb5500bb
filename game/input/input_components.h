#pragma once
// Registers the touch input's components for content files.
namespace rw {

void RegisterInputComponents();

}  // namespace rw
