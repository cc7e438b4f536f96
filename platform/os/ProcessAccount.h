#pragma once

#include <QString>

namespace mivo::os {

// The name of the account this process runs under, as the operating system records it:
// getpwuid(geteuid()) on POSIX, GetUserNameW on Windows. Never taken from the environment,
// which every local user sets at will. A POSIX account without a name is "uid <n>".
QString processAccountName();

}  // namespace mivo::os
