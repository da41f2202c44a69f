#pragma once

#include <string>

namespace quorvel::output {

// Temporary files that SIGINT, SIGTERM or SIGHUP removes before the process
// dies, so that an interrupted save leaves nothing behind. The handlers are
// installed while at least one file is registered, and a signal that was
// ignored when the program started (nohup) stays ignored.
//
// Several files may be registered at once, from any thread, up to
// kCleanupSlots; a file beyond that is written all the same, and only a
// signal during its writing leaves it behind, for the next save of the same
// target to remove (see WholeFile).
inline constexpr int kCleanupSlots = 16;

// Registers `path` before the file is created; returns the slot to release,
// or -1 when every slot is taken or the path is too long to keep.
int registerTemporary(const std::string& path);

// Releases the slot once the file is renamed or removed; until then a signal
// removes the name, which is harmless once it is gone. -1 is ignored.
void releaseTemporary(int slot);

} // namespace quorvel::output
