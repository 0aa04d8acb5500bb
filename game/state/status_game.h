#pragma once
// The game state every per-frame behaviour consults (Modules::statusGame).

namespace rw {

enum class StatusGame {
    menu = 0,         // main menu; the hero idles on the menu track
    start = 1,        // opening sequence of a run; gestures are ignored
    play = 2,         // normal running: gestures, speed, score and pick-ups are live
    pause = 3,        // declared only: pausing stops the engine clock instead
    flyScene = 4,     // balloon flight
    over = 5,         // the run has ended (save-me offer or game-over pages follow)
    bonusEffect = 6,  // bonus-road transition; crashes are ignored until it ends
    stop = 7,         // a live race was won: the hero stops and idles
};

}  // namespace rw
