/*
 * Collects the delivery-note positions that are not yet fully invoiced and prints them through the
 * layout of the open-orders list. A print run first checks the choices, then fills the session's
 * cursor `currechnung` with one query, and then reads the report rows back from that cursor by
 * name. The cursor is the only link between search and print, so the search has to run first in
 * the same session. The search itself checks nothing; a caller that uses it alone has to run the
 * check beforehand.
 */
#include "sales/receivables/OffeneLieferscheine.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/SqliteCollation.h"
#include "sales/receivables/OffeneAuftraege.h"
#include "sales/receivables/Listenmuster.h"
#include "sales/receivables/Mengenspalten.h"
#include "schema/Fields.h"

namespace mivo::sales::offene {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

namespace {

constexpr int kLieferschein = 14;  // kind of a delivery note, also the type its folders are filed under

}  // namespace

// Only the period and the customer are checked; the plant and the two flags go into the run as
// they are.
std::optional<QString> lieferscheinFehler(db::Database& database, const LieferscheinAuswahl& auswahl) {
    return zeitraumKundeFehler(database, auswahl.datumFiltern, auswahl.von, auswahl.bis, auswahl.kunde);
}

// The SQL text and `params` grow side by side. Values are bound by position, so each one must be
// appended in the order in which its `?` stands in the finished statement.
int lieferscheineSuchen(db::DataSession& session, const LieferscheinAuswahl& auswahl) {
    namespace Ad = F::adresse;
    namespace Ar = F::artikel;
    namespace K = F::kategorien;
    db::Database& database = session.database();
    const QString nein = database.falseLiteral();
    QVariantList params;
    // The invoiced quantity leaves the query under the name `adt_ngeliefert`; whoever reads that
    // column gets `adt_nberechnet`, not a delivered quantity. A missing customer or article gives
    // an empty text instead of dropping the position.
    QString sql = db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, COALESCE(ar.{}, '') AS {}, COALESCE(k.{}, '') AS kunde, "
                              u"d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, d.{} AS {}, a.{}, a.{}, a.{}",
                              A::auf_deing, A::auf_cfaufnr, A::auf_cprojnr, A::auf_ckonr, A::auf_nwert, Ar::art_nnr, Ar::art_nnr,
                              Ad::adr_cmatch, D::adt_dldate, D::adt_ckonr, D::adt_nmenge, D::adt_npos, D::adt_mpos, D::adt_cprodukt,
                              D::adt_nvk, D::adt_nberechnet, D::adt_ngeliefert, A::auf_nid,
                              A::auf_dldate, A::auf_mans);
    // This `?` stands in the select list, ahead of the one for the kind. With plant 3 and no other
    // filter the list starts 3, 14, followed by the values of the plant condition.
    if (auswahl.werk != 0) {
        sql += db::sqlText(u", CAST(? AS INTEGER) AS {}", K::kat_nwerid);
        params << auswahl.werk;
    }
    // Cancelled delivery notes and positions are no longer to invoice: left out with the done
    // and the without-charge ones.
    sql += db::sqlText(u" FROM {} a JOIN {} d ON d.{} = a.{} LEFT JOIN {} k ON k.{} = a.{} AND k.\"row_deleted\" = %1 "
                       u"LEFT JOIN {} ar ON ar.{} = d.{} AND d.{} > 0 AND ar.\"row_deleted\" = %1 "
                       u"WHERE a.\"row_deleted\" = %1 AND d.\"row_deleted\" = %1 AND a.{} = ? AND a.{} = %1 AND a.{} = %1 "
                       u"AND a.{} = %1 AND d.{} = %1 AND d.{} = %1 AND d.{} < d.{}",
                       A::kTable, D::kTable, D::adt_naufid, A::auf_nid, Ad::kTable, Ad::adr_nid, A::auf_nadrid, Ar::kTable, Ar::art_nid,
                       D::adt_nartid2, D::adt_nartid2, A::auf_nstatus, A::auf_lber, A::auf_lohne, A::auf_lstorno, D::adt_lober,
                       D::adt_lstorno, D::adt_nberechnet, D::adt_nmenge)
               .arg(nein);
    // Belongs to `auf_nstatus = ?` above. The quantity comparison there is strict: 10 with 4
    // invoiced stays, 10 with 10 invoiced goes, and a NULL in either quantity drops the position.
    params << kLieferschein;
    // With the filter on, delivery notes without a date drop out too, since BETWEEN is never true
    // for NULL.
    if (auswahl.datumFiltern) {
        sql += db::sqlText(u" AND a.{} BETWEEN ? AND ?", A::auf_deing);
        params << auswahl.von << auswahl.bis;
    }
    if (auswahl.kunde != 0) {
        sql += db::sqlText(u" AND a.{} = ?", A::auf_nadrid);
        params << auswahl.kunde;
    }
    if (auswahl.nurNullwerte)
        sql += db::sqlText(u" AND d.{} = 0", D::adt_nvko);
    const QString deutsch = db::Database::quote(QString::fromLatin1(db::kGermanCollation));
    if (auswahl.werk != 0) {
        // The condition brings its own placeholders, so its text and its values have to be added
        // together, and before the ORDER BY closes the statement.
        const db::SqlCondition werk = listen::werkBedingung(database, db::sqlText(u"a.{}", A::auf_nid), kLieferschein, auswahl.werk);
        sql += QStringLiteral(" AND ") + werk.sql;
        params << werk.params;
        // `auf_nid` keeps the positions of one delivery note together when date and text are
        // equal; `adt_nid` settles equal position numbers.
        sql += db::sqlText(u" ORDER BY a.{}, a.{} COLLATE %1, a.{}, d.{} COLLATE %1, d.{}", A::auf_deing, A::auf_ckonr, A::auf_nid,
                           D::adt_npos, D::adt_nid)
                   .arg(deutsch);
    } else {
        sql += db::sqlText(u" ORDER BY a.{}, COALESCE(k.{}, '') COLLATE %1, a.{}, d.{} COLLATE %1, d.{}", A::auf_deing, Ad::adr_cmatch,
                           A::auf_nid, D::adt_npos, D::adt_nid)
                   .arg(deutsch);
    }
    // The quantity still to invoice: the position's quantity less what is invoiced.
    return cursorMitMengen(session, QString::fromUtf8(kCursor), sql, params,
                           {{QStringLiteral("offen"),
                             [](const db::Cursor& c, int r) {
                                 // For 10 with 4 invoiced this gives 6. The query has already
                                 // dropped NULL and fully invoiced quantities, so the result is
                                 // above zero.
                                 return *db::Decimal::sub(c.value(r, c.fieldIndex(QString::fromUtf8(D::adt_nmenge))).toDecimal(),
                                                          c.value(r, c.fieldIndex(QString::fromUtf8(D::adt_ngeliefert))).toDecimal());
                             }}})
        .rowCount();
}

LieferscheinDruck lieferscheineDrucken(db::DataSession& session, const LieferscheinAuswahl& auswahl, output::PrintContext& context,
                                       const output::ReportArgs& ausgabe) {
    if (const std::optional<QString> fehler = lieferscheinFehler(session.database(), auswahl)) {
        frame::basemsgbox(*fehler, frame::IconExclamation);
        return LieferscheinDruck::Fehler;
    }
    // Returns before `context` is touched, so an empty result leaves the caller's output values as
    // they were.
    if (lieferscheineSuchen(session, auswahl) == 0) {
        frame::basemsgbox(QString::fromUtf8(kKeinErgebnis), frame::IconExclamation, QStringLiteral("mivo"));
        return LieferscheinDruck::KeinErgebnis;
    }
    const report::Rows rows = listen::berichtsdaten(*session.cursor(QString::fromUtf8(kCursor)), QString::fromUtf8(kCursor));
    // `context` is the caller's object: these switches and the values below stay set in it after
    // the run.
    context.lkopf = false;
    context.lfuss = false;
    context.values.set(QStringLiteral("ctitel"), expr::Value(QString::fromUtf8(kLieferscheineTitel)));
    context.values.set(QStringLiteral("lwerte"), expr::Value(db::Decimal(auswahl.werte ? 1 : 0)));
    context.values.set(QStringLiteral("cwerk"), expr::Value(listen::cwerk(session.database(), auswahl.werk)));
    // Without the filter the report gets empty dates, even if the choices still hold a period.
    context.values.set(QStringLiteral("dvon"), expr::Value(auswahl.datumFiltern ? auswahl.von : QDate()));
    context.values.set(QStringLiteral("dbis"), expr::Value(auswahl.datumFiltern ? auswahl.bis : QDate()));
    // The open-orders layout's own values: no key date and no open-amount total here.
    context.values.set(QStringLiteral("dstich"), expr::Value(QDate()));
    context.values.set(QStringLiteral("lrestwert"), expr::Value(false));
    context.values.set(QStringLiteral("gnRestwert"), expr::Value(db::Decimal(0)));
    output::ReportData data;
    // `data` keeps only a pointer, so `rows` must live until the report has run.
    data.rows = &rows;
    // Works on a copy: the caller's `cfor` and `cfax` are dropped for this run only.
    output::ReportArgs args = ausgabe;
    args.creport = QString::fromUtf8(kReport);
    args.cfor.clear();
    args.cfax.clear();
    output::prg_report(context, data, args);
    return LieferscheinDruck::Gedruckt;
}

}  // namespace mivo::sales::offene
