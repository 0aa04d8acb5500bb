#pragma once
// Registers the online components for content files.
namespace rw {

void RegisterOnlineComponents();

}  // namespace rw
