/*
 * Lists the open positions of documents of kind 114 and prints them. `beschichtungSuchen`
 * assembles one select from the chosen filters, computes the open quantity per row and leaves the
 * result in the session cursor `kListe`. `beschichtungDrucken` checks the period, runs that
 * search, sets the values for the layout and prints the cursor. The values go into the caller's
 * print context and must be there before the report starts.
 */
#include "purchase/lists/OffeneBeschichtung.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "purchase/lists/Listenzeilen.h"
#include "sales/receivables/OffeneAuftraege.h"
#include "schema/Fields.h"

namespace mivo::purchase::lists {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

namespace {

constexpr int kBeschichtungslieferschein = 114;  // kind of a coating delivery note, also the type its folders are filed under

}  // namespace

// Returns the number of positions found, 0 when nothing is open; the cursor exists in either case.
int beschichtungSuchen(db::DataSession& session, const BeschichtungAuswahl& auswahl) {
    namespace Ad = F::adresse;
    namespace Ar = F::artikel;
    namespace K = F::kategorien;
    db::Database& database = session.database();
    const QString nein = database.falseLiteral();
    // Bound by position, so values must be added in the order of the question marks in the text:
    // plant for the column, period start and end, customer, then those of the plant condition. A
    // new filter has to add its text and its value at the same point.
    QVariantList params;
    QString sql = db::sqlText(u"SELECT a.*, COALESCE(ar.{}, '') AS {}, COALESCE(k.{}, '') AS kunde, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, "
                              u"0 AS offen, d.{}, d.{}, d.{}",
                              Ar::art_nnr, Ar::art_nnr, Ad::adr_cmatch, D::adt_nmenge, D::adt_npos, D::adt_mpos, D::adt_cprodukt,
                              D::adt_nvk, D::adt_ngeliefert, D::adt_dldate, D::adt_ckonr, D::adt_nid);
    // The plant is a constant column holding the chosen id, present only when one was chosen. The
    // cast gives the bare parameter a definite type.
    if (auswahl.werk != 0) {
        sql += db::sqlText(u", CAST(? AS INTEGER) AS {}", K::kat_nwerid);
        params << auswahl.werk;
    }
    // Open means `adt_ngeliefert` is below `adt_nmenge`: 4 of 10 is listed, 10 of 10 is not.
    // Customer and article are left joins, so a position without either still appears, with empty
    // texts. An article id of 0 is never looked up.
    sql += db::sqlText(u" FROM {} a JOIN {} d ON d.{} = a.{} AND d.\"row_deleted\" = %1 "
                       u"LEFT JOIN {} k ON k.{} = a.{} AND k.\"row_deleted\" = %1 "
                       u"LEFT JOIN {} ar ON ar.{} = d.{} AND d.{} <> 0 AND ar.\"row_deleted\" = %1 "
                       u"WHERE a.\"row_deleted\" = %1 AND a.{} = %2 AND a.{} = %1 AND d.{} < d.{}",
                       A::kTable, D::kTable, D::adt_naufid, A::auf_nid, Ad::kTable, Ad::adr_nid, A::auf_nadrid, Ar::kTable, Ar::art_nid,
                       D::adt_nartid2, D::adt_nartid2, A::auf_nstatus, A::auf_lber, D::adt_ngeliefert, D::adt_nmenge)
               .arg(nein)
               .arg(kBeschichtungslieferschein);
    if (auswahl.datumFiltern) {
        sql += db::sqlText(u" AND a.{} BETWEEN ? AND ?", A::auf_deing);
        params << auswahl.zeitraum.von << auswahl.zeitraum.bis;
    }
    if (auswahl.kunde != 0) {
        sql += db::sqlText(u" AND a.{} = ?", A::auf_nadrid);
        params << auswahl.kunde;
    }
    if (auswahl.werk != 0) {
        const db::SqlCondition werk =
            sales::listen::werkBedingung(database, db::sqlText(u"a.{}", A::auf_nid), kBeschichtungslieferschein, auswahl.werk);
        sql += QStringLiteral(" AND ") + werk.sql;
        params << werk.params;
    }
    // By document; within one, by position id, so that a list prints the same twice.
    sql += db::sqlText(u" ORDER BY a.{}, d.{}", A::auf_nid, D::adt_nid);

    // The select delivers `offen` as the literal 0; this type replaces the one read, so that
    // quantities with three decimals fit.
    db::FieldMeta offen;
    offen.name = QStringLiteral("offen");
    offen.type = db::FieldType::Numeric;
    offen.width = 15;
    offen.decimals = 3;
    const QString roh = QString::fromUtf8(kListe) + QStringLiteral("_gelesen");
    const db::Cursor& g = session.select(roh, sql, params);
    const int fMenge = g.fieldIndex(QString::fromUtf8(D::adt_nmenge)), fGeliefert = g.fieldIndex(QString::fromUtf8(D::adt_ngeliefert));
    const std::size_t fOffen = std::size_t(g.fieldIndex(offen.name));
    db::Cursor& c = zeilenUebernehmen(session, QString::fromUtf8(kListe), g, {offen}, nullptr, [&](int r, std::vector<db::Value>& z) {
        // 12.500 less 4.250 gives 8.250. Should the subtraction give no value, the row shows 0.
        z[fOffen] = db::Value(db::Decimal::sub(g.value(r, fMenge).toDecimal(), g.value(r, fGeliefert).toDecimal()).value_or(db::Decimal()));
    });
    session.close(roh);
    return c.rowCount();
}

bool beschichtungDrucken(db::DataSession& session, const BeschichtungAuswahl& auswahl, output::PrintContext& context,
                         const output::ReportArgs& ausgabe) {
    // The period is checked only when it is used as a filter; a faulty one ends here, before any
    // search or print.
    if (auswahl.datumFiltern) {
        const QString fehler = sales::listen::zeitraumFehler(auswahl.zeitraum);
        if (!fehler.isEmpty()) {
            frame::basemsgbox(fehler, frame::IconExclamation);
            return false;
        }
    }
    // The row count is not used: an empty result goes to the printer as well.
    beschichtungSuchen(session, auswahl);
    context.values.set(QStringLiteral("ctitel"), expr::Value(QString::fromUtf8(kBeschichtungTitel)));
    // Passed as the number 1 or 0, unlike `lrestwert` below, which is a logical value.
    context.values.set(QStringLiteral("lwerte"), expr::Value(db::Decimal(auswahl.werte ? 1 : 0)));
    context.values.set(QStringLiteral("cwerk"), expr::Value(sales::listen::cwerk(session.database(), auswahl.werk)));
    // Both dates are handed over even when the period does not filter.
    context.values.set(QStringLiteral("dvon"), expr::Value(auswahl.zeitraum.von));
    context.values.set(QStringLiteral("dbis"), expr::Value(auswahl.zeitraum.bis));
    // The open sales lists' own values: no key date and no open-amount total here.
    context.values.set(QStringLiteral("dstich"), expr::Value(QDate()));
    context.values.set(QStringLiteral("lrestwert"), expr::Value(false));
    context.values.set(QStringLiteral("gnRestwert"), expr::Value(db::Decimal(0)));
    // The result is not passed on; true from this method means that the period was accepted and
    // the list was sent to print.
    listeDrucken(session, QString::fromUtf8(kListe), sales::offene::kReport, context, ausgabe);
    return true;
}

}  // namespace mivo::purchase::lists
