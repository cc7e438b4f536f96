#include "exchange/accounting/Liquiditaet.h"

#include "exchange/statistics/StatistikOrdner.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <cmath>

namespace mivo::exchange::accounting {

namespace F = mivo::fields;
using db::Decimal;
using statistics::datumWert;
using statistics::plus;

namespace {

Decimal mal(const Decimal& a, const Decimal& b) { return Decimal::mul(a, b).value_or(Decimal()); }
Decimal durch100(const Decimal& a) { return Decimal::div(a, Decimal(100)).value_or(Decimal()); }
Decimal minus(const Decimal& a, const Decimal& b) { return Decimal::sub(a, b).value_or(a); }

void buchen(Monatswerte& w, int offset, const QDate& d, const Decimal& betrag, bool abziehen) {
    Decimal& z = w[std::size_t(offset)][std::size_t(d.month() - 1)];
    z = abziehen ? minus(z, betrag) : plus(z, betrag);
}

// Offset of the year of `d` within the computed years, -1 outside.
int offsetVon(const QDate& d, int jahr, int bis) {
    if (!d.isValid())
        return -1;
    const int o = jahr - d.year();
    return o >= 0 && o <= bis ? o : -1;
}

}  // namespace

Erwartung forderung(const QDate& beleg, int nettoTage, const Decimal& skonto, int skontoTage, const Decimal& wertv, const Decimal& satz) {
    const Decimal brutto = durch100(mal(wertv, plus(Decimal(100), satz))).rescaled(2).value_or(Decimal());
    const QDate datum = beleg.isValid() ? beleg.addDays(skonto.isZero() ? nettoTage : skontoTage) : QDate();
    return {datum, minus(brutto, durch100(mal(skonto, brutto)))};
}

Erwartung verbindlichkeit(const QDate& rechnung, const QDate& netto, const Decimal& skonto, int skontoTage, const Decimal& brutto,
                          bool keinSkonto) {
    if (keinSkonto || skonto.isZero())
        return {netto, brutto};
    return {rechnung.isValid() ? rechnung.addDays(skontoTage) : QDate(), minus(brutto, durch100(mal(skonto, brutto)))};
}

LiquiditaetWerte liquiditaetRechnen(db::Database& database, const LiquiditaetAuswahl& a,
                                    const std::function<void(const QString&)>& status) {
    auto melden = [&](const char* text) {
        if (status)
            status(QString::fromUtf8(text));
    };
    LiquiditaetWerte w;
    const int bis = std::clamp(a.bisOffset, 0, statistics::kMaxJahre);
    const QString nein = database.falseLiteral();
    const QDate erster(a.jahr - bis, 1, 1), letzter(a.jahr, 12, 31);
    // Payment terms run at most 9999 days; documents older than that cannot fall into the years.
    const QDate fruehester = erster.addDays(-9999);

    melden("Abfrage der Rechnungen u. Gutschriften");
    {
        namespace A = F::auftrag;
        namespace U = F::umsatzsteuer;
        QVariantList params{fruehester, letzter};
        QString sql = db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, u.{} FROM {} a JOIN {} u ON u.{} = a.{} AND u.\"row_deleted\" = %1 "
                                  u"WHERE a.\"row_deleted\" = %1 AND a.{} IN (13, 51) AND a.{} = %1 AND a.{} BETWEEN ? AND ?",
                                  A::auf_nstatus, A::auf_deing, A::auf_nnetto, A::auf_nsko, A::auf_nsktag, A::auf_nwertv, U::ums_nsatz,
                                  A::kTable, U::kTable, U::ums_nid, A::auf_nust, A::auf_nstatus, A::auf_lstorno, A::auf_deing)
                          .arg(nein);
        if (a.kunde != 0) {
            sql += db::sqlText(u" AND a.{} = ?", A::auf_nadrid);
            params << a.kunde;
        }
        if (const auto o = statistics::ordnerbedingung(database, a.ordnertext, {13, 51}, false, db::sqlText(u"a.{}", A::auf_nid))) {
            sql += QStringLiteral(" AND ") + o->sql;
            params += o->params;
        }
        melden("Berechnung der Summen");
        database.read(sql, params, [&](QSqlQuery& q) {
            const db::Row row(q);
            while (q.next()) {
                const Erwartung e = forderung(datumWert(row.value(A::auf_deing)), row.value(A::auf_nnetto).toInt(),
                                              db::storedDecimal(row.value(A::auf_nsko)), row.value(A::auf_nsktag).toInt(),
                                              db::storedDecimal(row.value(A::auf_nwertv)), db::storedDecimal(row.value(U::ums_nsatz)));
                const int o = offsetVon(e.datum, a.jahr, bis);
                if (o >= 0)
                    buchen(w.eingang, o, e.datum, e.betrag, row.value(A::auf_nstatus).toInt() == 51);
            }
        });
    }
    melden("Abfrage der Eingangsrechnungen u. -Gutschriften");
    {
        namespace E = F::eingangsrg;
        QVariantList params{erster, letzter, erster.addDays(-999), letzter};
        QString sql = db::sqlText(u"SELECT e.{}, e.{}, e.{}, e.{}, e.{}, e.{} FROM {} e WHERE e.\"row_deleted\" = %1 AND e.{} IN (0, 1) "
                                  u"AND (e.{} BETWEEN ? AND ? OR e.{} BETWEEN ? AND ?)",
                                  E::erg_nart, E::erg_ddatum, E::erg_dnetto, E::erg_nskonto1, E::erg_nskt1, E::erg_nrgbrutto, E::kTable,
                                  E::erg_nart, E::erg_dnetto, E::erg_ddatum)
                          .arg(nein);
        if (a.kunde != 0) {
            sql += db::sqlText(u" AND e.{} = ?", E::erg_nadrid);
            params << a.kunde;
        }
        melden("Berechnung der Summen");
        database.read(sql, params, [&](QSqlQuery& q) {
            const db::Row row(q);
            while (q.next()) {
                const Erwartung e = verbindlichkeit(datumWert(row.value(E::erg_ddatum)), datumWert(row.value(E::erg_dnetto)),
                                                    db::storedDecimal(row.value(E::erg_nskonto1)), row.value(E::erg_nskt1).toInt(),
                                                    db::storedDecimal(row.value(E::erg_nrgbrutto)), a.keinSkonto);
                const int o = offsetVon(e.datum, a.jahr, bis);
                if (o >= 0)
                    buchen(w.ausgang, o, e.datum, e.betrag, row.value(E::erg_nart).toInt() == 1);
            }
        });
        // Extra payments take neither the folder nor the customer filter.
        namespace Zz = F::zusatzzahl;
        database.read(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} BETWEEN ? AND ?", Zz::zuz_ddatum,
                                  Zz::zuz_nbetrag, Zz::kTable, Zz::zuz_ddatum)
                          .arg(nein),
                      {erster, letzter}, [&](QSqlQuery& q) {
                          const db::Row row(q);
                          while (q.next()) {
                              const QDate d = datumWert(row.value(Zz::zuz_ddatum));
                              const int o = offsetVon(d, a.jahr, bis);
                              if (o >= 0)
                                  buchen(w.ausgang, o, d, db::storedDecimal(row.value(Zz::zuz_nbetrag)), false);
                          }
                      });
    }
    melden("");
    return w;
}

Farbe liquiditaetFarbe(int n) {
    static constexpr Farbe basis[5] = {{100, 175, 213}, {162, 169, 167}, {192, 251, 74}, {152, 51, 238}, {255, 255, 0}};
    n = std::clamp(n, 1, 15);
    const Farbe f = basis[(n - 1) % 5];
    const double teiler = n <= 5 ? 1.0 : n <= 10 ? 1.2 : 1.5;
    return {int(std::lround(f.r / teiler)), int(std::lround(f.g / teiler)), int(std::lround(f.b / teiler))};
}

}  // namespace mivo::exchange::accounting
