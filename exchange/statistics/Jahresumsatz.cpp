/*
 * Adds up one customer's turnover for a calendar year from the rows the turnover query leaves in
 * the session, and writes two such sums into an address row. jahresumsatzSchreiben discards the
 * cached quota sets first and then runs jahresumsatz twice, each run reading the shared result
 * cursor right after its own query.
 */
#include "exchange/statistics/Jahresumsatz.h"

#include "exchange/statistics/UmsatzAbfrage.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "platform/db/Value.h"
#include "sales/receivables/Umsatzabfrage.h"
#include "schema/Fields.h"

namespace mivo::exchange::statistics {

namespace A = mivo::fields::auftrag;
namespace Ad = mivo::fields::adresse;
namespace U = mivo::sales::umsatz;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

db::Decimal jahresumsatz(db::DataSession& session, qint64 adresse, int jahr, const QDate& heute) {
    U::Anfrage a;
    a.von = QDate(jahr, 1, 1);
    a.bis = QDate(jahr, 12, 31);
    a.lteilfertig = false;
    a.lschrott = true;
    a.lzahlung = false;
    // Narrows the query to one customer; without it the sum would cover every address.
    a.belegBedingungen.push_back({n(A::auf_nadrid), QStringLiteral("="), db::Value(adresse), {}});
    umsaetze(session, a, heute);
    const db::Cursor& c = *session.cursor(n(U::kErgebnis));
    const int art = c.fieldIndex(QStringLiteral("nart"));
    const int wert = c.fieldIndex(n(A::auf_nwert));
    db::Decimal summe;
    for (int r = 0; r < c.rowCount(); ++r) {
        const int zeilenart = c.value(r, art).toInt();
        // Rows of other kinds also stand in the result and must not count.
        if (zeilenart != U::kRechnung && zeilenart != U::kGutschrift)
            continue;
        const db::Decimal w = c.value(r, wert).toDecimal();
        // Credit notes are negated here: invoices of 1000 and 500 with a credit note of 200 give
        // 1300. A sum that cannot be represented raises an error instead of returning a partial
        // total.
        const auto neu = db::Decimal::add(summe, zeilenart == U::kGutschrift ? -w : w);
        if (!neu)
            throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Der Jahresumsatz der Adresse %1 ist zu groß.").arg(adresse));
        summe = *neu;
    }
    return summe;
}

void jahresumsatzSchreiben(db::Cursor& adresse, const QDate& heute) {
    const qint64 id = adresse.value(n(Ad::adr_nid)).toInt();
    db::DataSession& session = adresse.session();
    // The query's own result and quota sets are read afresh for each address.
    quotenVerwerfen(session);
    const db::Decimal aktuell = jahresumsatz(session, id, heute.year(), heute);
    const db::Decimal letztes = jahresumsatz(session, id, heute.year() - 1, heute);
    adresse.setValue(n(Ad::adr_nakjahrumsatz), db::Value::numeric(aktuell, 2));
    adresse.setValue(n(Ad::adr_nlejahrumsatz), db::Value::numeric(letztes, 2));
}

}  // namespace mivo::exchange::statistics
