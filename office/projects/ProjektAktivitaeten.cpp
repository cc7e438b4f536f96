/*
 * Reads the activity list of a project, lays it out as a cursor and deletes single entries. The
 * list is read straight from the database into plain rows, which `aktivitaetenAblegen` then copies
 * into the session's cursor. Deleting touches neither the rows nor the cursor, so the caller has
 * to read and lay out the list again afterwards.
 */
#include "office/projects/ProjektAktivitaeten.h"

#include "frame/dialogs/MessageService.h"
#include "office/Erinnerungen.h"
#include "office/projects/Projekt.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>
#include <map>

namespace mivo::office::projects {

namespace T = mivo::fields::aufgaben;
namespace D = mivo::fields::auftragdetail;
namespace U = mivo::fields::aufuser;

namespace {
QString n(const char* f) { return QString::fromUtf8(f); }
}  // namespace

std::vector<Aktivitaet> projektAktivitaeten(db::Database& db, qint64 projekt) {
    std::vector<Aktivitaet> r;
    // With 0 the query would collect the entries whose `auf_naufid` is 0.
    if (projekt <= 0)
        return r;
    // The records holding a position made from one of the project's positions, in one read.
    const QString eigene = db::sqlText(u"SELECT p.{} FROM {} p WHERE p.{} = ? AND ", D::adt_nid, D::kTable, D::adt_naufid) +
                           db::liveRows(db, "p");
    // `arg` puts the inner query in all four places of %1, and each copy brings its own parameter
    // marker.
    const QString belege = db::sqlText(u"SELECT d.{} FROM {} d WHERE ", D::adt_naufid, D::kTable) + db::liveRows(db, "d") +
                           db::sqlText(u" AND (d.{} IN (%1) OR d.{} IN (%1) OR d.{} IN (%1) OR d.{} IN (%1))", D::adt_nadtid1,
                                       D::adt_nadtid2, D::adt_nadtid3, D::adt_nadtid4)
                               .arg(eigene);
    // Five parameters: one for the direct link and four for the copies of the inner query. A
    // further link field needs a further one. The order by id decides which id a group keeps.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE ({} = ? OR {} IN (", T::auf_nid, T::auf_ddate, T::auf_ctime,
                                      T::auf_cbetreff, T::kTable, T::auf_naufid, T::auf_naufid) +
                              belege + QStringLiteral(")) AND ") + db::liveRows(db) + db::sqlText(u" ORDER BY {}", T::auf_nid),
                          {projekt, projekt, projekt, projekt, projekt});
    const db::Row row(q);
    std::map<std::pair<QDate, QString>, Aktivitaet> gruppen;
    while (q.next()) {
        Aktivitaet a;
        a.id = row.id(T::auf_nid);
        a.datum = row.value(T::auf_ddate).toDate();
        a.uhrzeit = row.text(T::auf_ctime).trimmed();
        a.betreff = row.text(T::auf_cbetreff).trimmed();
        // The first entry of a date and subject stays, later ones can only raise its time. Entries
        // 5 at "09:00" and 8 at "14:30" become one row with id 5 and "14:30".
        auto [it, neu] = gruppen.try_emplace({a.datum, a.betreff}, a);
        // "hh:mm" texts compare as times.
        if (!neu && a.uhrzeit > it->second.uhrzeit)
            it->second.uhrzeit = a.uhrzeit;
    }
    for (auto& [key, a] : gruppen)
        r.push_back(std::move(a));
    // The map delivers the groups by date and subject; the stable sort turns the dates round and
    // keeps the subjects of one date in alphabetical order. Entries without a date come last, as a
    // null date is less than any valid one.
    std::stable_sort(r.begin(), r.end(), [](const Aktivitaet& x, const Aktivitaet& y) { return x.datum > y.datum; });
    return r;
}

void aktivitaetenAblegen(db::DataSession& s, const std::vector<Aktivitaet>& liste) {
    const QString alias = n(Projekt::kCurAufgaben);
    // Built anew each time, so no rows of an earlier list remain.
    if (s.isOpen(alias))
        s.close(alias);
    db::Cursor& c = s.createCursor(alias, {{QStringLiteral("nr"), db::FieldType::Integer, 0, 0, QStringLiteral("Nr")},
                                           {QStringLiteral("datum"), db::FieldType::Date, 0, 0, QStringLiteral("Datum")},
                                           {QStringLiteral("uhrzeit"), db::FieldType::Character, 5, 0, QStringLiteral("Uhrzeit")},
                                           {QStringLiteral("text"), db::FieldType::Character, 80, 0, QStringLiteral("Text")}});
    for (const Aktivitaet& a : liste) {
        c.append();
        // The values stand in the order of the field list above; a new column must be added in
        // both places.
        c.rowAt(c.position()).values = {db::Value(a.id), db::Value(a.datum), db::Value(a.uhrzeit), db::Value(a.betreff)};
    }
    c.first();
}

bool aktivitaetLoeschen(db::DataSession& s, qint64 aufgabe) {
    try {
        db::Transaction tx(s.database());
        erinnerungenLoeschen(s, aufgabe);
        s.deleteWhere(n(U::kTable), db::sqlText(u"{} = ?", U::afu_naufid), {aufgabe});
        // Zero rows means the entry is already gone. The throw skips the commit, so the reminders
        // and assignments removed just before come back.
        if (s.deleteWhere(n(T::kTable), db::sqlText(u"{} = ?", T::auf_nid), {aufgabe}) == 0)
            throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Der Eintrag ist nicht mehr vorhanden."));
        tx.commit();
        return true;
    } catch (const db::DbError& e) {
        // The transaction object is already destroyed here, so nothing stays locked while the
        // message waits for the user.
        frame::detailmsgbox(QStringLiteral("Der Eintrag wurde nicht gelöscht."), e.message(), frame::IconStop, QStringLiteral("Löschen"));
        return false;
    }
}

}  // namespace mivo::office::projects
