/*
 * Books a come or go stamp for a person outside the day form and decides whether a user is still
 * to be reminded of the day's come stamp. Stamping runs in a session of its own, while the
 * reminder combines a saved setting with a query for the day's come bookings.
 */
#include "time/day/Stempelbuchung.h"

#include "frame/core/LocalSettings.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Zeittext.h"
#include "time/day/Arbeitstag.h"

#include <exception>

namespace mivo::time::day {

namespace I = mivo::fields::istzeit;
namespace P = mivo::fields::person;

// The overload taking a session does the booking. Exceptions are turned into a message here, so
// callers only have to check the result.
Stempelergebnis stempeln(db::Database& db, qint64 person, Stempel art, const QDateTime& moment) {
    if (person <= 0 || !moment.isValid())
        return {false, QStringLiteral("Keine Person für die Buchung angegeben.")};
    try {
        db::DataSession session(db);
        const Terminalstempel st = stempeln(session, person, moment, art);
        return {st.gebucht, st.meldung};
    } catch (const std::exception& e) {
        return {false, QStringLiteral("Die Buchung wurde nicht gespeichert: %1").arg(QString::fromUtf8(e.what()))};
    }
}

// The range is half-open: a stamp at 23:59:59 still counts, one at midnight belongs to the next
// day.
bool hatKommen(db::Database& db, qint64 person, const QDate& tag) {
    // Bound in the stored text form, so that both engines compare the moments alike.
    return db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND {} >= ? AND {} < ? AND row_deleted = %1",
                                 I::kTable, I::ist_nperid, I::ist_nart, I::ist_ddatum, I::ist_ddatum)
                         .arg(db.falseLiteral()),
                     {person, kKommen, stempel(tag), stempel(tag.addDays(1))})
               .toInt() > 0;
}

// True at most once per user and date, as long as the setting is kept.
bool checkaze(db::Database& db, qint64 benutzer, const QDate& heute) {
    if (benutzer <= 0)
        return false;
    const QString schluessel = QStringLiteral("checkaze_%1").arg(benutzer);
    const QString tag = heute.toString(Qt::ISODate);
    if (frame::getsetting(schluessel, QString(), QStringLiteral("Zeiterfassung")).toString() == tag)
        return false;
    const bool terminal =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_lterminal, P::kTable, P::per_nid), {benutzer}).toBool();
    if (!terminal || hatKommen(db, benutzer, heute))
        return false;
    // The date is saved only when the answer is true; after a false the next call checks again.
    frame::savesetting(schluessel, tag, QStringLiteral("Zeiterfassung"));
    return true;
}

}  // namespace mivo::time::day
