/*
 * Keeps the complaint data of the edited position: its contact, held in the side record, and its
 * team, held in a cursor of the editor's session. Contacts are read from the database, while
 * choosing or typing one changes the side record's buffer. Team members are added, listed and
 * removed through one shared cursor, so the list shows changes before they are saved. Nothing here
 * commits.
 */
#include "sales/positions/editor/Reklamation.h"

#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/positions/PositionsSatz.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/PositionEdit.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>

namespace mivo::sales {

namespace F = mivo::fields;
namespace Z = F::adtzusatz;
namespace B = F::bearbeitungsteam;
namespace Ad = F::adresse;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

qint64 positionsId(PositionEdit& edit) { return edit.position().value(n(F::auftragdetail::adt_nid)).toInt(); }

// The position cursor is put back on the edited row after seitensatz(), because positionsId() and
// the callers read from its current row.
db::Cursor& zusatz(PositionEdit& edit) {
    const qint64 adtid = positionsId(edit);
    db::Cursor& z = seitensatz(edit.session(), QString::fromLatin1(PositionEdit::kZusatz), adtid);
    edit.position().locateById(adtid);
    return z;
}

// Opened on first use and then reused under the same alias, so rows appended or marked deleted are
// still there for the next call. Opening it anew would lose sight of them.
db::Cursor& team(PositionEdit& edit) {
    db::DataSession& s = edit.session();
    const QString alias = n(kTeam);
    if (db::Cursor* c = s.cursor(alias))
        return *c;
    db::OpenSpec spec = db::OpenSpec::byKey(n(B::bea_nadtid), positionsId(edit));
    spec.order = n(B::bea_nid);
    return s.openTable(n(B::kTable), alias, spec);
}

}  // namespace

// The salutation decides the form, whatever its case: "Firma" with match "MUSTER" gives "MUSTER",
// while "Frau", "Anna" and "Muster" give "Frau Anna Muster".
QString kontaktText(const QString& anrede, const QString& match, const QString& vorname, const QString& name) {
    const QString t = anrede.trimmed().toLower() == u"firma"
                          ? match.trimmed()
                          : anrede.trimmed() + QLatin1Char(' ') + vorname.trimmed() + QLatin1Char(' ') + name.trimmed();
    // Pads with blanks to 50 characters and, through the last argument, also cuts a longer text to
    // 50.
    return t.leftJustified(50, QLatin1Char(' '), true);
}

QVector<ReklamationKontakt> reklamationKontakte(db::Database& db, qint64 kunde) {
    QVector<ReklamationKontakt> liste;
    // Contacts are found by the customer's id, so without a customer the query is skipped and the
    // list is empty.
    if (kunde == 0)
        return liste;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND row_deleted = ", Ad::adr_nid,
                                      Ad::adr_canrede, Ad::adr_cmatch, Ad::adr_cvname, Ad::adr_cname, Ad::kTable, Ad::adr_nadrid) +
                              db.falseLiteral() + db::sqlText(u" ORDER BY {}", Ad::adr_nid),
                          {kunde});
    while (q.next())
        liste.push_back({q.value(0).toLongLong(),
                         kontaktText(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString())});
    return liste;
}

void kontaktGewaehlt(PositionEdit& edit, const ReklamationKontakt& kontakt) {
    db::Cursor& z = zusatz(edit);
    z.setValue(n(Z::adz_n8dadrid), kontakt.adrid);
    // Drops the blanks kontaktText() padded with, so a chosen contact is stored in the same form
    // as a typed one.
    z.setValue(n(Z::adz_c8dkontakt), kontakt.text.trimmed());
}

void kontaktGetippt(PositionEdit& edit, const QString& text) {
    db::Cursor& z = zusatz(edit);
    z.setValue(n(Z::adz_c8dkontakt), text.trimmed().left(50));
    // A typed text no longer stands for the address chosen before, so its id is cleared. An id
    // already 0 is not written again.
    if (z.value(n(Z::adz_n8dadrid)).toInt() != 0)
        z.setValue(n(Z::adz_n8dadrid), 0);
}

std::vector<Teammitglied> reklamationsteam(PositionEdit& edit) {
    db::Cursor& c = team(edit);
    db::Database& db = edit.database();
    namespace Pe = F::person;
    std::vector<Teammitglied> liste;
    const qint64 adtid = positionsId(edit);
    for (int r = 0; r < c.rowCount(); ++r) {
        // Rows marked deleted stay in the buffer and must be skipped, as must rows belonging to
        // another position.
        if (!c.isVisible(r) || c.value(r, c.fieldIndex(n(B::bea_nadtid))).toInt() != adtid)
            continue;
        Teammitglied m;
        m.beaid = c.value(r, c.fieldIndex(n(B::bea_nid))).toInt();
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", Pe::per_cnachname, Pe::per_cvorname, Pe::kTable,
                                          Pe::per_nid),
                              {c.value(r, c.fieldIndex(n(B::bea_nperid))).toInt()});
        if (!q.next())
            continue;  // the joined list shows members with a person only
        m.nachname = q.value(0).toString().trimmed();
        m.vorname = q.value(1).toString().trimmed();
        liste.push_back(m);
    }
    std::sort(liste.begin(), liste.end(), [](const Teammitglied& a, const Teammitglied& b) {
        // Appended rows carry the keys drawn in the order of adding.
        return a.beaid < b.beaid;
    });
    return liste;
}

// Returns the number of members really added. The check runs against the buffer, which already
// holds the rows appended in this loop: for persons 5, 5 and 0 on an empty team the result is 1.
int teamAufnehmen(PositionEdit& edit, const QVector<qint64>& personen) {
    db::Cursor& c = team(edit);
    const qint64 adtid = positionsId(edit);
    int neu = 0;
    for (const qint64 person : personen) {
        bool schon = false;
        // A member removed earlier is not visible and does not count as present, so the same
        // person can be added again with a new row.
        for (int r = 0; r < c.rowCount() && !schon; ++r)
            schon = c.isVisible(r) && c.value(r, c.fieldIndex(n(B::bea_nadtid))).toInt() == adtid &&
                    c.value(r, c.fieldIndex(n(B::bea_nperid))).toInt() == person;
        if (schon || person <= 0)
            continue;
        // The new row is appended under the alias of the cursor `c` and becomes its current row,
        // which the two setValue() calls rely on.
        frame::neuer_datensatz(edit.session(), n(kTeam), n(B::bea_nid), false, n(B::kTable));
        c.setValue(n(B::bea_nadtid), adtid);
        c.setValue(n(B::bea_nperid), person);
        ++neu;
    }
    return neu;
}

int teamWaehlen(PositionEdit& edit) {
    const auto& waehlen = positionDienste().navigatorMehrfachWaehlen;
    if (!waehlen) {
        frame::nichtVerfuegbar("navigatorMehrfachWaehlen", QStringLiteral("Navigator nicht verfügbar"), frame::IconExclamation);
        return 0;
    }
    const std::optional<QVector<qint64>> personen = waehlen(8);
    // A cancelled choice and an empty one are treated alike: the team stays as it is.
    if (!personen || personen->isEmpty())
        return 0;
    return teamAufnehmen(edit, *personen);
}

bool teamEntfernen(PositionEdit& edit, qint64 beaid) {
    db::Cursor& c = team(edit);
    // An id not found in the team's cursor changes nothing. A found row is only marked, so
    // reklamationsteam() leaves it out at once while the stored row waits for the session's
    // commit.
    if (!c.locateById(beaid))
        return false;
    c.markDeleted();
    return true;
}

}  // namespace mivo::sales
