/*
 * Computes what a document is worth and what is still open on it. The value path reads header and
 * counting positions, passes both through berechne and, on request, stores the totals; the
 * open-amount path reads header and live bookings and passes them through restwertAus. Reading is
 * kept apart from computing, so callers that already hold the data can enter at the computing
 * step. restwert works from the stored auf_nwert, not from the positions, so the totals have to be
 * up to date before it runs.
 */
#include "sales/documents/Auftragswert.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "sales/documents/SqlWerte.h"
#include "sales/documents/ZaehlendePosition.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace Z = F::adtzusatz;
namespace B = F::buchungen;
namespace U = F::umsatzsteuer;

using db::Decimal;

namespace {
// Whether a position is marked to get no discount.
constexpr const char kOhneRabatt[] = "ohne_rabatt";
}  // namespace

// With 3 × 10.00 discountable, 2 × 5.00 exempt and nrab2 = 10, the result is 27.00 + 10.00 =
// 37.00. Each line is rounded before it is summed: three lines of 1.333 give 3.99, not 4.00.
Decimal nettoWert(const std::vector<WertZeile>& zeilen, const Decimal& nrab2) {
    Decimal rabattfaehig, fest;
    for (const WertZeile& z : zeilen) {
        const Decimal zeile = rounded(times(z.vk, z.menge));
        (z.keinRabatt ? fest : rabattfaehig) = plus(z.keinRabatt ? fest : rabattfaehig, zeile);
    }
    const Decimal nachRabatt = rounded(percentOf(rabattfaehig, minus(Decimal(100), nrab2)));
    return plus(nachRabatt, fest);
}

// A net of 100.00 gives 119.00 at rate 19 and stays 100.00 at rate -1, because a negative rate is
// treated as 0.
Decimal bruttoWert(const Decimal& netto, const Decimal& satz) {
    const Decimal s = satz.sign() < 0 ? Decimal() : satz;
    return rounded(percentOf(netto, plus(Decimal(100), s)));
}

Decimal ustSatz(db::Database& database, qint64 naufid) {
    static const QString sql = db::sqlText(u"SELECT u.{} FROM {} a JOIN {} u ON u.{} = a.{} WHERE a.{} = ?", U::ums_nsatz,
                                           A::kTable, U::kTable, U::ums_nid, A::auf_nust, A::auf_nid);
    return database.read(sql, {naufid}, [](QSqlQuery& q) { return q.next() ? db::storedDecimal(q.value(0)) : Decimal(); });
}

namespace {

// The header's inputs, its stored totals and its VAT rate (`ustSatz`) in one read.
Wertkopf readKopf(db::Database& database, qint64 naufid) {
    // The LEFT JOIN keeps the header of a document without a VAT key, so a missing row can only
    // mean that the document itself is missing, which throws. The text can be static because it
    // contains no literal that depends on the database.
    static const QString sql =
        db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, u.{} FROM {} a LEFT JOIN {} u ON u.{} = a.{} WHERE a.{} = ?",
                    A::auf_lfestpreis, A::auf_nwert, A::auf_nrab2, A::auf_nabsrg, A::auf_nwertv, U::ums_nsatz, A::kTable,
                    U::kTable, U::ums_nid, A::auf_nust, A::auf_nid);
    std::optional<Wertkopf> kopf = database.read(sql, {naufid}, [](QSqlQuery& q) -> std::optional<Wertkopf> {
        if (!q.next())
            return std::nullopt;
        const db::Row row(q);
        const QVariant wert = row.value(A::auf_nwert), satz = row.value(U::ums_nsatz);
        // The two totals are also kept as raw variants, since auftragswert must tell a stored NULL
        // from a stored 0.
        return Wertkopf{db::storedBool(row.value(A::auf_lfestpreis)), db::storedDecimal(wert), db::storedDecimal(row.value(A::auf_nrab2)),
                        db::storedDecimal(row.value(A::auf_nabsrg)), satz.isNull() ? Decimal() : db::storedDecimal(satz), wert,
                        row.value(A::auf_nwertv)};
    });
    if (!kopf)
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Der Beleg %1 wurde nicht gefunden.").arg(naufid));
    return std::move(*kopf);
}

// The exemption mark is tested with EXISTS instead of a join, so a position with several matching
// rows in the additional table is still summed once. The text is built on each call because the
// boolean literals and the counting condition come from the given database.
Wertsummen readPositionen(db::Database& database, qint64 naufid) {
    const QString sql =
        db::sqlText(u"SELECT {}, {}, {}, {}, EXISTS (SELECT 1 FROM {} z WHERE z.{} = {}.{} AND z.{} = %1 AND z.\"row_deleted\" = %2)"
                    u" AS {} FROM {} WHERE {} = ? AND \"row_deleted\" = %2 AND ",
                    D::adt_nvk, D::adt_nmenge, D::adt_ngew, D::adt_nqm, Z::kTable, Z::adz_nadtid, D::kTable, D::adt_nid,
                    Z::adz_lkeinrabatt, kOhneRabatt, D::kTable, D::adt_naufid)
            .arg(database.trueLiteral(), database.falseLiteral()) +
        zaehlendeBedingung(database, mitOhneBerechnung());
    Wertsummen s;
    database.read(sql, {naufid}, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next()) {
            s.zeilen.push_back({db::storedDecimal(row.value(D::adt_nvk)), db::storedDecimal(row.value(D::adt_nmenge)),
                                db::storedBool(row.value(kOhneRabatt))});
            s.gewicht = plus(s.gewicht, db::storedDecimal(row.value(D::adt_ngew)));
            s.qm = plus(s.qm, db::storedDecimal(row.value(D::adt_nqm)));
        }
    });
    return s;
}

// A fixed price replaces only the net value; weight and area still come from the positions. The
// gross is based on the net before nabsrg is taken off: net 1000, nabsrg 200 and rate 19 give
// wertv 800 and brutto 1190.
Belegwerte berechne(const Wertkopf& k, const Wertsummen& s) {
    Belegwerte w;
    w.netto = k.festpreis ? k.nwert : nettoWert(s.zeilen, k.nrab2);
    w.wertv = minus(w.netto, k.nabsrg);
    w.brutto = bruttoWert(w.netto, k.satz);
    w.ngewicht = s.gewicht;
    w.nqm = s.qm;
    return w;
}

}  // namespace

Belegwerte auftragswert(db::DataSession& session, qint64 naufid, bool store) {
    db::Database& database = session.database();
    const Wertkopf k = readKopf(database, naufid);
    return auftragswert(session, naufid, store, k, readPositionen(database, naufid));
}

Belegwerte auftragswert(db::DataSession& session, qint64 naufid, bool store, const Wertkopf& k, const Wertsummen& s) {
    const Belegwerte w = berechne(k, s);
    // Checked before the store branch, so an amount that does not fit throws before anything is
    // written, and also when the caller only wants the figures.
    requireFits(w.netto, 10, 2, QStringLiteral("Auftragswert"));
    requireFits(w.wertv, 10, 2, QStringLiteral("Wert"));
    if (store) {
        const bool festpreis = k.festpreis;
        // A document whose stored totals already are the computed ones is left as it is: no
        // write, no change stamp, no history (a print run recomputes every document it prints).
        auto gespeichert = [](const QVariant& v, const Decimal& wert) {
            return !v.isNull() && db::storedDecimal(v).toString(2) == wert.toString(2);
        };
        // Amounts are compared as text with two decimals, so 12.5 equals 12.50, while NULL always
        // counts as different and gets filled. For a fixed price auf_nwert is an input, so it is
        // neither compared nor written.
        const bool gleich = gespeichert(k.gespeichertWertv, w.wertv) && (festpreis || gespeichert(k.gespeichertWert, w.netto));
        if (!gleich) {
            QVariantMap values{{QString::fromLatin1(A::auf_nwertv), w.wertv.toString(2)}};
            if (!festpreis)
                values.insert(QString::fromLatin1(A::auf_nwert), w.netto.toString(2));
            session.updateWhere(QString::fromLatin1(A::kTable), values, db::sqlText(u"{} = ?", A::auf_nid), {naufid});
        }
    }
    return w;
}

// Gives the hand-entered value for a fixed-price document. It needs no session because it never
// writes, and it does not check whether the amount fits its field.
Decimal getauftragswert(db::Database& database, qint64 naufid) {
    return berechne(readKopf(database, naufid), readPositionen(database, naufid)).netto;
}

// On a credit note a "VR" of 50 becomes -50; taking abs() first means that one already stored as
// -50 stays -50.
Decimal imBelegvorzeichen(const QString& art, const Decimal& betrag, int nstatus) {
    // Set-off marks are stored positive on the credit note; every other row already carries
    // the document's sign.
    return nstatus == kGutschrift && art.trimmed() == u"VR" ? -betrag.abs() : betrag;
}

// Throws when the document does not exist, so an open amount of 0 always belongs to a real
// document.
Restwerte restwert(db::DataSession& session, qint64 naufid, bool store) {
    db::Database& database = session.database();
    static const QString kopfSql = db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", A::auf_nstatus, A::auf_nwert,
                                               A::auf_nabsrg, A::kTable, A::auf_nid);
    struct Kopf {
        int nstatus;
        Decimal nwert, nabsrg;
    };
    const std::optional<Kopf> kopf = database.read(kopfSql, {naufid}, [](QSqlQuery& q) -> std::optional<Kopf> {
        if (!q.next())
            return std::nullopt;
        const db::Row row(q);
        return Kopf{row.value(A::auf_nstatus).toInt(), db::storedDecimal(row.value(A::auf_nwert)), db::storedDecimal(row.value(A::auf_nabsrg))};
    });
    if (!kopf)
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Der Beleg %1 wurde nicht gefunden.").arg(naufid));
    const auto [nstatus, nwert, nabsrg] = *kopf;
    // Sorted by date and then by id, which gives bookings of the same day a fixed order in the
    // returned list.
    static const QString sql =
        db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}, {}",
                    B::buc_ddatum, B::buc_cart, B::buc_nbetragnetto, B::buc_nbetragbrutto, B::buc_nzahid, B::buc_nguid,
                    B::buc_ctext, B::kTable, B::buc_naufid, B::buc_ddatum, B::buc_nid);
    std::vector<Zahlung> zahlungen;
    database.read(sql.arg(database.falseLiteral()), {naufid}, [&](QSqlQuery& q) {
    const db::Row row(q);
    while (q.next()) {
        Zahlung z;
        const QVariant d = row.value(B::buc_ddatum);
        // The value may arrive as a date or as text; from text only the first ten characters, the
        // ISO date, are used, so a time part does no harm.
        z.datum = d.typeId() == QMetaType::QDate ? d.toDate() : QDate::fromString(d.toString().left(10), Qt::ISODate);
        z.art = row.text(B::buc_cart).trimmed();
        z.netto = db::storedDecimal(row.value(B::buc_nbetragnetto));
        z.brutto = db::storedDecimal(row.value(B::buc_nbetragbrutto));
        z.zahId = row.id(B::buc_nzahid);
        z.gutschriftId = row.id(B::buc_nguid);
        z.text = row.text(B::buc_ctext);
        zahlungen.push_back(std::move(z));
    }
    });
    const Restwerte r = restwertAus(nstatus, nwert, nabsrg, ustSatz(database, naufid), std::move(zahlungen));
    // Unlike auftragswert, this writes on every call with store, without comparing the old amounts
    // first. restwertAus has already checked by then that both amounts fit.
    if (store)
        session.updateWhere(QString::fromLatin1(A::kTable),
                            {{QString::fromLatin1(A::auf_nrestwert), r.netto.toString(2)},
                             {QString::fromLatin1(A::auf_nrestwert2), r.brutto.toString(2)}},
                            db::sqlText(u"{} = ?", A::auf_nid), {naufid});
    return r;
}

// Sums the stored auf_nrestwert and does not recompute it, so the earlier invoices need a restwert
// with store first. The invoice numbered narnr itself is left out, and no match gives 0.
Decimal vorgaengerrestwert(db::Database& database, qint64 ndach, int narnr) {
    static const QString sql =
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 3 AND {} < ? AND \"row_deleted\" = %1", A::auf_nrestwert,
                    A::kTable, A::auf_ndach, A::auf_nrgtyp, A::auf_narnr);
    Decimal sum;
    database.read(sql.arg(database.falseLiteral()), {ndach, narnr}, [&](QSqlQuery& q) {
        while (q.next())
            sum = plus(sum, db::storedDecimal(q.value(0)));
    });
    return sum;
}

// For a credit note of 100.00 at rate 19 with a "VR" of 40.00 net and 47.60 gross, the mark is
// turned to -40.00 and -47.60, the sums are negated again, and 60.00 net and 71.40 gross stay
// open. Payments above the value make the result negative.
Restwerte restwertAus(int nstatus, const Decimal& nwert, const Decimal& nabsrg, const Decimal& satz,
                      std::vector<Zahlung> zahlungen) {
    const Decimal soll = minus(nwert, nabsrg);
    Decimal netto, brutto;
    for (const Zahlung& z : zahlungen) {
        netto = plus(netto, imBelegvorzeichen(z.art, z.netto, nstatus));
        brutto = plus(brutto, imBelegvorzeichen(z.art, z.brutto, nstatus));
    }
    // Bookings carry the document's sign (negative on credit notes); the open amounts are positive.
    if (nstatus == kGutschrift) {
        netto = -netto;
        brutto = -brutto;
    }
    Restwerte r;
    r.netto = minus(soll, netto);
    // The gross target is derived from the value after nabsrg, whereas Belegwerte::brutto is
    // derived from the value before it; the two differ as soon as nabsrg is not 0.
    r.brutto = minus(bruttoWert(soll, satz), brutto);
    r.zahlungen = std::move(zahlungen);
    requireFits(r.netto, 10, 2, QStringLiteral("Restwert"));
    requireFits(r.brutto, 10, 2, QStringLiteral("Restwert Brutto"));
    return r;
}

}  // namespace mivo::sales
