/*
 * Edits one planned work step in a buffered row and converts its times between stored minutes and
 * the unit shown. oeffnen must come first, since arbeitsschrittGewaehlt and vorgabe find the row
 * through the session's cursor of that alias and return nothing without it. Both read the step's
 * rate through schritt; nothing is saved here apart from the unit setting.
 */
#include "sales/positions/editor/Arbeitsschrittzeit.h"

#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/SqlWerte.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales::arbeitsschritt {

namespace {
namespace S = mivo::fields::sollzeit;
namespace W = mivo::fields::arbeitsschritte;
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kMinstd = QStringLiteral("minstd");
const db::Decimal kSechzig(60);

struct Schritt {
    db::Decimal satz;
    qint64 ferid = 0;
};
// Ids of 0 or below are answered without a query; otherwise only a live row counts, and no row
// gives nullopt.
std::optional<Schritt> schritt(db::Database& database, qint64 arbid) {
    if (arbid <= 0)
        return std::nullopt;
    return database.read(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND ", W::arb_nstdsatz, W::arb_nferid, W::kTable, W::arb_nid) +
                             db::liveRows(database),
                         {arbid}, [](QSqlQuery& q) -> std::optional<Schritt> {
                             if (!q.next())
                                 return std::nullopt;
                             return Schritt{db::storedDecimal(q.value(0)), q.value(1).toLongLong()};
                         });
}
}  // namespace

Einheit einheit() {
    // Whatever is stored other than 2, an empty text included, means minutes.
    return frame::getsetting(kMinstd, QStringLiteral("1")).toString().trimmed() == u"2" ? Einheit::Stunden : Einheit::Minuten;
}

void einheitMerken(Einheit e) { frame::savesetting(kMinstd, e == Einheit::Stunden ? QStringLiteral("2") : QStringLiteral("1")); }

db::Decimal anzeige(const db::Decimal& min, Einheit e) {
    if (e == Einheit::Minuten)
        return min;
    // 100 minutes show as 1.67 hours; typed back in, 1.67 becomes 100.2 minutes, so a shown value
    // is not an exact source for the stored one.
    return rounded(checked(db::Decimal::div(min, kSechzig)), 2);
}

db::Decimal minuten(const db::Decimal& eingabe, Einheit e) { return e == Einheit::Minuten ? eingabe : times(eingabe, kSechzig); }

bool oeffnen(db::DataSession& session, qint64 nid, qint64 nfarid, qint64 nadtid) {
    if (nid <= 0) {
        db::Cursor& c = session.openTable(n(S::kTable), n(kSollzeit), db::OpenSpec::none());
        c.appendWithDefaults();
        c.setValue(n(S::sol_nfarid), db::Value(nfarid));
        c.setValue(n(S::sol_nmenge), db::Value(db::Decimal(1)));
        c.setValue(n(S::sol_nadtid), db::Value(nadtid > 0 ? nadtid : qint64(0)));
        return true;
    }
    db::Cursor& c = session.openTable(n(S::kTable), n(kSollzeit), db::OpenSpec::byKey(n(S::sol_nid), nid));
    if (!c.first()) {
        frame::basemsgbox(QStringLiteral("Arbeitsschritt nicht gefunden"), frame::IconStop);
        return false;
    }
    return true;
}

std::optional<db::Decimal> arbeitsschrittGewaehlt(db::DataSession& session, qint64 arbid) {
    const std::optional<Schritt> s = schritt(session.database(), arbid);
    db::Cursor* c = session.cursor(n(kSollzeit));
    // Checked before the first write, so an unknown step leaves the row's old step, rate and stage
    // together.
    if (!s || !c)
        return std::nullopt;
    c->setValue(n(S::sol_narbid), db::Value(arbid));
    c->setValue(n(S::sol_nstdsatz), db::Value(s->satz));
    c->setValue(n(S::sol_nferid), db::Value(s->ferid));
    return s->satz;
}

std::optional<db::Decimal> vorgabe(db::DataSession& session) {
    const db::Cursor* c = session.cursor(n(kSollzeit));
    // An open cursor without a current row also counts as no default; a row whose step id is 0
    // gets the same answer from schritt.
    if (!c || c->eof())
        return std::nullopt;
    const std::optional<Schritt> s = schritt(session.database(), c->value(n(S::sol_narbid)).toInt());
    if (!s)
        return std::nullopt;
    return s->satz;
}

}  // namespace mivo::sales::arbeitsschritt
