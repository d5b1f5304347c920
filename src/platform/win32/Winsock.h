#pragma once

namespace platform {

// Starts Winsock 2.2 once for the whole process (it stays up until the process ends); throws
// KvError when the system refuses.
void EnsureWinsock();

}  // namespace platform
