#pragma once
// Kinds of pick-up and boost, shared by the track, the hero's power-ups and the
// shop. The values are stored in content files: never renumber them.

namespace rw {

enum class TypeItems {
    coin = 0,
    key = 1,
    sneaker = 2,     // power shoes, timed
    magnet = 3,      // coin magnet, timed
    jetpack = 4,     // jetpack flight, timed
    trampoline = 5,
    xpoint = 6,      // score multiplier, timed
    hoverboard = 7,  // timed
    scoreBooster = 8,
    headStart = 9,
    mysteryBox = 10,
    hoverbike = 11,  // timed
    balloon = 12,
    missions = 13,   // mission item
    challenge = 14,  // challenge letter
    nextGate = 15,
    roadBonus = 16,
    boxBonus = 17,
    startTunner = 18,  // tunnel entrance: no hoverbike inside
    endTunner = 19,    // tunnel exit
};

}  // namespace rw
