#pragma once
// The program's heap on huge pages: loading builds tens of megabytes of small
// objects, and faulting them in 4 KiB at a time costs the start more than
// parsing the content does.
namespace rw {

// Grows the heap once by a large reserve and asks the kernel to back it with
// transparent huge pages (where the system allows them on request). Call
// first thing in main; does nothing under the address sanitizer, whose
// allocator is its own.
void BackHeapWithHugePages();

}  // namespace rw
