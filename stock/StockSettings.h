#pragma once

#include <QString>

namespace mivo::stock {

// The settings the posting routine reads, taken once per call so that a test or a caller can
// state them.
struct PostingSettings {
    bool lagernichtauftrag = false;     // postings on positions of non-stock orders reserve
    bool lagerfifo = false;             // FIFO/LIFO issues stay on the posting's place
    bool kalkulationInLagbuchen = false;  // "1": the unit weight is not recomputed
    QString artikelabmessungIgnorieren = QStringLiteral("0");  // "0": rest pieces below the order size
};

// The settings the open-order computation reads.
struct OpenOrderSettings {
    bool lagernichtauftrag = false;
    bool lager1stufig = false;              // only first-level positions
    bool aenderungenProduktion = false;     // revised production
    bool abrufauftraegeStattAbrufe = false; // call-off frames count instead of their call-offs
    bool optimierungMengeAendern = true;    // gloptimierungmengeändern
};

// From the settings layers of the frame: `lagernichtauftrag` per workstation with the global
// value as default, the others global or feature switches.
PostingSettings readPostingSettings();
OpenOrderSettings readOpenOrderSettings();

}  // namespace mivo::stock
