/*
 * Turns payments and the documents linked to them into rows of one session cursor and prints that
 * cursor as a report. The search builds a single SQL statement from the filter, adding conditions
 * and bind values side by side, then walks the result and works out tax, gross, discount and due
 * dates in decimal arithmetic instead of in SQL. Printing runs the search first and reads the
 * cursor back by name, so list and report rest on the same rows. Stored amounts are rounded to
 * cents before any arithmetic, and the sign of credit notes is applied only when a value is
 * written.
 */
#include "sales/receivables/Zahlungseingang.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqliteCollation.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/SqlWerte.h"
#include "schema/Fields.h"

namespace mivo::sales::zahlungseingang {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace Ad = F::adresse;
namespace Z = F::zahlungen;
namespace B = F::buchungen;
namespace U = F::umsatzsteuer;

namespace {

// Both are values of auf_nstatus: the query admits only these two, and the row loop negates
// amounts for the second.
constexpr int kRechnung = 13;
constexpr int kGutschrift = 51;
// A payment's bookings on the document: net and gross without the cash discount, the discount apart.
constexpr const char kGebuchtNetto[] = "gebucht_netto";
constexpr const char kGebuchtBrutto[] = "gebucht_brutto";
constexpr const char kGebuchtSkonto[] = "gebucht_skonto";

QString n(const char* name) { return QString::fromUtf8(name); }

// Width and decimals stay 0 for dates, integers, logicals and memos; the last two members of
// FieldMeta are left empty.
db::FieldMeta feld(const QString& name, db::FieldType typ, int breite = 0, int stellen = 0) {
    return {name, typ, breite, stellen, {}, {}};
}

db::FieldMeta betrag(const char* name) { return feld(QString::fromUtf8(name), db::FieldType::Numeric, 14, 2); }

// Stored amounts and rates to cents, so that a binary sum of SQLite counts as written.
db::Decimal dez(const QVariant& v) { return rounded(db::storedDecimal(v), 2); }

// Takes the undivided product and rounds after the division: 100.05 at a rate of 19 gives 1900.95,
// then 19.0095, and returns 19.01.
db::Decimal geteilt100(const db::Decimal& a) { return rounded(checked(db::Decimal::div(a, db::Decimal(100))), 2); }

}  // namespace

void suchen(db::DataSession& session, const Auswahl& auswahl) {
    db::Database& database = session.database();
    const QString nein = database.falseLiteral();
    // The pair's bookings: cash discount ("SK") apart from the rest.
    auto buchungen = [&](const char* betragFeld, bool skonto, const char* alias) {
        // A correlated subselect per sum keeps the outer query at one row per pair; joining the
        // bookings would repeat the row for each booking. COALESCE matters for a NULL kind:
        // compared directly it would satisfy neither = nor <>, and the booking would drop out of
        // both sums.
        return db::sqlText(u"(SELECT COALESCE(SUM(b.{}), 0) FROM {} b WHERE b.{} = z.{} AND b.{} = a.{} AND b.\"row_deleted\" = %1"
                           u" AND COALESCE(TRIM(b.{}), '') %2 'SK') AS {}",
                           betragFeld, B::kTable, B::buc_nzahid, Z::zah_nid, B::buc_naufid, A::auf_nid, B::buc_cart, alias)
            .arg(nein, skonto ? QStringLiteral("=") : QStringLiteral("<>"));
    };
    // The joins are inner, so a payment without a linked document yields no row, and a document
    // whose tax or address row is absent or marked deleted is left out. The closing arg applies
    // only to the last piece of text, which is why buchungen fills its own placeholders.
    QString sql =
        db::sqlText(u"SELECT z.{}, z.{}, z.{}, z.{}, z.{}, z.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{},"
                    u" u.{}, d.{}, ",
                    Z::zah_nid, Z::zah_ddatum, Z::zah_ctext, Z::zah_nbetrag, Z::zah_lberecht, Z::zah_mbem, A::auf_nid,
                    A::auf_nstatus, A::auf_cfaufnr, A::auf_deing, A::auf_cbetreff, A::auf_nwertv, A::auf_nnetto,
                    A::auf_nsko, A::auf_nsko2, A::auf_nsktag, A::auf_nsktag2, U::ums_nsatz, Ad::adr_cmatch) +
        buchungen(B::buc_nbetragnetto, false, kGebuchtNetto) + QStringLiteral(", ") + buchungen(B::buc_nbetragbrutto, false, kGebuchtBrutto) +
        QStringLiteral(", ") + buchungen(B::buc_nbetragbrutto, true, kGebuchtSkonto) +
        db::sqlText(u" FROM {} z JOIN {} a ON a.{} = z.{} AND a.\"row_deleted\" = %1 AND a.{} IN (?, ?)"
                    u" JOIN {} u ON u.{} = a.{} AND u.\"row_deleted\" = %1"
                    u" JOIN {} d ON d.{} = a.{} AND d.\"row_deleted\" = %1 WHERE z.\"row_deleted\" = %1",
                    Z::kTable, A::kTable, A::auf_nzahid, Z::zah_nid, A::auf_nstatus, U::kTable, U::ums_nid, A::auf_nust,
                    Ad::kTable, Ad::adr_nid, A::auf_nadrid)
            .arg(nein);
    // Values are bound by position, so they are appended in the order of the question marks: the
    // two status codes, the date range, the customer, then the parameters of the plant condition.
    // A new condition with a ? must extend sql and werte at the same point.
    QVariantList werte{kRechnung, kGutschrift};
    if (auswahl.zeitraum) {
        // Both ends are inclusive; a range with equal dates selects that one day.
        sql += db::sqlText(u" AND z.{} >= ? AND z.{} <= ?", Z::zah_ddatum, Z::zah_ddatum);
        werte << auswahl.zeitraum->von << auswahl.zeitraum->bis;
    }
    if (auswahl.kunde != 0) {
        // Compares the address on the document, not the payer on the payment, so an invoice
        // settled by somebody else is still found under its own customer.
        sql += db::sqlText(u" AND a.{} = ?", A::auf_nadrid);
        werte << auswahl.kunde;
    }
    if (auswahl.nurUnberechtigt)
        sql += db::sqlText(u" AND z.{} = ", Z::zah_lberecht) + database.trueLiteral();
    const db::SqlCondition werk = listen::werkBedingung(database, QStringLiteral("z.") + n(Z::zah_nid), kTypZahlung, auswahl.werk);
    if (!werk.sql.isEmpty()) {
        sql += QStringLiteral(" AND ") + werk.sql;
        werte << werk.params;
    }
    // COLLATE acts on the column directly before it, so this piece follows the text columns and
    // not the dates or ids. The closing auf_nid fixes the order of documents that are equal in the
    // other sort columns.
    const QString deutsch = QStringLiteral(" COLLATE ") + database.quote(QString::fromLatin1(db::kGermanCollation));
    if (auswahl.werk != 0)
        sql += db::sqlText(u" ORDER BY z.{}, a.{}", Z::zah_ddatum, A::auf_cfaufnr) + deutsch + db::sqlText(u", a.{}", A::auf_nid);
    else
        sql += db::sqlText(u" ORDER BY z.{}, z.{}, d.{}", Z::zah_ddatum, Z::zah_nid, Ad::adr_cmatch) + deutsch +
               db::sqlText(u", z.{}, a.{}", Z::zah_nbetrag, A::auf_cfaufnr) + deutsch + db::sqlText(u", a.{}", A::auf_nid);

    using T = db::FieldType;
    // The loop below fills these columns by name, so renaming or removing an entry means changing
    // the matching setValue too.
    std::vector<db::FieldMeta> felder{feld(n(Z::zah_ddatum), T::Date),
                                      feld(n(Z::zah_ctext), T::Character, 100),
                                      betrag(Z::zah_nbetrag),
                                      feld(QStringLiteral("nr"), T::Character, 20),
                                      feld(QStringLiteral("datum"), T::Date),
                                      feld(QStringLiteral("kunde"), T::Character, 50),
                                      feld(QStringLiteral("betreff"), T::Character, 100),
                                      betrag("zanetto"),
                                      betrag("zamwst"),
                                      betrag("zabrutto"),
                                      betrag("netto"),
                                      betrag("mwst"),
                                      betrag("brutto"),
                                      feld(QStringLiteral("fällig"), T::Date),
                                      betrag("sk1"),
                                      feld(QStringLiteral("skonto1"), T::Numeric, 6, 2),
                                      betrag("skontobetrag"),
                                      feld(QStringLiteral("skonto2"), T::Numeric, 6, 2),
                                      feld(QStringLiteral("skonto1_bis"), T::Date),
                                      feld(QStringLiteral("skonto2_bis"), T::Date),
                                      feld(n(A::auf_nnetto), T::Integer),
                                      feld(n(A::auf_nid), T::Integer),
                                      feld(n(Z::zah_lberecht), T::Logical),
                                      feld(n(Z::zah_nid), T::Integer),
                                      feld(n(Z::zah_mbem), T::Memo)};
    // The column exists only with a plant filter; the loop tests the same condition before writing
    // it.
    if (auswahl.werk != 0)
        felder.push_back(feld(n(F::kategorien::kat_nwerid), T::Integer));
    db::Cursor& cur = session.createCursor(QString::fromUtf8(kCursor), felder);

    QSqlQuery q = database.exec(sql, werte);
    // Bound to the query and not to one record, so the same object serves each step of q.next().
    const db::Row row(q);
    while (q.next()) {
        const bool gutschrift = row.value(A::auf_nstatus).toInt() == kGutschrift;
        // For document and booking amounts: a credit note of 119.00 gross is listed as -119.00.
        // The payment amount, the rates and the terms are written without it.
        auto vz = [&](const db::Decimal& d) { return db::Value(gutschrift ? -d : d); };
        const QDate datum = row.value(A::auf_deing).toDate();
        const db::Decimal netto = dez(row.value(A::auf_nwertv));
        const db::Decimal satz = dez(row.value(U::ums_nsatz));
        // With 100.00 net, 19 % tax and 2 % discount, mwst is 19.00, brutto 119.00 and sk1 119.00
        // * 98 / 100 = 116.62: what is left to pay, not the discount itself. Without a discount
        // sk1 equals brutto.
        const db::Decimal mwst = geteilt100(times(netto, satz));
        const db::Decimal brutto = geteilt100(times(netto, plus(db::Decimal(100), satz)));
        const db::Decimal skonto1 = dez(row.value(A::auf_nsko));
        const db::Decimal sk1 = geteilt100(times(brutto, minus(db::Decimal(100), skonto1)));
        // These sums leave the discount out: bookings of 116.62 and an "SK" row of 2.38 show as
        // zabrutto 116.62 and skontobetrag 2.38.
        const db::Decimal zaNetto = dez(row.value(kGebuchtNetto));
        const db::Decimal zaBrutto = dez(row.value(kGebuchtBrutto));
        const int nettoTage = row.value(A::auf_nnetto).toInt();
        cur.append();
        cur.setValue(n(Z::zah_ddatum), db::Value(row.value(Z::zah_ddatum).toDate()));
        cur.setValue(n(Z::zah_ctext), db::Value(row.text(Z::zah_ctext).trimmed()));
        // The full payment amount repeats on each document of the payment, so adding up this
        // column counts a payment with three documents three times.
        cur.setValue(n(Z::zah_nbetrag), db::Value(dez(row.value(Z::zah_nbetrag))));
        cur.setValue(QStringLiteral("nr"), db::Value(row.text(A::auf_cfaufnr).trimmed()));
        cur.setValue(QStringLiteral("datum"), db::Value(datum));
        cur.setValue(QStringLiteral("kunde"), db::Value(row.text(Ad::adr_cmatch).trimmed()));
        cur.setValue(QStringLiteral("betreff"), db::Value(row.text(A::auf_cbetreff).trimmed()));
        cur.setValue(QStringLiteral("zanetto"), vz(zaNetto));
        // Taken as the difference of the two booked sums and not from the tax rate, so it follows
        // what was actually booked.
        cur.setValue(QStringLiteral("zamwst"), vz(minus(zaBrutto, zaNetto)));
        cur.setValue(QStringLiteral("zabrutto"), vz(zaBrutto));
        cur.setValue(QStringLiteral("netto"), vz(netto));
        cur.setValue(QStringLiteral("mwst"), vz(mwst));
        cur.setValue(QStringLiteral("brutto"), vz(brutto));
        // Terms are days counted from the document date: 1 March with 30 days falls due on 31
        // March. Without a valid document date an empty date is written; a NULL term reads as 0
        // and gives the document date itself.
        cur.setValue(QStringLiteral("fällig"), db::Value(datum.isValid() ? datum.addDays(nettoTage) : QDate()));
        cur.setValue(QStringLiteral("sk1"), vz(sk1));
        cur.setValue(QStringLiteral("skonto1"), db::Value(skonto1));
        cur.setValue(QStringLiteral("skontobetrag"), vz(dez(row.value(kGebuchtSkonto))));
        cur.setValue(QStringLiteral("skonto2"), db::Value(dez(row.value(A::auf_nsko2))));
        cur.setValue(QStringLiteral("skonto1_bis"), db::Value(datum.isValid() ? datum.addDays(row.value(A::auf_nsktag).toInt()) : QDate()));
        cur.setValue(QStringLiteral("skonto2_bis"), db::Value(datum.isValid() ? datum.addDays(row.value(A::auf_nsktag2).toInt()) : QDate()));
        cur.setValue(n(A::auf_nnetto), db::Value(nettoTage));
        cur.setValue(n(A::auf_nid), db::Value(row.id(A::auf_nid)));
        cur.setValue(n(Z::zah_lberecht), db::Value(db::storedBool(row.value(Z::zah_lberecht))));
        cur.setValue(n(Z::zah_nid), db::Value(row.id(Z::zah_nid)));
        cur.setValue(n(Z::zah_mbem), db::Value(row.text(Z::zah_mbem)));
        if (auswahl.werk != 0)
            cur.setValue(n(F::kategorien::kat_nwerid), db::Value(auswahl.werk));
    }
    // Appending left the cursor on its last row; readers start from the first.
    cur.first();
}

void drucken(db::DataSession& session, const Auswahl& auswahl, output::PrintContext& context,
             const output::ReportArgs& ausgabe) {
    // Has to precede the lookup by name, which relies on the cursor created here. Printing
    // therefore also rebuilds the session's list with this filter.
    suchen(session, auswahl);
    const db::Cursor& cur = *session.cursor(QString::fromUtf8(kCursor));
    const report::Rows rows = listen::berichtsdaten(cur, QString::fromUtf8(kCursor));
    context.values.set(QStringLiteral("ctitel"), expr::Value(QString::fromUtf8(kTitel)));
    context.values.set(QStringLiteral("cwerk"), expr::Value(listen::cwerk(session.database(), auswahl.werk)));
    // Without a period both names are still set, each with an invalid date.
    context.values.set(QStringLiteral("dvon"), expr::Value(auswahl.zeitraum ? auswahl.zeitraum->von : QDate()));
    context.values.set(QStringLiteral("dbis"), expr::Value(auswahl.zeitraum ? auswahl.zeitraum->bis : QDate()));
    output::ReportData data;
    // Only a pointer is handed over, so rows must stay alive until prg_report returns.
    data.rows = &rows;
    // The caller's arguments stay untouched: the copy gets this list's report name and an emptied
    // cfax, whatever was passed in.
    output::ReportArgs args = ausgabe;
    args.creport = QString::fromUtf8(kReport);
    args.cfax.clear();
    output::prg_report(context, data, args);
}

}  // namespace mivo::sales::zahlungseingang
