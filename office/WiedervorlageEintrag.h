#pragma once

#include "office/Wiedervorlage.h"

#include <QDateTime>
#include <QString>

namespace mivo::db {
class DataSession;
class Database;
}

namespace mivo::office {

// The record of `wvl(nid, kind, address, caption[, ...])`: 0 a sales document, 2 a purchase
// document, 3 an incoming invoice.
struct WvlBeleg {
    qint64 id = 0;
    int art = 0;
    qint64 adrid = 0;
    QString titel;
};
inline constexpr int kWvlVertrieb = 0, kWvlEinkauf = 2, kWvlEingangsrechnung = 3;
inline constexpr int kArtWiedervorlage = 101;

// The follow-up list of the record's kind (`uwvl` list 0, 2 or 3).
int uwvlListeFuer(int art);

// What the dialog is asked with: a new follow-up (on, now, the caption, the logged-in user) or
// the values of the chosen entry.
WiedervorlageFrage wvlFrage(db::Database& db, const WvlBeleg& beleg, qint64 aufgabe, const QDateTime& jetzt, int angemeldet);

// Writes the answer: a chosen entry is updated, a new one written only when on (kind 101 with
// the record's link, its address and the caption), and its reminder replaced by one for the
// chosen person while on; one transaction. The entry's id (0 when nothing was written).
qint64 wvlSchreiben(db::DataSession& session, const WvlBeleg& beleg, qint64 aufgabe, const WiedervorlageAntwort& antwort,
                    const QDateTime& jetzt, int angemeldet);

// `wvl` with a person: the entry of kind `art2` of the record for that person, made when
// missing (the caption as subject, dated `frist` at 08:00 with its reminder on). Its id.
qint64 wvlAufgabe(db::DataSession& session, const WvlBeleg& beleg, int art2, int person, const QDate& frist,
                  const QDateTime& jetzt, int angemeldet);

}  // namespace mivo::office
