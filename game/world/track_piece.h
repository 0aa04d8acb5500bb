#pragma once
// Placement of a terrain piece on the track. Pieces are children of the pool
// object, which stays at the origin, so a piece's local depth is its depth on
// the track.
#include "engine/core/game_object.h"
#include "game/world/terrain_information.h"

namespace rw {

inline float PieceDepth(const GameObject& piece) { return piece.transform()->localPosition().z; }

inline float PieceLength(const GameObject& piece) {
    const auto* info = piece.GetComponent<TerrainInformation>();
    return info ? info->lengthTerrain : 0.0f;
}

inline void MovePiece(GameObject& piece, float dz) {
    Transform* t = piece.transform();
    t->SetLocalPosition(t->localPosition() + glm::vec3(0.0f, 0.0f, dz));
}

}  // namespace rw
