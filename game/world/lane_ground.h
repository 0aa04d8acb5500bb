#pragma once
// Where a terrain piece holds the hero up: for each of the five lanes (the
// three track lanes and the outer lanes beside them) the stretches of the
// piece's length where a sideways step into the lane lands on nothing, or,
// for an outer lane, meets no side wall on the way either.
#include <string>
#include <vector>

namespace rw {

class GameObject;

// The hero template's lane width (`moveLeftRight`); lane k lies at x = k × it.
constexpr float kLaneWidth = 5.0f;
// The outer lanes, at lane index -2 and +2.
constexpr int kOuterLane = 2;

struct LaneGap {
    int lane;    // -2 .. 2
    float from;  // depth range in the piece's own space
    float to;
};

// `piece` is a piece's root (its origin is the piece's centre); `length` its
// `lengthTerrain`. Ground is a solid collider on the terrain layer whose top
// is the track's surface under the lane's centre line; a wall is a side wall
// (`isWallLeft` on the left, `isWallRight` on the right) standing between an
// outer lane and its inner neighbour at the hero's height. Gaps shorter than
// the hero's depth are no gaps.
std::vector<LaneGap> FindLaneGaps(const GameObject& piece, float length);
// The checker's words for a gap, e.g. "lane -2 (x = -10) has neither ground
// nor a side wall from z = -30 to 30".
std::string DescribeLaneGap(const LaneGap& gap);

}  // namespace rw
