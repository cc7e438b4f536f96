#pragma once

#include <vector>

namespace mivo::masters::settings {

// The folder and file keys of the page "Verzeichnisse" (default section) in load and save order.
// A folder choice opens at the folder of box `start` (an index into this list); `datei` marks
// the one spreadsheet file chosen by a file dialog.
struct VerzeichnisSchluessel {
    const char* key;
    const char* caption;
    int start;
    bool datei = false;
};
const std::vector<VerzeichnisSchluessel>& verzeichnisSchluessel();

}  // namespace mivo::masters::settings
