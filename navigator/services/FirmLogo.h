#pragma once

#include <QString>

namespace mivo::navigator {

struct FirmLogoPlace {
    QString datapath;    // the tenant's data folder
    QString defpath;     // the program folder
    QString tempdir;     // the program's own temporary folder
    int userId = 0;
    QString tenant;      // suffix of the tenant folder, empty for "daten"
    bool localCopy = false;  // feature switch "lokalesFirmenlogo"
};

// The picture file of the firm logo ("logo.gif"), empty when none is to be shown. With the local
// copy the file of the data folder is copied into "yqb_<user>_<tenant>" of the temporary folder
// when the copy is missing or its file date differs, so later starts read no network share.
QString firmLogoFile(const FirmLogoPlace& place);

}  // namespace mivo::navigator
