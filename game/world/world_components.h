#pragma once
// Registers the track's components for content files.
namespace rw {

void RegisterWorldComponents();

}  // namespace rw
