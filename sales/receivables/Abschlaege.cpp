/*
 * Collects the due, not yet invoiced down-payment slots of orders into the session cursor
 * `curabschlag` and prints them. An order keeps its six slots side by side in numbered columns;
 * the search builds one SELECT per slot, brings them all to the same column names and unites them.
 * Printing runs the search itself, copies the cursor into report rows and starts the report with
 * the filter's values as headings.
 */
#include "sales/receivables/Abschlaege.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqliteCollation.h"
#include "platform/report/Rows.h"
#include "sales/receivables/Listenmuster.h"
#include "schema/Fields.h"

namespace mivo::sales::abschlag {

namespace F = mivo::fields;
namespace A = F::auftrag;

namespace {

constexpr int kAuftrag = 11;  // kind of an order, also the type its folders are filed under

const std::array<SlotFelder, kSlots> kFelder{{{A::auf_nab1, A::auf_dab1, A::auf_lab1},
                                              {A::auf_nab2, A::auf_dab2, A::auf_lab2},
                                              {A::auf_nab3, A::auf_dab3, A::auf_lab3},
                                              {A::auf_nab4, A::auf_dab4, A::auf_lab4},
                                              {A::auf_nab5, A::auf_dab5, A::auf_lab5},
                                              {A::auf_nab6, A::auf_dab6, A::auf_lab6}}};

}  // namespace

// Slots count from 1, the array from 0. at() throws std::out_of_range for a number outside 1 to 6;
// 0 turns into a huge index and throws as well.
const SlotFelder& slot(int n) { return kFelder.at(std::size_t(n - 1)); }

QString kopf(const QString& auf_cfaufnr) { return QStringLiteral("Auftrag ") + auf_cfaufnr.trimmed(); }

void offeneSuchen(db::DataSession& session, const OffeneFilter& filter) {
    namespace Ad = F::adresse;
    namespace K = F::kategorien;
    db::Database& db = session.database();
    const QString nein = db.falseLiteral();
    QStringList teile;
    QVariantList werte;
    for (int n = 1; n <= kSlots; ++n) {
        const SlotFelder& s = slot(n);
        // The slot's own columns are renamed to those of slot 1, so that the SELECTs can be
        // united: slot 3 delivers auf_nab3 AS auf_nab1 and auf_dab3 AS auf_dab1.
        QString teil = db::sqlText(u"SELECT a.{} AS interne_aufid, a.{}, a.{}, a.{} AS {}, a.{} AS {}, a.{}, "
                                   u"COALESCE(d.{}, '') AS kunde",
                                   A::auf_nid, A::auf_cfaufnr, A::auf_nwert, s.prozent, A::auf_nab1, s.termin, A::auf_dab1,
                                   A::auf_cbetreff, Ad::adr_cmatch);
        QVariantList teilWerte;
        // Values must be appended in the order of their placeholders, and this one stands before
        // the FROM. With plant 5 and customer 7 a slot binds 5, 11, the key date, 7, 11, 5, which
        // makes 36 values for six slots; without both filters it binds only 11 and the date.
        if (filter.werk != 0) {
            teil += db::sqlText(u", CAST(? AS INTEGER) AS {}", K::kat_nwerid);
            teilWerte << filter.werk;
        }
        // The deletion mark of the address is tested in the join and not in the WHERE, so an order
        // whose customer is deleted or absent stays in the list, with an empty `kunde`. The {} are
        // filled by sqlText in the order of the arguments, %1 afterwards by the literal for false.
        teil += db::sqlText(u" FROM {} a LEFT JOIN {} d ON d.{} = a.{} AND d.\"row_deleted\" = %1"
                            u" WHERE a.\"row_deleted\" = %1 AND a.{} = ? AND a.{} = %1 AND a.{} > 0 AND a.{} <= ? AND a.{} = %1",
                            A::kTable, Ad::kTable, Ad::adr_nid, A::auf_nadrid, A::auf_nstatus, A::auf_lstorno, s.prozent, s.termin,
                            s.berechnet)
                    .arg(nein);
        teilWerte << kAuftrag << filter.bis;
        if (filter.kunde != 0) {
            teil += db::sqlText(u" AND a.{} = ?", A::auf_nadrid);
            teilWerte << filter.kunde;
        }
        if (const db::SqlCondition werk = listen::werkBedingung(db, db::sqlText(u"a.{}", A::auf_nid), kAuftrag, filter.werk);
            !werk.sql.isEmpty()) {
            teil += QStringLiteral(" AND ") + werk.sql;
            teilWerte << werk.params;
        }
        teile << teil;
        werte << teilWerte;
    }
    // UNION (not UNION ALL) unites the slots as a set; the order's key keeps two orders apart
    // that happen to read alike.
    const QString deutsch = db.quote(QString::fromLatin1(db::kGermanCollation));
    // The outer SELECT is there to sort the united rows of all slots; customer and order number
    // follow the German collation.
    const QString sql = QStringLiteral("SELECT * FROM (") + teile.join(QStringLiteral(" UNION ")) +
                        db::sqlText(u") u ORDER BY u.kunde COLLATE %1, u.{} COLLATE %1, u.{}, u.interne_aufid", A::auf_cfaufnr,
                                    A::auf_dab1)
                            .arg(deutsch);
    session.select(QStringLiteral("curabschlag"), sql, werte);
}

void offeneDrucken(db::DataSession& session, const OffeneFilter& filter, output::PrintContext& context,
                   const output::ReportArgs& ausgabe) {
    offeneSuchen(session, filter);
    // Relies on the search just made having created the cursor. The column names are taken from
    // it, since `kat_nwerid` is present only with a plant.
    const db::Cursor& cur = *session.cursor(QStringLiteral("curabschlag"));
    QStringList spalten;
    for (const db::FieldMeta& m : cur.fields())
        spalten << m.name;
    report::Rows rows(QStringLiteral("curabschlag"), spalten);
    for (int r = 0; r < cur.rowCount(); ++r) {
        std::vector<expr::Value> zeile;
        zeile.reserve(std::size_t(cur.fieldCount()));
        for (int i = 0; i < cur.fieldCount(); ++i)
            zeile.push_back(expr::Value::fromDb(cur.value(r, i)));
        rows.addRow(std::move(zeile));
    }
    context.values.set(QStringLiteral("ctitel"), expr::Value(QString::fromUtf8(kTitel)));
    context.values.set(QStringLiteral("lwerte"), expr::Value(db::Decimal(1)));
    context.values.set(QStringLiteral("dbis"), expr::Value(filter.bis));
    context.values.set(QStringLiteral("cwerk"), expr::Value(listen::cwerk(session.database(), filter.werk)));
    output::ReportData data;
    // The report data holds only a pointer, so `rows` has to live until prg_report returns.
    data.rows = &rows;
    // Works on a copy: the caller's output values are kept, only the report name is replaced.
    output::ReportArgs args = ausgabe;
    args.creport = QString::fromUtf8(kReport);
    output::prg_report(context, data, args);
}

}  // namespace mivo::sales::abschlag
