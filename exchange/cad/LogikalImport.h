#pragma once

#include "exchange/cad/LogikalArtikeldaten.h"
#include "exchange/cad/LogikalPositionsdatei.h"

#include <QString>

#include <functional>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::exchange::cad {

// The progress of a run: the element's index, the last index of its section, the label text.
using LogikalFortschritt = std::function<void(int index, int letzter, const QString& text)>;

struct LogikalImportErgebnis {
    bool ok = false;
    QString fehler;                  // German, when nothing was written
    std::vector<qint64> neueArtikel; // the part articles the run created, in creation order
};

// Turns a read position into the calculation article's bill of material, articles, set times
// and the position's price and time, replacing the article's former lines and set times. One
// transaction without change history: a failure leaves everything as it was.
LogikalImportErgebnis logikalPositionSchreiben(db::DataSession& s, qint64 nid, qint64 nartid, const LogikalPosition* position,
                                               const LogikalArtikeldaten& daten, const LogikalFortschritt& fortschritt = {});

// The stock-part choice over the created articles: asks, lets the user tick them in the pick
// list and marks the ticked ones as stock articles.
void logikalLagerteileSetzen(db::DataSession& s, const std::vector<qint64>& neueArtikel);

// `logikalimport(nid, nartid, cfile)` as its form runs it: the article data and the file are
// read first; a fault is shown in German and nothing is changed. An empty file only clears the
// article's lines and set times. False when nothing was written.
bool logikalimport(db::DataSession& s, qint64 nid, qint64 nartid, const QString& cfile, const LogikalFortschritt& fortschritt = {});

// The take-backs `logikalimport_2` and `logikalimport_3` are handed the position's data file;
// the position's bill of material lies beside it as the construction program's position XML,
// of the same name. Empty when there is no such export (a position XML comes back as it is).
QString logikalPositionsexport(const QString& datendatei);

}  // namespace mivo::exchange::cad
