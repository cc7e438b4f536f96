#pragma once

#include "platform/report/Rows.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

namespace mivo::db {
class Cursor;
class Database;
class DataSession;
}
namespace mivo::output {
struct PrintContext;
}

namespace mivo::office {

// What a new note made by `notiz(nid, nart)` belongs to.
struct NotizZiel {
    bool ok = false;
    QString caption;  // "Neue Notiz - ..."
    QString fehler;   // German, when not ok
    qint64 naufid = 0, nadrid = 0, nadrid2 = 0, nbesid = 0;
};

// By type code: 777 a project, 1 an address, the sales kinds (9, 10, 11, 13, 14, 51, 1111),
// the purchase kinds (12, 19, 112, 119, 2012, 3012, 4012, 5012; their notes keep address 0,
// as the notes page writes them). A missing object or another code is not ok.
NotizZiel notizZiel(db::Database& db, qint64 nid, int nart);

// Fills the new note in the current row of `notiz`: the object's links, the author's short
// code (at most 3 characters), today, the stamps and the author.
void notizFuellen(db::Cursor& notiz, const NotizZiel& ziel, const QString& kuerzel, int benutzer, const QDateTime& jetzt);

// The print selection's person list: "alle" (0) first, then each distinct last author of the
// notes, by name cut to 20 characters.
struct NotizAutor {
    qint64 id = 0;
    QString name;
};
std::vector<NotizAutor> notizAutoren(db::Database& db, const db::Cursor& notizen);

// `CurNotizen2`: the notes dated from `von` to `bis` (and of the person when not 0), with every
// address column (empty without an address) and the author's `per_cname`, newest first.
report::Rows notizDruckZeilen(db::Database& db, const db::Cursor& notizen, const QDate& von, const QDate& bis, qint64 person);

// OK of `d_notizen`: runs "reports/notizen" with `cText` when a note is left; false when none.
bool notizDruck(output::PrintContext& context, db::Database& db, const db::Cursor& notizen, const QDate& von, const QDate& bis,
                const NotizAutor& person);

}  // namespace mivo::office
