#pragma once

#include <QDateTime>
#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::exchange::cad {

// The article sync run before the interactive start ("logisync"): the previous article export of
// the construction program is kept as articles.old, a fresh one is made through the program's
// library and checked for being readable. A run that stops writes its protocol into the folder
// `Logisync`; a run that ends normally leaves none.
struct Logisynclauf {
    bool bereit = false;     // a readable articles.mdb is in place
    QString protokoll;       // the protocol text (lines ended by CR CR LF)
    QString protokolldatei;  // the file written when the run stopped; empty otherwise
};

Logisynclauf logisync(db::Database& database, const QString& programmordner, const QDateTime& jetzt = QDateTime::currentDateTime());

// One protocol line: the text followed by CR, CR, LF.
void adderror(QString& protokoll, const QString& text);

// "Protokoll_<dd.MM.yyyy hh_mm_ss>.txt".
QString logisyncProtokollname(const QDateTime& zeitpunkt);

// True when another process holds a lock on the file (the construction program or another
// workstation reading the export); such a file is not moved.
bool dateiInBenutzung(const QString& datei);

}  // namespace mivo::exchange::cad
