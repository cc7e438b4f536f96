/*
 * Keeps the list of the construction program's reports and turns its visible rows into print
 * definitions of orders. `reportsAktualisieren`, `reportNeu` and `reportLoeschen` work on the one
 * buffered cursor that `logikalReports` returns and leave saving to the form. `ausdruckeEintragen`
 * reads that cursor, unsaved changes included, but writes through a second cursor and commits that
 * one itself.
 */
#include "exchange/cad/LogikalReports.h"

#include "articles/costing/Konstruktionsprogramm.h"
#include "frame/core/AppContext.h"
#include "frame/data/RecordAccess.h"
#include "frame/data/SaveRoutine.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>

namespace mivo::exchange::cad {

namespace {

namespace RL = mivo::fields::reports_logikal;
namespace UA = mivo::fields::uausdrucke;
QString n(const char* name) { return QString::fromLatin1(name); }

// Finds the first visible row with the program's type number; -1 when there is none, so callers
// test for 0 or above.
int zeileMitIndex(const db::Cursor& c, int index) {
    const int feld = c.fieldIndex(n(RL::rel_nindex));
    for (int r = 0; r < c.rowCount(); ++r)
        if (c.isVisible(r) && c.value(r, feld).toInt() == index)
            return r;
    return -1;
}

// The new row has to be the current one afterwards, since this method and its callers set further
// fields through the cursor without naming a row.
db::Cursor& neueZeile(db::DataSession& session) {
    db::Cursor& c = logikalReports(session);
    frame::neuer_datensatz(session, c.alias(), n(RL::rel_nid));
    c.setValue(n(RL::rel_lsichtbar), db::Value(true));
    return c;
}

}  // namespace

db::Cursor& logikalReports(db::DataSession& session) { return frame::use_table(session, n(RL::kTable)); }

QString reportsAktualisieren(db::DataSession& session) {
    articles::costing::Konstruktionsprogramm* k = articles::costing::konstruktionsprogramm();
    if (!k)
        return articles::costing::konstruktionsprogrammFehlt();
    // Only a successful login reaches the `abmelden` below; a return added in between would leave
    // the session with the program open.
    if (!k->anmelden())
        return {};
    db::Cursor& c = logikalReports(session);
    const int anzahl = k->reportTypAnzahl();
    for (int i = 1; i < anzahl; ++i) {
        QString name = k->reportName(i);
        // Rows are matched by the type number, not by the place `i`, so a changed order in the
        // program's list does not mix up the rows.
        const int typ = k->reportTyp(i);
        if (name.isEmpty())
            continue;
        if (const int r = zeileMitIndex(c, typ); r >= 0) {
            // Makes the found row current, because the name below is written to the current row in
            // both branches.
            c.go(r);
        } else {
            neueZeile(session);
            c.setValue(n(RL::rel_nindex), db::Value(typ));
            if (typ > 0)
                name += QStringLiteral(" (V7)");
        }
        // The cut to 30 characters comes after the suffix, so a name of 28 characters keeps only
        // the first two characters of " (V7)".
        c.setValue(n(RL::rel_cbez), db::Value(name.left(30)));
    }
    k->abmelden();
    c.first();
    return kAktualisiert;
}

void reportNeu(db::DataSession& session) { neueZeile(session); }

void reportLoeschen(db::DataSession& session) {
    db::Cursor& c = logikalReports(session);
    if (c.eof() || c.bof() || c.isDeleted())
        return;
    c.markDeleted();
}

// The text is a command to be run later, so the choice between `curerg` and the order table is
// made at printing time and not when the definition is written.
QString logikalBefehl(int reportIndex) {
    namespace A = mivo::fields::auftrag;
    return QStringLiteral("logikal_ausdruck(%1, IIF(USED('curerg'), curerg.interne_id, %2.%3))")
        .arg(reportIndex)
        .arg(n(A::kTable), n(A::auf_nid));
}

int ausdruckeEintragen(db::DataSession& session, QString* fehler) {
    db::Database& db = session.database();
    const QString t = db::Database::quote(n(UA::kTable));
    // Read anew: another workstation may have entered reports since the form opened.
    QSet<qint64> vorhanden;
    // Every plain definition carries 0 there; a report of index 0 is only entered when a
    // report definition holds it.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4")
                              .arg(db::Database::quote(n(UA::status3)), db::Database::quote(n(UA::status2)), t, db::liveRows(db)));
    // A 0 counts as taken only when the row is marked as a construction report; otherwise the
    // plain definitions would block the report of index 0 for good.
    while (q.next())
        if (q.value(0).toLongLong() != 0 || q.value(1).toLongLong() == kKonstruktionsbericht)
            vorhanden.insert(q.value(0).toLongLong());
    // New definitions go behind the existing order prints. With a highest position of 7, two new
    // ones get 8 and 9; without any, the null maximum reads as 0 and the first gets 1.
    qint64 pos = db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3 = ? AND %4")
                               .arg(db::Database::quote(n(UA::pos)), t, db::Database::quote(n(UA::status)), db::liveRows(db)),
                           {kAuftragsdruck})
                     .toLongLong();

    const db::Cursor& reports = logikalReports(session);
    struct Eintrag {
        int index;
        QString text;
    };
    std::vector<Eintrag> neu;
    const int fSicht = reports.fieldIndex(n(RL::rel_lsichtbar));
    const int fIndex = reports.fieldIndex(n(RL::rel_nindex));
    const int fBetreff = reports.fieldIndex(n(RL::rel_cbetreff));
    const int fBez = reports.fieldIndex(n(RL::rel_cbez));
    for (int r = 0; r < reports.rowCount(); ++r) {
        if (!reports.isVisible(r) || !reports.value(r, fSicht).toBool())
            continue;
        const int index = int(reports.value(r, fIndex).toInt());
        if (vorhanden.contains(index))
            continue;
        // Remembering the index at once keeps a second list row with the same index from being
        // entered again in this run.
        vorhanden.insert(index);
        const QString betreff = reports.value(r, fBetreff).toString().trimmed();
        // The user's subject is preferred as the text of the print choice; the program's name
        // stands in when it is blank.
        neu.push_back({index, betreff.isEmpty() ? reports.value(r, fBez).toString().trimmed() : betreff});
    }
    if (neu.empty())
        return 0;
    db::Cursor& a = frame::use_table(session, n(UA::kTable), QStringLiteral("uausdrucke_logikal"), n(UA::uau_nid), 0);
    for (const Eintrag& e : neu) {
        frame::neuer_datensatz(session, a.alias(), n(UA::uau_nid));
        a.setValue(n(UA::status), db::Value(kAuftragsdruck));
        a.setValue(n(UA::pos), db::Value(++pos));
        a.setValue(n(UA::text), db::Value(e.text));
        a.setValue(n(UA::befehl), db::Value::memo(logikalBefehl(e.index)));
        a.setValue(n(UA::status3), db::Value(e.index));
        a.setValue(n(UA::status2), db::Value(kKonstruktionsbericht));
    }
    frame::SaveContext sc;
    // Messages are switched off, so a failure reaches the caller only through -1 and `fehler`.
    sc.showMessages = false;
    db::CommitResult r;
    if (!frame::mivo_tblupdate(session, a.alias(), true, false, sc, &r)) {
        // Drops the uncommitted rows, so that a later call does not find them still waiting in
        // this cursor.
        a.revert();
        if (fehler)
            *fehler = r.error;
        return -1;
    }
    return int(neu.size());
}

}  // namespace mivo::exchange::cad
