#pragma once

#include "masters/settings/Schalterkatalog.h"

#include <QString>
#include <vector>

namespace mivo::masters::settings {

inline const QString kTempfolder = QStringLiteral("tempfolder");
inline const QString kDatapath = QStringLiteral("DATAPATH");

// The options form of a workstation as opened: the options with their ticks and the two
// folders.
struct Arbeitsplatzstand {
    std::vector<Schalter> zeilen;
    QString tempfolder;
    QString datapath;
};

// Reads every option from the local settings table (default "0"; `lagernichtauftrag` the
// global value of that key), stores "0" for a missing `outlookaufgaben` and fills the folders
// (`DATAPATH` without a row: the data folder in use).
Arbeitsplatzstand arbeitsplatzOeffnen(std::vector<Schalter> zeilen);

// "OK": checks that the local table is there and that a named folder exists, then writes
// every option ("1" or "0") and both folders. Empty on success, else the message naming the
// folder, key or file; nothing is written when a check fails.
QString arbeitsplatzSpeichern(const Arbeitsplatzstand& stand);

}  // namespace mivo::masters::settings
