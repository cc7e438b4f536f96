/*
 * Works out a person's overtime balance from monthly carry-over records plus daily overtime, and
 * creates and stores those records for a form. A new month is looked for in the session's rows and
 * in the table, filled in through the session's cursor, and written when the session is committed;
 * the commit can still refuse it if the same month was stored meanwhile. The last part takes the
 * form's column captions from the wage types. Rows marked deleted are left out of the queries.
 */
#include "time/Uebertraege.h"

#include "frame/data/RecordAccess.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::time {

namespace ztu = fields::zeituebertrag;
namespace azi = fields::arbeitszeitist;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }

// Falls back to the first ten characters as an ISO date. Year 1 and earlier count as no date, so a
// stored 0001-01-01 makes the caller derive the period's end from year and month.
QDate alsDatum(const QVariant& v) {
    const QDate d = v.toDate();
    const QDate r = d.isValid() ? d : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return r.isValid() && r.year() > 1 ? r : QDate();
}
}  // namespace

double ueberstd(db::Database& db, qint64 person, const QDate& tag) {
    QDate ende;
    double saldo = 0;
    db.read(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", ztu::ztu_njahr,
                        ztu::ztu_nmonat, ztu::ztu_ddatum, ztu::ztu_nueber, ztu::kTable, ztu::ztu_nperid, ztu::ztu_nid)
                .arg(db.falseLiteral()),
            {person}, [&](QSqlQuery& q) {
                while (q.next()) {
                    QDate e = alsDatum(q.value(2));
                    if (!e.isValid()) {
                        // Without an end date the period ends with its month: 2024 and 2 give 1
                        // February, then 1 March, then 29 February. The month is clamped to 1..12;
                        // a year that yields no valid date leaves the record out.
                        const QDate erster(q.value(0).toInt(), std::clamp(q.value(1).toInt(), 1, 12), 1);
                        e = erster.isValid() ? erster.addMonths(1).addDays(-1) : QDate();
                    }
                    // Rows arrive in id order, so >= lets the higher id win when two records end
                    // on the same day.
                    if (e.isValid() && e <= tag && (!ende.isValid() || e >= ende)) {
                        ende = e;
                        saldo = q.value(3).toDouble();
                    }
                }
                return 0;
            });
    // The balance already covers its own end date, so days are summed strictly after it. Without a
    // record the sum starts at the year 1000 with a balance of 0. Example: 10.5 up to 31 January
    // plus February days of 1.25 and -0.5 give 11.25 on 29 February.
    const QDate ab = ende.isValid() ? ende : QDate(1000, 1, 1);
    const double tage =
        db.scalar(db::sqlText(u"SELECT COALESCE(SUM({}), 0) FROM {} WHERE {} = ? AND {} > ? AND {} <= ? AND \"row_deleted\" = %1",
                              azi::azi_nstueber, azi::kTable, azi::azi_nperid, azi::azi_ddatum, azi::azi_ddatum)
                      .arg(db.falseLiteral()),
                  {person, ab, tag})
            .toDouble();
    return std::round((saldo + tage) * 100.0) / 100.0;
}

bool monatVorhanden(db::DataSession& session, const QString& alias, qint64 person, int jahr, int monat) {
    // Uncommitted rows exist in the cursor alone, so it is searched first; the table then answers
    // for months the cursor does not hold.
    if (const db::Cursor* c = session.cursor(alias)) {
        const int fp = c->fieldIndex(n(ztu::ztu_nperid)), fj = c->fieldIndex(n(ztu::ztu_njahr)),
                  fm = c->fieldIndex(n(ztu::ztu_nmonat));
        for (int r = 0; r < c->rowCount(); ++r)
            if (!c->rowAt(r).deleted && c->value(r, fp).toInt() == person && c->value(r, fj).toInt() == jahr &&
                c->value(r, fm).toInt() == monat)
                return true;
    }
    db::Database& db = session.database();
    return db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND \"row_deleted\" = %1", ztu::kTable,
                                 ztu::ztu_nperid, ztu::ztu_njahr, ztu::ztu_nmonat)
                         .arg(db.falseLiteral()),
                     {person, jahr, monat})
               .toInt() > 0;
}

QString monatszeileAnlegen(db::DataSession& session, const QString& alias, qint64 person, int jahr, int monat) {
    if (monatVorhanden(session, alias, person, jahr, monat))
        return n(kBereitsVorhanden);
    frame::neuer_datensatz(session, alias, n(ztu::ztu_nid), false, n(ztu::kTable));
    // The row must be appended before this point, because setValue fills the current row. `alias`
    // has to name a cursor of the session, since the pointer is dereferenced here.
    db::Cursor& c = *session.cursor(alias);
    c.setValue(n(ztu::ztu_nperid), db::Value(person));
    c.setValue(n(ztu::ztu_njahr), db::Value(jahr));
    c.setValue(n(ztu::ztu_nmonat), db::Value(monat));
    return {};
}

QString uebertraegeSpeichern(db::DataSession& session) {
    const db::CommitResult r = session.commitAll();
    if (r.ok)
        return {};
    // Constraint errors are turned into the form's own wording before the general case, which
    // prefers the conflict text and uses the plain error when no conflicts are listed.
    if (r.errorKind == db::DbErrorKind::Constraint)
        return n(kBereitsVorhanden);
    return r.conflicts.empty() ? r.error : r.conflictText();
}

}  // namespace mivo::time

namespace mivo::time {

namespace {
// The short name of the first wage type of the account that deducts or not; empty when none.
QString kontoName(db::Database& db, int konto, bool abziehen) {
    namespace loh = fields::lohnart;
    // Ordering by id makes the choice stable when several wage types share the account and the
    // deduct flag.
    const QVariant v = db.scalar(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = %1 AND \"row_deleted\" = %2 ORDER BY {}", loh::loh_ckbez, loh::kTable,
                    loh::loh_nkonto, loh::loh_labziehen, loh::loh_nid)
            .arg(abziehen ? db.trueLiteral() : db.falseLiteral(), db.falseLiteral()),
        {konto});
    return v.isValid() ? v.toString().trimmed() : QString();
}
}  // namespace

Kontospalten kontospalten(db::Database& db) {
    Kontospalten k;
    const QString konto1 = kontoName(db, 2, false);
    if (konto1.isEmpty()) {
        k.ueberstundenKonto.clear();
    } else {
        k.ueberstundenKonto = konto1;
        // Without a deducting wage type the default caption stays, whereas for account 3 below the
        // payout caption becomes empty.
        if (const QString aus = kontoName(db, 2, true); !aus.isEmpty())
            k.ausbezUeberstunden = aus;
    }
    const QString konto2 = kontoName(db, 3, false);
    if (konto2.isEmpty()) {
        k.zuschlagskonto.clear();
    } else {
        k.zuschlagskonto = konto2;
        k.ausbezZuschlag = kontoName(db, 3, true);
    }
    return k;
}

}  // namespace mivo::time
