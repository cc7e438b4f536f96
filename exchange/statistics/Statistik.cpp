/*
 * Fills a grid of net figures by series, year offset and month from the sales documents and the
 * incoming invoices. statistikRechnen sets the span of each offset and hands the same grid to
 * belegeZaehlen and eingangZaehlen, which add to its cells or subtract from them and do not clear
 * them. The entered period is a single span whose totals go to offset 0, month index 0. Query text
 * and bound values grow side by side, so a condition with a `?` needs its value appended at the
 * same point.
 */
#include "exchange/statistics/Statistik.h"

#include "exchange/statistics/StatistikAuftragswerte.h"
#include "exchange/statistics/StatistikOrdner.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::exchange::statistics {

namespace A = mivo::fields::auftrag;
namespace E = mivo::fields::eingangsrg;

namespace {

struct Zeitspanne {
    QDate von, bis;
};

// The date a document counts by (delivery, booking or entry date).
constexpr const char kBelegdatum[] = "belegdatum";

// The sales documents of kinds 10, 11, 13, 51 of the span after the customer, folder and
// down-payment filters, as "FROM ... WHERE ..." with its values; the date column in `datum`.
QString belegAuswahl(db::Database& database, const StatistikAuswahl& a, const Zeitspanne& z, bool eingabe, QVariantList& params,
                     QString& datum) {
    // The delivery date wins when both flags are set, which matters because nachBuchungsdatum is
    // true by default. The entry date is used when neither is set.
    const char* feld = a.nachLieferdatum ? A::auf_dldate : a.nachBuchungsdatum ? A::auf_dbudat : A::auf_deing;
    datum = db::sqlText(u"a.{}", feld);
    const QString nein = database.falseLiteral();
    QString sql = db::sqlText(u" FROM {} a WHERE a.\"row_deleted\" = %1 AND a.{} IN (10, 11, 13, 51) AND a.{} = %1 AND a.{} = %1 "
                              u"AND a.{} = %1 AND %2 BETWEEN ? AND ?",
                              A::kTable, A::auf_nstatus, A::auf_lstorno, A::auf_lrev, A::auf_lprod)
                      .arg(nein, datum);
    params << z.von << z.bis;
    // These two flags are tested for the entered period only; the yearly spans keep such
    // documents.
    if (eingabe)
        sql += db::sqlText(u" AND a.{} = %1 AND a.{} = %1", A::auf_ldurch, A::auf_lintern).arg(nein);
    if (a.kunde != 0) {
        sql += db::sqlText(u" AND a.{} = ?", A::auf_nadrid);
        params << a.kunde;
    }
    if (const auto o = ordnerbedingung(database, a.ordnertext, {10, 11, 13, 51}, true, db::sqlText(u"a.{}", A::auf_nid))) {
        sql += QStringLiteral(" AND ") + o->sql;
        params += o->params;
    }
    // With auf_nrgtyp 3, a document numbered 1 in auf_narnr is dropped and one numbered 2 stays;
    // other types pass whatever their number.
    if (a.ohneErsteAbschlag)
        sql += db::sqlText(u" AND (a.{} <> 3 OR a.{} > 1)", A::auf_nrgtyp, A::auf_narnr);
    return sql;
}

// In the entered period the selection serves twice with the same values: as the id subquery for
// auftragswerte and for the rows themselves. The yearly spans take the stored auf_nwertv and skip
// that computation.
void belegeZaehlen(db::Database& database, const StatistikAuswahl& a, const Zeitspanne& z, int offset, StatistikWerte& w) {
    const bool eingabe = a.zeitraum == Zeitraum::Eingabe;
    QVariantList params;
    QString datum;
    const QString von = belegAuswahl(database, a, z, eingabe, params, datum);
    std::unordered_map<qint64, db::Decimal> werte;
    if (eingabe)
        werte = auftragswerte(database, db::sqlText(u"SELECT a.{}", A::auf_nid) + von, params);
    const QString sql =
        db::sqlText(u"SELECT a.{}, a.{}, %1 AS {}, a.{}", A::auf_nid, A::auf_nstatus, kBelegdatum, A::auf_nwertv).arg(datum) + von;
    database.read(sql, params, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next()) {
            const QDate d = datumWert(row.value(kBelegdatum));
            if (!d.isValid())
                continue;
            const db::Decimal betrag = eingabe ? werte[row.id(A::auf_nid)] : db::storedDecimal(row.value(A::auf_nwertv));
            const std::size_t monat = eingabe ? 0 : std::size_t(d.month() - 1);
            auto& zelle = [&]() -> db::Decimal& {
                switch (row.value(A::auf_nstatus).toInt()) {
                case 10: return w[Angebote][std::size_t(offset)][monat];
                case 11: return w[Auftragseingang][std::size_t(offset)][monat];
                default: return w[Rechnungsausgang][std::size_t(offset)][monat];
                }
            }();
            // Kind 51 shares the cell of kind 13 and is taken off it: 1000 invoiced and 200
            // credited leave 800. An overflowing step keeps the cell as it was.
            zelle = row.value(A::auf_nstatus).toInt() == 51 ? db::Decimal::sub(zelle, betrag).value_or(zelle) : plus(zelle, betrag);
        }
    });
}

void eingangZaehlen(db::Database& database, const StatistikAuswahl& a, const Zeitspanne& z, int offset, StatistikWerte& w) {
    const bool eingabe = a.zeitraum == Zeitraum::Eingabe;
    QVariantList params;
    // The booking date, or the invoice date where it is empty; both read, chosen below.
    QString sql = db::sqlText(u"SELECT e.{}, e.{}, e.{}, e.{} FROM {} e WHERE e.\"row_deleted\" = %1 AND e.{} IN (0, 1) AND ",
                              E::erg_nart, E::erg_nrgnetto, E::erg_dbdatum, E::erg_ddatum, E::kTable, E::erg_nart)
                      .arg(database.falseLiteral());
    // Either date may bring a row in, so the date chosen in the loop is tested against the span
    // again. An invoice dated 30 December 2024 and booked on 3 January 2025 is read for both
    // years, but counts only in January 2025.
    if (a.nachBuchungsdatum) {
        sql += db::sqlText(u"(e.{} BETWEEN ? AND ? OR e.{} BETWEEN ? AND ?)", E::erg_dbdatum, E::erg_ddatum);
        params << z.von << z.bis << z.von << z.bis;
    } else {
        sql += db::sqlText(u"e.{} BETWEEN ? AND ?", E::erg_ddatum);
        params << z.von << z.bis;
    }
    if (a.kunde != 0) {
        sql += db::sqlText(u" AND e.{} = ?", E::erg_nadrid);
        params << a.kunde;
    }
    if (const auto o = ordnerbedingung(database, a.ordnertext, {32, 1032}, true, db::sqlText(u"e.{}", E::erg_nid))) {
        sql += QStringLiteral(" AND ") + o->sql;
        params += o->params;
    }
    database.read(sql, params, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next()) {
            QDate d = a.nachBuchungsdatum ? datumWert(row.value(E::erg_dbdatum)) : QDate();
            if (!d.isValid())
                d = datumWert(row.value(E::erg_ddatum));
            if (!d.isValid() || d < z.von || d > z.bis)
                continue;
            auto& zelle = w[Rechnungseingang][std::size_t(offset)][eingabe ? 0 : std::size_t(d.month() - 1)];
            const db::Decimal betrag = db::storedDecimal(row.value(E::erg_nrgnetto));
            zelle = row.value(E::erg_nart).toInt() == 1 ? db::Decimal::sub(zelle, betrag).value_or(zelle) : plus(zelle, betrag);
        }
    });
}

}  // namespace

StatistikWerte statistikRechnen(db::Database& database, const StatistikAuswahl& auswahl,
                                const std::function<void(const QString&)>& status) {
    auto melden = [&](const char* text) {
        if (status)
            status(QString::fromUtf8(text));
    };
    StatistikWerte w{};
    const bool eingabe = auswahl.zeitraum == Zeitraum::Eingabe;
    // The grid has six year offsets, 0 to 5, so the clamp keeps the loop inside it. The entered
    // period runs once.
    const int bis = eingabe ? 0 : std::clamp(auswahl.bisOffset, 0, kMaxJahre);
    for (int u = 0; u <= bis; ++u) {
        const int y = auswahl.jahr - u;
        const Zeitspanne z = eingabe ? Zeitspanne{auswahl.von, auswahl.bis} : Zeitspanne{QDate(y, 1, 1), QDate(y, 12, 31)};
        // A missing date or a reversed period is passed over and leaves its cells at their initial
        // value.
        if (!z.von.isValid() || !z.bis.isValid() || z.bis < z.von)
            continue;
        melden("Abfrage der Rechnungen u. Gutschriften");
        belegeZaehlen(database, auswahl, z, u, w);
        melden("Berechnung der Summen");
        melden("Abfrage der Eingangsrechnungen u. Gutschriften");
        eingangZaehlen(database, auswahl, z, u, w);
    }
    melden("");
    return w;
}

}  // namespace mivo::exchange::statistics
