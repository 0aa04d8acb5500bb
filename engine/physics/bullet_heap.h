#pragma once
// Bullet's heap blocks come from free lists kept by size: the collision
// algorithms, their scratch arrays and the small pair caches that come and go
// as bodies meet then allocate nothing once the game is warm. Main thread
// only, like all of the physics.
namespace rw::bullet_heap {

// Hands Bullet's allocations to the free lists. Must run before Bullet
// allocates anything (the physics world does it before main) and stays.
void Install();

// Stocks every size class up to 4 KiB with at least `count` free blocks, so
// that the first bodies and pairs made during play find them (after loading).
void KeepFree(int count);

// Blocks handed out and not yet returned (for tests).
long BlocksInUse();

}  // namespace rw::bullet_heap
