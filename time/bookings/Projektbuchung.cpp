/*
 * Derives a booking's kind from its cost centre type and carries the time of a come or go booking
 * over to the working day. projektbuchungUebernehmen() reads the current booking row, looks up the
 * day by person and date and sets one of its two times in a buffered cursor, which the caller then
 * has to commit.
 */
#include "time/bookings/Projektbuchung.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Rundung.h"

namespace mivo::time::bookings {

namespace I = mivo::fields::istzeit;
namespace A = mivo::fields::arbeitszeitist;

namespace {
QString n(const char* f) { return QString::fromUtf8(f); }
}  // namespace

int artDerKostenstelle(int kostenstellenTyp, int art) {
    switch (kostenstellenTyp) {
    case 2: return 9;
    case 4:
    case 5: return 10;
    case 6: return 11;
    case 7: return 12;
    case 8: return 13;
    case 3: return 14;
    default: return art;
    }
}

void projektbuchungUebernehmen(db::DataSession& session, const QString& alias) {
    db::Cursor* b = session.cursor(alias);
    if (!b || b->eof())
        return;
    const int art = b->value(n(I::ist_nart)).toInt();
    const QDateTime zeit = b->value(n(I::ist_ddatum)).toDateTime();
    if ((art != 7 && art != 8) || !zeit.isValid())
        return;
    const QString tage = QStringLiteral("istzeit4_arbeitstag");
    // An earlier call's cursor is filtered by its own person and date, so it is closed unless it
    // holds unsaved changes.
    if (session.isOpen(tage) && !session.cursor(tage)->hasPendingChanges())
        session.close(tage);
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ? AND {} = ?", A::azi_nperid, A::azi_ddatum);
    spec.params = {qint64(b->value(n(I::ist_nperid)).toInt()), zeit.date()};
    // If a date has several day records, the lowest id is the one changed.
    spec.order = n(A::azi_nid);
    db::Cursor& t = session.isOpen(tage) ? *session.cursor(tage) : session.openTable(n(A::kTable), tage, spec);
    if (!t.first())
        return;
    if (art == 7)
        t.setValue(n(A::azi_cvon), rundzeit(zeit, false).toString(QStringLiteral("HH:mm")));
    else
        t.setValue(n(A::azi_cbis), rundzeit(zeit, true).toString(QStringLiteral("HH:mm")));
}

}  // namespace mivo::time::bookings
