#pragma once
// Registers the social-network component and its boxes.
namespace rw {
void RegisterSocialComponents();
}  // namespace rw
