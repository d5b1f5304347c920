#pragma once

// The private-profile files of the platform the program is built for: kernel32's own services on
// Windows, the file implementation with the same rules elsewhere.
#ifdef _WIN32
#include "platform/win32/Win32PrivateProfile.h"
namespace platform {
using SystemPrivateProfile = Win32PrivateProfile;
}
#else
#include "platform/posix/PrivateProfileFile.h"
namespace platform {
using SystemPrivateProfile = PrivateProfileFile;
}
#endif
