/*
 * Reads and writes the bookings of an incoming invoice and works out the values a new booking
 * starts from. The central step is bezahltDatumAbgleichen, which compares the summed gross of the
 * live bookings with the invoice gross and moves the stored paid date accordingly.
 * teilzahlungLoeschen deletes a booking first and then calls it, so that the sum no longer
 * contains the deleted row. The remaining functions supply defaults and split an amount into net,
 * VAT and gross with all three agreeing to the cent.
 */
#include "purchase/Teilzahlungen.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "purchase/Betraege.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace mivo::purchase {

namespace F = mivo::fields;
namespace E = F::eingangsrg;
namespace B = F::buchungen;

using db::Decimal;

namespace {

QString n(const char* f) { return QString::fromLatin1(f); }

// Takes a date, a date with time or ISO text, of which the first ten characters count. Null,
// unreadable text and dates in year 1 or earlier come back as an invalid QDate, so callers have
// one form of "empty" to test for.
QDate datumVon(const QVariant& v) {
    if (v.isNull())
        return {};
    const QDate d = v.typeId() == QMetaType::QDate       ? v.toDate()
                    : v.typeId() == QMetaType::QDateTime ? v.toDateTime().date()
                                                         : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() && d.year() > 1 ? d : QDate();
}

}  // namespace

std::vector<TeilzahlZeile> teilzahlungenLesen(db::Database& d, qint64 nergid) {
    std::vector<TeilzahlZeile> zeilen;
    // The id as second sort key keeps bookings with equal net in a fixed order from one read to
    // the next.
    QSqlQuery q = d.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", B::buc_ddatum, B::buc_cart,
                                     B::buc_nbetragnetto, B::buc_nbetragbrutto, B::buc_nid, B::kTable, B::buc_nergid) +
                             d.falseLiteral() + db::sqlText(u" ORDER BY {} DESC, {}", B::buc_nbetragnetto, B::buc_nid),
                         {nergid});
    while (q.next())
        zeilen.push_back({datumVon(q.value(0)), q.value(1).toString().trimmed(), db::storedDecimal(q.value(2)),
                          db::storedDecimal(q.value(3)), q.value(4).toLongLong()});
    return zeilen;
}

std::optional<QDate> bezahltDatum(db::Database& d, qint64 nergid) {
    const std::optional<QSqlRecord> r = d.firstRow(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", E::erg_dbezahlt, E::kTable, E::erg_nid) + d.falseLiteral(),
        {nergid});
    if (!r)
        return std::nullopt;
    // A found invoice without a date gives a filled optional holding an invalid date, which is
    // different from the nullopt above.
    return datumVon(r->value(0));
}

bool bezahltDatumAbgleichen(db::DataSession& session, qint64 nergid) {
    db::Database& d = session.database();
    db::Transaction tx(d, db::Database::TxMode::Immediate);
    // The invoice row is held before its gross and the bookings are read, so that the comparison
    // and the write below belong to the same state.
    d.holdRow(n(E::kTable), n(E::erg_nid), nergid);
    const std::optional<QSqlRecord> r =
        d.firstRow(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", E::erg_nrgbrutto, E::erg_dbezahlt, E::kTable,
                               E::erg_nid) +
                       d.falseLiteral(),
                   {nergid});
    if (!r)
        return false;
    const std::optional<QSqlRecord> s =
        d.firstRow(db::sqlText(u"SELECT SUM({}), MAX({}) FROM {} WHERE {} = ? AND \"row_deleted\" = ", B::buc_nbetragbrutto, B::buc_ddatum,
                               B::kTable, B::buc_nergid) +
                       d.falseLiteral(),
                   {nergid});
    const Decimal summe = s ? db::storedDecimal(s->value(0)) : Decimal();
    const QDate letzte = s ? datumVon(s->value(1)) : QDate();
    // SUM over no bookings is NULL, and that counts as unpaid even for an invoice of 0.00.
    // Otherwise reaching the gross is enough: 60.00 and 40.00 against 100.00 is paid, 60.00 and
    // 39.99 is not.
    const bool bezahlt = s && !s->value(0).isNull() && summe >= db::storedDecimal(r->value(0));
    const QDate soll = bezahlt ? letzte : QDate();
    // Both sides are normalised dates, so an empty stored value matches an empty target whichever
    // way it was stored, and nothing is written.
    if (soll == datumVon(r->value(1)))
        return false;
    session.updateWhere(n(E::kTable), {{n(E::erg_dbezahlt), soll.isValid() ? QVariant(soll) : QVariant(QDate())}},
                        db::sqlText(u"{} = ?", E::erg_nid), {nergid});
    tx.commit();
    return true;
}

void teilzahlungLoeschen(db::DataSession& session, qint64 bucid, qint64 nergid) {
    db::Database& d = session.database();
    db::Transaction tx(d, db::Database::TxMode::Immediate);
    // Must come before the reconciliation, whose sum and latest date leave out rows marked
    // deleted.
    session.deleteWhere(n(B::kTable), db::sqlText(u"{} = ?", B::buc_nid), {bucid});
    bezahltDatumAbgleichen(session, nergid);
    tx.commit();
}

Buchungsvorgaben buchungsvorgaben(db::Database& d, qint64 nergid) {
    namespace A = F::adresse;
    namespace U = F::umsatzsteuer;
    Buchungsvorgaben v;
    // The LEFT JOIN keeps the invoice's row when it has no supplier, so the VAT rate is still
    // found. The %1 marks are filled with the database's false literal, the question mark is
    // bound.
    const std::optional<QSqlRecord> r = d.firstRow(
        db::sqlText(u"SELECT a.{}, (SELECT u.{} FROM {} u WHERE u.{} = e.{} AND u.\"row_deleted\" = %1) FROM {} e LEFT JOIN {} a ON a.{} = e.{} "
                    u"WHERE e.{} = ?",
                    A::adr_ckred, U::ums_nsatz, U::kTable, U::ums_nid, E::erg_nust, E::kTable, A::kTable, A::adr_nid, E::erg_nadrid, E::erg_nid)
            .arg(d.falseLiteral()),
        {nergid});
    if (r) {
        v.kreditor = r->value(0).toString().trimmed();
        v.satz = db::storedDecimal(r->value(1));
    }
    return v;
}

QString vorgabekonto(db::Database& d, int kontoart) {
    namespace K = F::konten;
    // The lowest id wins when several accounts have the same kind.
    const QVariant v = d.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", K::kon_ckonto, K::kTable, K::kon_nart) +
                                    d.falseLiteral() + db::sqlText(u" ORDER BY {}", K::kon_nid),
                                {kontoart});
    return v.isValid() ? v.toString().trimmed() : QString();
}

QString vorgabekontoFuer(db::Database& d, const QString& art) {
    if (art == u"AZ")
        return vorgabekonto(d, 1);
    if (art == u"SK")
        return vorgabekonto(d, 3);
    // Other kinds have no default account.
    return {};
}

Buchungsbetrag ausNetto(const Decimal& netto, const Decimal& satz) {
    // VAT is rounded once and the gross is added up from the rounded parts: 9.99 at 19 percent
    // gives 1.90 VAT and 11.89 gross.
    const Decimal mwst = geteilt(mal(netto, satz), dezimal(100), 2);
    return {gerundet(netto, 2), mwst, plus(gerundet(netto, 2), mwst)};
}

Buchungsbetrag ausBrutto(const Decimal& brutto, const Decimal& satz) {
    // Here the net is rounded and the VAT is what remains, so net and VAT add up to the typed
    // gross: 10.00 at 19 percent gives 8.40 net and 1.60 VAT.
    const Decimal netto = geteilt(mal(brutto, dezimal(100)), plus(dezimal(100), satz), 2);
    return {netto, minus(gerundet(brutto, 2), netto), gerundet(brutto, 2)};
}

}  // namespace mivo::purchase
