/*
 * Builds the booking lines for invoices and credit notes. The documents are first read in bulk
 * with their address, VAT key and cost centre; then they are walked in the order given, and sign,
 * accounts and amount are worked out for each. For a final invoice in cumulated mode, the bookings
 * already made are deducted and moved by two extra lines. All lines of a document pass the account
 * checks before they reach the result, and the first failure empties the result, so a run yields
 * the lines of all its readable documents or none.
 */
#include "exchange/accounting/DatevUebergabe.h"

#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <set>

namespace mivo::exchange::accounting {

namespace {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace Ad = F::adresse;
namespace U = F::umsatzsteuer;
namespace Bu = F::buchungen;
using db::Decimal;

// Values of the document's status field: the first selects final invoices for deduction, and both
// admit down-payment documents in verrechnung.
constexpr int kRechnung = 13, kGutschrift = 51;
// The clearing account of the two down-payment lines: contra account in the first, account in the
// second, so the two amounts cancel out on it.
const QString kAbschlagKonto = QStringLiteral("1365");
// The sums of the bookings an invoice settles.
constexpr const char kSummeNetto[] = "summenetto";
// Both names are column aliases in the query of verrechnung and are read back under the same name.
constexpr const char kSummeBrutto[] = "summebrutto";

// A document with its joined data. The joins are outer ones, so a missing address, VAT key or cost
// centre leaves its fields without a stored value instead of losing the document. A `dach` of 0
// means no family root.
struct Beleg {
    QString nr, betreff, debitor, kurzname, ustid, kostnr;
    QDate deing, budat;
    int netto = 0, status = 0, rgtyp = 0;
    qint64 dach = 0, narnr = 0;
    Decimal wert, satz;
    QString erlkto, erlkto2, erlkto3, erlkto6;
};

Beleg belegAusZeile(const db::Row& row);

// The documents of the given ids, read in pages of ids (one query per page, not per document).
std::map<qint64, Beleg> belegeLesen(db::Database& db, const std::vector<qint64>& ids) {
    // Limits the number of bound values in a statement: 1200 ids are read as 500, 500 and 200.
    constexpr std::size_t kSeite = 500;
    const QString nein = db.falseLiteral();
    // The braces are filled strictly in the order of the names below, so a column added to the
    // text needs its name at the same place in the list. The test on the cost centre id being
    // non-zero keeps documents without one from matching a row whose id is 0.
    const QString sql =
        db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{},"
                    u" ad.{}, ad.{}, ad.{}, u.{}, u.{}, u.{}, u.{}, u.{}, k.{}, a.{} FROM {} a"
                    u" LEFT JOIN {} ad ON ad.{} = a.{} AND ad.\"row_deleted\" = %1"
                    u" LEFT JOIN {} u ON u.{} = a.{} AND u.\"row_deleted\" = %1"
                    u" LEFT JOIN {} k ON k.{} = a.{} AND a.{} <> 0 AND k.\"row_deleted\" = %1"
                    u" WHERE a.\"row_deleted\" = %1 AND a.{} IN (",
                    A::auf_cfaufnr, A::auf_cbetreff, A::auf_deing, A::auf_dbudat, A::auf_nnetto, A::auf_nstatus, A::auf_nrgtyp, A::auf_ndach,
                    A::auf_narnr, A::auf_nwert, A::auf_nkosid, Ad::adr_cdeb, Ad::adr_cmatch, Ad::adr_cust, U::ums_nsatz, U::ums_cerlkto,
                    U::ums_cerlkontoart2, U::ums_cerlkontoart3, U::ums_cerlkontoart6, F::kostst::kos_nr, A::auf_nid, A::kTable, Ad::kTable, Ad::adr_nid,
                    A::auf_nadrid, U::kTable, U::ums_nid, A::auf_nust, F::kostst::kTable, F::kostst::kos_nid, A::auf_nkosid, A::auf_nkosid,
                    A::auf_nid)
            .arg(nein);
    std::map<qint64, Beleg> out;
    for (std::size_t von = 0; von < ids.size(); von += kSeite) {
        QVariantList seite;
        for (std::size_t i = von; i < std::min(ids.size(), von + kSeite); ++i)
            seite << ids[i];
        // The closing bracket ends the IN list that the shared text leaves open; the number of
        // placeholders follows the page, as the last one may be shorter.
        db.read(sql + db::placeholders(seite.size()) + QLatin1Char(')'), seite, [&](QSqlQuery& q) {
            const db::Row row(q);
            while (q.next())
                out.emplace(row.id(A::auf_nid), belegAusZeile(row));
        });
    }
    return out;
}

// Accounts are trimmed here so that one made up of blanks counts as empty in the fallbacks and
// checks further on.
Beleg belegAusZeile(const db::Row& row) {
    Beleg b;
    b.nr = row.text(A::auf_cfaufnr);
    b.betreff = row.text(A::auf_cbetreff);
    b.deing = row.value(A::auf_deing).toDate();
    b.budat = row.value(A::auf_dbudat).toDate();
    b.netto = row.value(A::auf_nnetto).toInt();
    b.status = row.value(A::auf_nstatus).toInt();
    b.rgtyp = row.value(A::auf_nrgtyp).toInt();
    b.dach = row.id(A::auf_ndach);
    b.narnr = row.id(A::auf_narnr);
    b.wert = db::storedDecimal(row.value(A::auf_nwert));
    b.debitor = row.text(Ad::adr_cdeb).trimmed();
    b.kurzname = row.text(Ad::adr_cmatch);
    b.ustid = row.text(Ad::adr_cust);
    b.satz = db::storedDecimal(row.value(U::ums_nsatz));
    b.erlkto = row.text(U::ums_cerlkto).trimmed();
    b.erlkto2 = row.text(U::ums_cerlkontoart2).trimmed();
    b.erlkto3 = row.text(U::ums_cerlkontoart3).trimmed();
    b.erlkto6 = row.text(U::ums_cerlkontoart6).trimmed();
    const QVariant kostenstelle = row.value(F::kostst::kos_nr);
    b.kostnr = kostenstelle.isNull() ? QString() : kostenstelle.toString().trimmed();
    return b;
}

// Net and gross sums of every booking on the final invoice and, when asked, on its family's
// down-payment invoices.
std::pair<Decimal, Decimal> verrechnung(db::Database& db, qint64 nid, const Beleg& b, bool abschlagBezahlt) {
    // The sums come from one statement over the bookings; COALESCE turns "no bookings" into 0
    // rather than null.
    const QString nein = db.falseLiteral();
    // The bracket opened before the document condition stays open until both alternatives are in
    // place. Without it the OR would bypass the test for deleted rows. The %1 is filled before the
    // second piece is appended, because that piece numbers its own markers from %1 again.
    QString sql = db::sqlText(u"SELECT COALESCE(SUM({}), 0) AS {}, COALESCE(SUM({}), 0) AS {} FROM {} WHERE \"row_deleted\" = %1 AND ({} = ?",
                              Bu::buc_nbetragnetto, kSummeNetto, Bu::buc_nbetragbrutto, kSummeBrutto, Bu::kTable, Bu::buc_naufid)
                      .arg(nein);
    QVariantList params{nid};
    // Without a family root every root-less document would count as family: the invoice alone.
    if (abschlagBezahlt && b.dach != 0) {
        // Family members count when they share the root, are of invoice type 3 and have one of the
        // two statuses.
        sql += db::sqlText(u" OR {} IN (SELECT x.{} FROM {} x WHERE x.{} IN (%1, %2) AND x.{} = 3 AND x.{} = ? AND x.{} < 99999"
                           u" AND x.\"row_deleted\" = %3)",
                           Bu::buc_naufid, A::auf_nid, A::kTable, A::auf_nstatus, A::auf_nrgtyp, A::auf_ndach, A::auf_narnr)
                   .arg(kRechnung)
                   .arg(kGutschrift)
                   .arg(nein);
        // Must follow the document id, as the question marks are bound by position.
        params << b.dach;
    }
    sql += QLatin1Char(')');
    std::pair<Decimal, Decimal> out;
    db.read(sql, params, [&](QSqlQuery& q) {
        const db::Row row(q);
        if (q.next())
            out = {db::storedDecimal(row.value(kSummeNetto)), db::storedDecimal(row.value(kSummeBrutto))};
    });
    return out;
}

// The part after the first '#': "Konto#10001" gives "10001". Without a '#', indexOf returns -1 and
// the whole text is the value.
QString wertVon(const QString& feld) { return feld.mid(feld.indexOf(QLatin1Char('#')) + 1); }

// The checks of one document's lines; the message continues with the line's two fields.
std::optional<std::pair<QString, QString>> pruefen(const std::vector<QStringList>& zeilen) {
    // Adds the document number and the booking text, fields 0 and 2 of the line, so the user can
    // find the document.
    const auto meldung = [](const QString& text, const QStringList& z) { return text + QLatin1Char('\n') + z.at(0) + QLatin1Char('\n') + z.at(2); };
    // Missing accounts are looked for in all lines first, so they are reported ahead of a
    // malformed account in an earlier line.
    for (const QStringList& z : zeilen) {
        if (wertVon(z.at(4)).isEmpty())
            return std::pair(meldung(QStringLiteral("Konto-Nr. fehlt"), z), QStringLiteral("Konto fehlt"));
        if (wertVon(z.at(8)).isEmpty())
            return std::pair(meldung(QStringLiteral("Gegenkonto fehlt"), z), QStringLiteral("Konto fehlt"));
    }
    for (const QStringList& z : zeilen) {
        const QString konto = wertVon(z.at(4)), gegen = wertVon(z.at(8));
        // An account needs 4 to 9 characters, a contra account 4 to 8, and both must give a
        // non-zero number. "123" fails by its length; a nine-digit number passes as an account but
        // not as a contra account.
        if (konto.size() < 4 || konto.size() > 9 || datevNummer(konto) == 0)
            return std::pair(meldung(QStringLiteral("Konto falsch") + konto, z), QStringLiteral("Konto falsch"));
        if (gegen.size() < 4 || gegen.size() > 8 || datevNummer(gegen) == 0)
            return std::pair(meldung(QStringLiteral("Gegenkonto falsch") + gegen, z), QStringLiteral("Konto falsch"));
    }
    return std::nullopt;
}

// A product that cannot be formed counts as zero.
Decimal mal(const Decimal& a, const Decimal& b) { return Decimal::mul(a, b).value_or(Decimal()); }

}  // namespace

// Gives one main line per document, plus two when settled bookings are deducted. Failures are
// reported through `fehler` and `titel`, not thrown.
DatevZeilen datevRechnungszeilen(db::Database& db, const std::vector<DatevEintrag>& belege, const DatevRechnungsoptionen& o) {
    DatevZeilen out;
    if (belege.empty())
        return out;
    // `vonStelle` counts from 1 while mid() counts from 0; a smaller value would give a negative
    // start.
    if (o.vonStelle < 1) {
        out.fehler = QStringLiteral("Stelle nicht zulässig");
        return out;
    }
    if (o.bisStelle > 20) {
        out.fehler = QStringLiteral("Stelle zu groß");
        return out;
    }
    std::vector<qint64> ids;
    for (const DatevEintrag& e : belege)
        ids.push_back(e.nid);
    const std::map<qint64, Beleg> gelesen = belegeLesen(db, ids);
    std::set<qint64> gesehen;
    for (const DatevEintrag& e : belege) {
        if (!gesehen.insert(e.nid).second)
            continue;
        const auto gefunden = gelesen.find(e.nid);
        // A document that was deleted or not found is passed over without an error and does not
        // appear in `eintraege`.
        if (gefunden == gelesen.end())
            continue;
        const Beleg* b = &gefunden->second;
        // A reversal negates the kind, which flips the sign below: invoice 1 gives plus, credit
        // note 2 minus, reversed invoice -1 minus, reversed credit note -2 plus.
        const int art = o.storno ? -e.buchart : e.buchart;
        const Decimal vorzeichen((art == 1 || art == -2) ? 1 : -1);
        // Outside this case both sums stay zero, so the full value is booked and the two extra
        // lines are not added.
        const bool mitVerrechnung = o.kumuliert && b->status == kRechnung && b->rgtyp == 2;
        const auto [netto, brutto] = mitVerrechnung ? verrechnung(db, e.nid, *b, o.abschlagBezahlt) : std::pair<Decimal, Decimal>();

        QString nr = b->nr;
        // Blanks go before the cut, so they do not use up positions: "RE 2024" from position 3
        // gives "2024".
        nr.remove(QLatin1Char(' '));
        const QString beleg1 = datevFeld(QStringLiteral("Belegfeld1"), nr.mid(o.vonStelle - 1, o.bisStelle).left(20));
        const bool mitFaelligkeit = o.faelligkeit && (art == 1 || art == -1) && b->deing.isValid();
        const QString text = o.buchungstext == 1 ? b->betreff.trimmed() : o.buchungstext == 2 ? b->kurzname.trimmed() : QString();
        const QString datum = datevFeld(QStringLiteral("Datum"), b->budat.isValid() ? b->budat.toString(QStringLiteral("ddMM")) : QString());
        // Invoice types 2 and 3 may have their own revenue account in the VAT key; if it is empty,
        // the general one applies.
        const QString eigenes = b->rgtyp == 2 ? b->erlkto2 : b->rgtyp == 3 ? b->erlkto3 : QString();
        const QString gegen = eigenes.isEmpty() ? b->erlkto : eigenes;
        const Decimal faktor = Decimal::div(Decimal::add(Decimal(100), b->satz).value_or(Decimal()), Decimal(100)).value_or(Decimal(1));
        // Settled net amounts come off before tax is added: a value of 1000 with 400 settled at 19
        // percent gives 600 times 1.19, so 714.00 for an invoice and -714.00 when it is reversed.
        const Decimal umsatz = mal(mal(Decimal::sub(b->wert, netto).value_or(Decimal()), vorzeichen), faktor);
        const QString egid = datevFeld(QStringLiteral("EG-ID"), b->ustid);
        const QString kost2 = datevFeld(QStringLiteral("Kost2"), QString());
        const QString wkz = datevFeld(QStringLiteral("Waehrungskennung"), QStringLiteral("EUR"));

        std::vector<QStringList> zeilen;
        // The position of a field is part of the format: pruefen reads fields 0, 2, 4 and 8 by
        // index. The due date is the document date plus the days in `netto`, so 20 January with 14
        // days gives 3 February.
        zeilen.push_back({beleg1,
                          datevFeld(QStringLiteral("Belegfeld2"), mitFaelligkeit ? b->deing.addDays(b->netto).toString(QStringLiteral("ddMMyy")) : QString()),
                          datevFeld(QStringLiteral("Text"), text.left(30)), datum, datevFeld(QStringLiteral("Konto"), b->debitor.left(10)),
                          datevFeld(QStringLiteral("Kost1"), b->kostnr.left(10)), kost2, wkz, datevFeld(QStringLiteral("Gegenkonto"), gegen.left(10)),
                          datevFeld(QStringLiteral("Umsatz"), datevBetrag(umsatz, 12)), egid});
        // The pair moves the settled net amount from one account to the other by way of the
        // clearing account. Both lines carry the same amount and sign.
        if (!brutto.isZero()) {
            const QString abschlagText = datevFeld(QStringLiteral("Text"), QStringLiteral("Abschlagszahlungen"));
            const QString betrag = datevFeld(QStringLiteral("Umsatz"), datevBetrag(mal(netto, vorzeichen), 12));
            zeilen.push_back({beleg1, QString(), abschlagText, datum, datevFeld(QStringLiteral("Konto"), b->erlkto6.left(10)), QString(), kost2, wkz,
                              datevFeld(QStringLiteral("Gegenkonto"), kAbschlagKonto), betrag, egid});
            zeilen.push_back({beleg1, QString(), abschlagText, datum, datevFeld(QStringLiteral("Konto"), kAbschlagKonto), QString(), kost2, wkz,
                              datevFeld(QStringLiteral("Gegenkonto"), b->erlkto.left(10)), betrag, egid});
        }
        // Checked on the full values before they are cut: the checks look at the stored account.
        std::vector<QStringList> pruefzeilen = zeilen;
        // Indexes 4 and 8 are the account and contra account of the main line; they must change
        // along with the field order.
        pruefzeilen.front()[4] = datevFeld(QStringLiteral("Konto"), b->debitor);
        pruefzeilen.front()[8] = datevFeld(QStringLiteral("Gegenkonto"), gegen);
        if (const auto f = pruefen(pruefzeilen)) {
            // Lines of earlier documents are dropped too, so a caller cannot hand over or stamp
            // part of a run.
            out.zeilen.clear();
            out.eintraege.clear();
            out.fehler = f->first;
            out.titel = f->second;
            return out;
        }
        // Identical lines of one document once; another document's equal line is its own booking.
        std::set<QString> eigene;
        for (const QStringList& z : zeilen) {
            const QString zeile = datevZeile(z);
            if (eigene.insert(zeile).second)
                out.zeilen << zeile;
        }
        out.eintraege.push_back(e.nid);
    }
    return out;
}

}  // namespace mivo::exchange::accounting
