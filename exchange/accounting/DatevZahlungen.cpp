/*
 * Builds the booking lines for payments. Each payment is read with its four accounts, then its
 * bookings together with document, customer and VAT key, and the bookings are written in five
 * passes by kind, so lines of one kind stay together. A local helper forms every line, sets its
 * sign and records the first unusable account. The run stops after the payment in which that
 * happened; the lines stay for display, but no payment is reported as handed over.
 */
#include "exchange/accounting/DatevUebergabe.h"

#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <set>

namespace mivo::exchange::accounting {

namespace {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace Ad = F::adresse;
namespace U = F::umsatzsteuer;
namespace Bu = F::buchungen;
namespace Z = F::zahlungen;
using db::Decimal;

// The first is a document status and turns the sign of a line; the second is an invoice type and
// selects the down-payment accounts.
constexpr int kGutschrift = 51, kAbschlagsrechnung = 3;

// A booking of the payment with what its line needs from the document, the customer and the VAT
// key. `brutto` is not zero in the rows buchungenLesen returns.
struct Buchung {
    QString art, text, nr, ustid, erlkto3, erlkto6;
    Decimal brutto;
    int status = 0, rgtyp = 0;
};

// The payment's bookings with document, customer and VAT key; one missing gives no line.
std::vector<Buchung> buchungenLesen(db::Database& db, qint64 zahid) {
    const QString nein = db.falseLiteral();
    // Inner joins are used here, so a booking drops out if its document, the customer or the VAT
    // key is missing or deleted. The order by booking id fixes the sequence of lines within a
    // group.
    const QString sql = db::sqlText(u"SELECT b.{}, b.{}, b.{}, a.{}, a.{}, a.{}, ad.{}, u.{}, u.{} FROM {} b"
                                    u" JOIN {} a ON a.{} = b.{} AND a.\"row_deleted\" = %1"
                                    u" JOIN {} ad ON ad.{} = a.{} AND ad.\"row_deleted\" = %1"
                                    u" JOIN {} u ON u.{} = a.{} AND u.\"row_deleted\" = %1"
                                    u" WHERE b.{} = ? AND b.\"row_deleted\" = %1 ORDER BY b.{}",
                                    Bu::buc_cart, Bu::buc_ctext, Bu::buc_nbetragbrutto, A::auf_cfaufnr, A::auf_nstatus, A::auf_nrgtyp, Ad::adr_cust,
                                    U::ums_cerlkontoart3, U::ums_cerlkontoart6, Bu::kTable, A::kTable, A::auf_nid, Bu::buc_naufid, Ad::kTable,
                                    Ad::adr_nid, A::auf_nadrid, U::kTable, U::ums_nid, A::auf_nust, Bu::buc_nzahid, Bu::buc_nid)
                            .arg(nein);
    std::vector<Buchung> out;
    db.read(sql, {zahid}, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next()) {
            Buchung b;
            // Trimmed and put in upper case because the passes below compare the kind exactly; "
            // za" is thus found as "ZA".
            b.art = row.text(Bu::buc_cart).trimmed().toUpper();
            b.text = row.text(Bu::buc_ctext);
            b.brutto = db::storedDecimal(row.value(Bu::buc_nbetragbrutto));
            b.nr = row.text(A::auf_cfaufnr);
            b.status = row.value(A::auf_nstatus).toInt();
            b.rgtyp = row.value(A::auf_nrgtyp).toInt();
            b.ustid = row.text(Ad::adr_cust);
            b.erlkto3 = row.text(U::ums_cerlkontoart3).trimmed();
            b.erlkto6 = row.text(U::ums_cerlkontoart6).trimmed();
            // A booking without an amount gives no line.
            if (!b.brutto.isZero())
                out.push_back(std::move(b));
        }
    });
    return out;
}

}  // namespace

QString datevStandardBank(db::Database& db) {
    namespace K = F::konten;
    const QVariant konto = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = 1 AND \"row_deleted\" = %1 ORDER BY {}", K::kon_ckonto, K::kTable,
                                                 K::kon_nart, K::kon_nid)
                                         .arg(db.falseLiteral()));
    // No matching account, a null and a blank account number all end up as an empty text here, and
    // so share the fallback.
    const QString t = konto.toString().trimmed();
    return t.isEmpty() ? QStringLiteral("1200") : t;
}

// Position errors end the call with no lines, whereas an account error leaves the lines written so
// far. Callers have to look at `fehler`, not at whether lines exist.
DatevZeilen datevZahlungszeilen(db::Database& db, const std::vector<qint64>& zahlungen, const DatevZahlungsoptionen& o) {
    DatevZeilen out;
    if (zahlungen.empty())
        return out;
    // Read once for the run, as it is the same for all payments that name no bank account
    // themselves.
    const QString standardBank = datevStandardBank(db);
    if (o.vonStelle < 1) {
        out.fehler = QStringLiteral("Stelle nicht zulässig");
        return out;
    }
    if (o.bisStelle > 20) {
        out.fehler = QStringLiteral("Stelle zu groß");
        return out;
    }
    const Decimal vorzeichen(o.storno ? -1 : 1);
    std::set<qint64> gesehen;
    for (qint64 zahid : zahlungen) {
        // A payment listed twice is written once, at its first place.
        if (!gesehen.insert(zahid).second)
            continue;
        QDate datum;
        QString konto[4];
        bool da = false;
        db.read(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", Z::zah_ddatum, Z::zah_ckonto1, Z::zah_ckonto2,
                            Z::zah_ckonto3, Z::zah_ckonto4, Z::kTable, Z::zah_nid)
                    .arg(db.falseLiteral()),
                {zahid}, [&](QSqlQuery& q) {
                    const db::Row row(q);
                    if (!q.next())
                        return;
                    // Tells a payment that was found from one that is missing or deleted; empty
                    // accounts alone would not show the difference.
                    da = true;
                    datum = row.value(Z::zah_ddatum).toDate();
                    const char* const konten[] = {Z::zah_ckonto1, Z::zah_ckonto2, Z::zah_ckonto3, Z::zah_ckonto4};
                    for (int i = 0; i < 4; ++i)
                        konto[i] = row.text(konten[i]).trimmed();
                });
        if (!da)
            continue;
        // The payment's own first account has priority over the standard bank account.
        const QString bank = konto[0].isEmpty() ? standardBank : konto[0];
        const QString& debitor = konto[1];
        // The fourth account is meant for separate deductions; when it is empty, the third one
        // serves.
        const QString abzug = konto[3].isEmpty() ? konto[2] : konto[3];
        const std::vector<Buchung> buchungen = buchungenLesen(db, zahid);
        // Writes one line with `soll` as account and `haben` as contra account. Credit note and
        // reversal each turn the sign: 119.00 on a credit note becomes -119.00, and 119.00 again
        // in a reversal.
        const auto zeile = [&](const Buchung& b, const QString& soll, const QString& haben) {
            const Decimal betrag = Decimal::mul(Decimal::mul(b.brutto, Decimal(b.status == kGutschrift ? -1 : 1)).value_or(Decimal()), vorzeichen)
                                       .value_or(Decimal());
            // Nine fields in an order of their own, unlike the eleven of the invoice lines; the
            // last is left empty. The line is added before its accounts are tested, so a rejected
            // one is among the lines shown.
            out.zeilen << datevZeile({datevFeld(QStringLiteral("Belegfeld1"), b.nr.mid(o.vonStelle - 1, o.bisStelle).left(20)),
                                      datevFeld(QStringLiteral("Text"), b.text.trimmed().left(30)),
                                      datevFeld(QStringLiteral("Datum"), datum.isValid() ? datum.toString(QStringLiteral("ddMM")) : QString()),
                                      datevFeld(QStringLiteral("Konto"), soll.left(10)), datevFeld(QStringLiteral("Waehrungskennung"), QStringLiteral("EUR")),
                                      datevFeld(QStringLiteral("Gegenkonto"), haben.left(10)),
                                      datevFeld(QStringLiteral("Umsatz"), datevBetrag(betrag, 10)), datevFeld(QStringLiteral("EG-ID"), b.ustid), QString()});
            // Every line is checked as it comes: an unusable account ends the run before anything is handed over.
            if (out.fehler.isEmpty() && (datevNummer(soll) == 0 || datevNummer(haben) == 0))
                out.fehler = QStringLiteral("Fehler bei ") + datevFeld(QStringLiteral("Belegfeld1"), b.nr.mid(o.vonStelle - 1, o.bisStelle).left(20)) +
                             QStringLiteral("- Konto ungültig");
        };
        // First group: the money received, bank against customer. For a down-payment invoice the
        // contra account comes from the VAT key instead.
        for (const Buchung& b : buchungen)
            if (b.art == u"ZA")
                zeile(b, bank, b.rgtyp == kAbschlagsrechnung ? b.erlkto6 : debitor);
        // Second group: the same down-payment bookings once more, now against the customer. Such a
        // booking therefore gives two lines, while another "ZA" booking gives one.
        for (const Buchung& b : buchungen)
            if (b.art == u"ZA" && b.rgtyp == kAbschlagsrechnung)
                zeile(b, b.erlkto3, debitor);
        // Third group, against the payment's third account. If that is empty, the number test in
        // the helper fails and the run ends with an error.
        for (const Buchung& b : buchungen)
            if (b.art == u"SK")
                zeile(b, konto[2], debitor);
        // Bookings of this kind appear when the option is set and give no line otherwise.
        if (o.abzuegeSeparat)
            for (const Buchung& b : buchungen)
                if (b.art == u"SA")
                    zeile(b, abzug, debitor);
        // Last group, with the same accounts as the third but kept apart from it in the output.
        for (const Buchung& b : buchungen)
            if (b.art == u"BU")
                zeile(b, konto[2], debitor);
        // Tested once all groups of the payment are written, so its lines are complete in the
        // display. Clearing `eintraege` also withdraws the payments before it, so none of the run
        // counts as handed over.
        if (!out.fehler.isEmpty()) {
            out.titel = QStringLiteral("Konto ungültig");
            out.eintraege.clear();
            return out;  // the lines so far stay for the table window
        }
        out.eintraege.push_back(zahid);
    }
    return out;
}

}  // namespace mivo::exchange::accounting
