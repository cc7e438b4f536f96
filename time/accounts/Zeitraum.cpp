/*
 * Decides for whom and for which dates an evaluation runs. personenDerAuswahl reduces the marked
 * ids and the current person to a clean list, and zeitraumVorschlag derives the period from the
 * closing-day settings, then lets the person's stored period ends override it.
 */
#include "frame/core/GlobalSettings.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/accounts/Monatskonto.h"

#include <QSqlQuery>

namespace mivo::time::accounts {

namespace ztu = fields::zeituebertrag;

namespace {

// Dates of year 1 or earlier count as no date, so they cannot move a period.
QDate alsDatum(const QVariant& v) {
    const QDate d = v.toDate();
    const QDate r = d.isValid() ? d : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return r.isValid() && r.year() > 1 ? r : QDate();
}

// The period end stored by the person's record of that month, if any.
QDate periodenende(db::Database& db, qint64 person, int jahr, int monat) {
    if (person == 0)
        return {};
    return db.read(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND \"row_deleted\" = %1 ORDER BY {}",
                               ztu::ztu_ddatum, ztu::kTable, ztu::ztu_nperid, ztu::ztu_njahr, ztu::ztu_nmonat, ztu::ztu_nid)
                       .arg(db.falseLiteral()),
                   {person, jahr, monat}, [](QSqlQuery& q) {
                       // Takes the first usable date in id order; records without one are passed
                       // over.
                       while (q.next())
                           if (const QDate d = alsDatum(q.value(0)); d.isValid())
                               return d;
                       return QDate();
                   });
}

}  // namespace

QList<qint64> personenDerAuswahl(const QList<qint64>& markiert, qint64 aktuellePerson) {
    // Fewer than two marked entries, or a leading 0, do not count as a selection, and the current
    // person is used. Otherwise zeros and repeats are dropped and the order is kept.
    if (markiert.size() >= 2 && markiert.first() != 0) {
        QList<qint64> r;
        for (qint64 id : markiert)
            if (id != 0 && !r.contains(id))
                r.append(id);
        return r;
    }
    return aktuellePerson != 0 ? QList<qint64>{aktuellePerson} : QList<qint64>{};
}

Zeitraum zeitraumVorschlag(db::Database& db, const QDate& monat, qint64 person) {
    const QDate ersterM(monat.year(), monat.month(), 1);
    const QDate ersterP = ersterM.addMonths(-1);
    const int ntag = frame::getglobsetting(QStringLiteral("letzttag"), QStringLiteral("0")).trimmed().toInt();
    bool ok = false;
    const int letztmonat = frame::getglobsetting(QStringLiteral("letztmonat"), QStringLiteral("1")).trimmed().toInt(&ok);
    const bool stichtag = ok && letztmonat != 1 && ntag != 0;
    Zeitraum z;
    // With letzttag 20 and a closing-day setting in force, March runs from 1 February + 20 days =
    // 21 February to 20 March.
    z.von = stichtag ? ersterP.addDays(ntag) : ersterM;
    // Computed before a stored end can move the start: if February closed on the 25th, March
    // starts on the 26th but still ends on the 20th.
    z.bis = z.von.addMonths(1).addDays(-1);
    // Only the person's own records move the period: another person's closing date says
    // nothing about this one's month.
    if (const QDate e = periodenende(db, person, ersterP.year(), ersterP.month()); e.isValid())
        z.von = e.addDays(1);
    if (const QDate e = periodenende(db, person, ersterM.year(), ersterM.month()); e.isValid())
        z.bis = e;
    // Stored ends can leave the start after the end; the period then begins on the first of the
    // end's month.
    if (z.von > z.bis)
        z.von = QDate(z.bis.year(), z.bis.month(), 1);
    // Month and year name the requested month, even where the period starts in the one before.
    z.monat = monat.month();
    z.jahr = monat.year();
    return z;
}

}  // namespace mivo::time::accounts
