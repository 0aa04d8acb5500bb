#pragma once
// The pages after a run cover the run's own display: the score-to-beat
// panel has nothing left to race once the run is over.
namespace rw {

void HideRunDisplay();

}  // namespace rw
