// Handing freed heap back to the system after a burst of load: the allocator
// keeps what a burst freed in its arenas otherwise, and the process stays at
// its peak for good.
#pragma once

namespace server::common {

// Returns the free pages of every arena to the system. Cheap to call often:
// it runs at most a few times a second, later calls within that are dropped.
void releaseFreedMemory();

}  // namespace server::common
