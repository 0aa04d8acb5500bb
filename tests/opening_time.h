#pragma once
// Seconds from the tap on "Tap to play" to the run: the camera's flight down
// behind the hero (1.2 s) and the hero's surprised clip (1.5 s), rounded up
// to whole frames. --autoplay taps as soon as the menu shows, so a scripted
// run starts this much after the loading scene ends (about 7.7 s).
namespace rwtest {

constexpr double kOpeningSeconds = 2.75;

}  // namespace rwtest
