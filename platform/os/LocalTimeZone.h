#pragma once

namespace mivo::os {

// Without TZ, the C library looks at /etc/localtime again on every local-time conversion; the
// program converts stamps by the thousand (a commit's rows, a list's dates). Pinning TZ to the
// same file makes it read once. Call first in main(), before any thread starts; a TZ the user
// set is kept. Nothing to do on Windows.
void pinLocalTimeZone();

}  // namespace mivo::os
