#pragma once
namespace rw {
// Registers the components of missions and challenges.
void RegisterMissionsComponents();
}  // namespace rw
