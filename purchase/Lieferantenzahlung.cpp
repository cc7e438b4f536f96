/*
 * Books supplier payments on incoming invoices as rows of the bookings table and marks the invoice
 * paid once they cover its gross. What has been paid is summed afresh from the live bookings each
 * time; there is no running total to keep in step. lieferantenzahlungBuchen does the work inside a
 * transaction and reports an outcome, and zahlungBuchen wraps it and shows the matching message
 * afterwards.
 */
#include "purchase/Lieferantenzahlung.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "purchase/Betraege.h"
#include "schema/Fields.h"

#include <QSqlRecord>
#include <QVariantMap>

namespace mivo::purchase {

namespace F = mivo::fields;
namespace E = F::eingangsrg;
namespace B = F::buchungen;

using db::Decimal;

namespace {

QString n(const char* f) { return QString::fromLatin1(f); }

struct Rechnung {
    Decimal netto, brutto;
};

// An invoice flagged as deleted counts as missing, which the caller reports as NichtGefunden.
std::optional<Rechnung> rechnungLesen(db::Database& d, qint64 id) {
    const std::optional<QSqlRecord> r =
        d.firstRow(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", E::erg_nrgnetto, E::erg_nrgbrutto,
                               E::kTable, E::erg_nid) +
                       d.falseLiteral(),
                   {id});
    if (!r)
        return std::nullopt;
    return Rechnung{db::storedDecimal(r->value(0)), db::storedDecimal(r->value(1))};
}

// Gross and net sums of the invoice's live bookings, of one kind or of all (`art` empty).
std::pair<Decimal, Decimal> summen(db::Database& d, qint64 id, const QString& art = {}) {
    QString sql = db::sqlText(u"SELECT SUM({}), SUM({}) FROM {} WHERE {} = ? AND \"row_deleted\" = ", B::buc_nbetragbrutto,
                              B::buc_nbetragnetto, B::kTable, B::buc_nergid) +
                  d.falseLiteral();
    // The parameters must follow the order of the placeholders, so the kind is appended to the
    // list together with its condition.
    QVariantList p{id};
    if (!art.isEmpty()) {
        sql += db::sqlText(u" AND {} = ?", B::buc_cart);
        p << art;
    }
    const std::optional<QSqlRecord> r = d.firstRow(sql, p);
    if (!r)
        return {};
    return {gerundet(db::storedDecimal(r->value(0)), 2), gerundet(db::storedDecimal(r->value(1)), 2)};
}

// The net of a gross amount by the invoice's factor gross / net; an invoice without net books
// the gross as net (no factor can be formed).
Decimal nettoVon(const Decimal& brutto, const Rechnung& r, int stellen = 2) {
    // Multiplies before dividing, so the factor itself is never rounded. With gross 119.00 and net
    // 100.00, a payment of 59.50 gives 59.50 × 100 / 119 = 50.00.
    if (r.netto.isZero() || r.brutto.isZero())
        return gerundet(brutto, stellen);
    return geteilt(mal(brutto, r.netto), r.brutto, stellen);
}

// One booking row still to be written. Net comes before gross here, the reverse of the pair that
// summen returns.
struct Zeile {
    const char* art;
    Decimal netto, brutto;
};

}  // namespace

// Read without holding the invoice, so the sum is a snapshot that another booking may outdate;
// lieferantenzahlungBuchen sums again under its own hold.
Decimal gebuchtBrutto(db::DataSession& session, qint64 nergid) { return summen(session.database(), nergid).first; }

Zahlungsausgang lieferantenzahlungBuchen(db::DataSession& session, const Lieferantenzahlung& z) {
    db::Database& d = session.database();
    // The invoice row is held before its bookings are summed: a second workstation waits here
    // and then reads the sum this one leaves.
    db::Transaction tx(d, db::Database::TxMode::Immediate);
    d.holdRow(n(E::kTable), n(E::erg_nid), z.nergid);
    const std::optional<Rechnung> r = rechnungLesen(d, z.nergid);
    if (!r)
        return Zahlungsausgang::NichtGefunden;
    const Decimal gezahlt = summen(d, z.nergid).first;
    // Also met by an invoice with a gross of 0 and no bookings, which is therefore reported as
    // settled.
    if (gezahlt >= r->brutto)
        return Zahlungsausgang::Ausgeglichen;
    // An amount of 0 builds its rows from the full gross, not from the open rest, so it is only
    // accepted while nothing has been paid.
    if (z.zbetrag.isZero() && gezahlt.sign() > 0)
        return Zahlungsausgang::BereitsGezahlt;
    // Paying exactly the rest is allowed: with gross 119.00 and 69.00 booked, 50.00 passes and
    // 50.01 is refused.
    if (z.zbetrag.sign() > 0 && z.zbetrag > minus(r->brutto, gezahlt))
        return Zahlungsausgang::ZuHoch;

    Decimal skontoBrutto, skontoNetto;
    // A given discount amount wins over the percentage, even when it is 0. Its net is derived from
    // the invoice's factor, while the percentage is applied to gross and net separately.
    if (z.skontobetrag) {
        skontoBrutto = gerundet(*z.skontobetrag, 2);
        skontoNetto = nettoVon(*z.skontobetrag, *r);
    } else {
        skontoBrutto = geteilt(mal(r->brutto, z.skonto), dezimal(100), 2);
        skontoNetto = geteilt(mal(r->netto, z.skonto), dezimal(100), 2);
    }
    // Kept to 10 places because it enters further subtractions; rounding to cents happens once,
    // when the row is built.
    const Decimal einbehaltNetto = nettoVon(z.einbehalt, *r, 10);
    const Decimal ausgleich = minus(minus(r->brutto, skontoBrutto), z.einbehalt);

    std::vector<Zeile> zeilen;
    // An amount equal to gross less discount and deduction is treated like 0, as a full
    // settlement. With gross 119.00, net 100.00 and 2 % discount, ausgleich is 116.62; the rows
    // are AZ 98.00 net / 116.62 gross and SK 2.00 / 2.38, together 119.00.
    if (z.zbetrag.isZero() || z.zbetrag == ausgleich) {
        zeilen.push_back({"AZ", gerundet(minus(minus(r->netto, skontoNetto), einbehaltNetto), 2),
                          gerundet(ausgleich, 2)});
        if (!z.skonto.isZero() || z.skontobetrag)
            zeilen.push_back({"SK", skontoNetto, skontoBrutto});
        if (!z.einbehalt.isZero()) {
            // einbehalt is the total the invoice should carry, so only the difference to the RK
            // rows already there is booked. With 11.90 wanted and 5.95 present, a new row of 5.95
            // is added; with 11.90 present, none.
            const auto [rk, rkNetto] = summen(d, z.nergid, QStringLiteral("RK"));
            if (rk != gerundet(z.einbehalt, 2))
                zeilen.push_back({"RK", gerundet(minus(einbehaltNetto, rkNetto), 2), gerundet(minus(z.einbehalt, rk), 2)});
        }
    } else {
        // A payment of its own amount takes neither discount nor deduction: the rows of the call
        // add up to what was paid.
        zeilen.push_back({"AZ", nettoVon(z.zbetrag, *r), gerundet(z.zbetrag, 2)});
    }
    Decimal neu = gezahlt;
    for (Zeile& zeile : zeilen) {
        // Without an invoice net the percentage discount and the subtractions above yield no
        // usable net, so every row takes its gross instead.
        if (r->netto.isZero())
            zeile.netto = zeile.brutto;
        session.insertRow(n(B::kTable), {{n(B::buc_nergid), z.nergid},
                                         {n(B::buc_cart), QString::fromLatin1(zeile.art)},
                                         {n(B::buc_ddatum), z.datum},
                                         {n(B::buc_nbetragnetto), zeile.netto.toString(2)},
                                         {n(B::buc_nbetragbrutto), zeile.brutto.toString(2)},
                                         {n(B::buc_nuebid), z.nuebid}});
        neu = plus(neu, zeile.brutto);
    }
    // Discount and deduction rows count towards the gross as well as the payment, so an invoice
    // settled with discount is marked paid although less money was transferred. A part payment
    // leaves the paid date and transfer id untouched.
    if (neu >= r->brutto)
        session.updateWhere(n(E::kTable), {{n(E::erg_dbezahlt), z.datum}, {n(E::erg_nuebid), z.nuebid}},
                            db::sqlText(u"{} = ?", E::erg_nid), {z.nergid});
    tx.commit();
    return Zahlungsausgang::Gebucht;
}

void zahlungsausgangMelden(Zahlungsausgang a) {
    switch (a) {
    case Zahlungsausgang::Ausgeglichen:
        frame::basemsgbox(QStringLiteral("Rechnung ist bereits vollständig ausgeglichen"), frame::IconStop,
                          QStringLiteral("Bereits ausgeglichen"));
        break;
    case Zahlungsausgang::BereitsGezahlt:
        frame::basemsgbox(QStringLiteral("Es sind bereits Zahlungen erfolgt, daher können diese nicht mehr automatisch gebucht werden!"),
                          frame::IconStop, QStringLiteral("Zahlungen erfolgt"));
        break;
    case Zahlungsausgang::ZuHoch:
        frame::basemsgbox(QStringLiteral("Es ist nicht zulässig einen höheren Betrag zu zahlen, als noch offen ist!"), frame::IconStop,
                          QStringLiteral("Zahlung zu hoch"));
        break;
    // A missing invoice gets no box, so zahlungBuchen can return false without the user having
    // seen a message.
    case Zahlungsausgang::Gebucht:
    case Zahlungsausgang::NichtGefunden:
        break;
    }
}

bool zahlungBuchen(db::DataSession& session, const Lieferantenzahlung& z) {
    const Zahlungsausgang a = lieferantenzahlungBuchen(session, z);
    // Told after the transaction ended: no box waits while the invoice is held.
    zahlungsausgangMelden(a);
    return a == Zahlungsausgang::Gebucht;
}

}  // namespace mivo::purchase
