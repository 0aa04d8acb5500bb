#pragma once
// The rules the track's content follows beyond what the loader itself checks
// (unknown components and fields, dangling references): what a terrain piece
// must hold for the sequencer and the hero to read it, and how the pool's
// scenes refer to the pieces. Each broken rule gives one message naming the
// file, the object path and the rule.
#include <string>
#include <vector>

namespace rw {

class GameObject;

// One piece template (a tree whose root carries a TerrainInformation).
void CheckPieceRules(const GameObject& piece, const std::string& file, std::vector<std::string>& out);
// Every solid collider of a barrier carries a BarrierInformation and sits on
// the barrier layer; every BarrierInformation sits on such a collider.
void CheckBarrierColliders(const GameObject& root, const std::string& file, std::vector<std::string>& out);
// Loads every scene and prefab file under `contentDir` as templates through
// the content loader (with `contentDir` as the content root meanwhile), parses
// every clip, controller, sound recipe and material, and checks the rules
// above, unique piece codes and the pool's scenes. Needs a live Engine with
// every component of the content registered.
std::vector<std::string> CheckTrackRules(const std::string& contentDir);

}  // namespace rw
