#pragma once
// Heap: how the process's allocator gives memory back to the system.

namespace lb {

/// Makes large blocks (pictures, sounds, surfaces: 256 KiB and up) come from their own
/// mappings, handed back as soon as they are freed. The C library otherwise raises that
/// threshold after the first such block is freed, and later large blocks then stay in the
/// heap, holding its pages long after they are freed. Call once at start-up.
void KeepLargeBlocksMapped();

/// Hands the heap's free pages back to the system (after a scene is loaded, or when memory
/// runs short): what a scene change freed then no longer counts as resident memory.
void TrimHeap();

}  // namespace lb
