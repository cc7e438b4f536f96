#pragma once

// INI files with the Windows semantics the stored files rely on.
