#include "purchase/bomlists/Gewicht.h"

#include "frame/dialogs/MessageService.h"
#include "output/PrintContext.h"
#include "output/ReportRun.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase::bomlists {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace Ad = mivo::fields::adresse;
namespace Art = mivo::fields::artikel;
namespace S = mivo::fields::stueckliste;
namespace Kz = mivo::fields::katzuordnung;
namespace Kat = mivo::fields::kategorien;
namespace W = mivo::fields::werk;
using db::Decimal;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
constexpr int kRechnung = 13;
constexpr int kGutschrift = 51;
Decimal dez(const QVariant& v) { return Decimal::parse(v.toString().trimmed()).value_or(Decimal()); }
}  // namespace

Zeitraum standardZeitraum(const QDate& heute) {
    const QDate bezug = heute.addDays(3);
    const QDate erster = QDate(bezug.year(), bezug.month(), 1).addMonths(-1);
    return {erster, erster.addMonths(1).addDays(-1)};
}

std::vector<Gewichtzeile> gewichtZeilen(db::Database& db, const Gewichtauswahl& auswahl) {
    QString sql = db::sqlText(u"SELECT a.{}, a.{}, ad.{}, ad.{}, a.{}, p.{}, p.{}, p.{}, s.{}, c.{}, c.{}, c.{} FROM {} a "
                              u"JOIN {} p ON p.{} = a.{} JOIN {} m ON m.{} = p.{} JOIN {} s ON s.{} = m.{} JOIN {} c ON c.{} = s.{} "
                              u"LEFT JOIN {} ad ON ad.{} = a.{} WHERE a.{} IN (%1, %2) AND a.{} >= ? AND a.{} <= ? AND ",
                              A::auf_cfaufnr, A::auf_nid, Ad::adr_cmatch, Ad::adr_nid, A::auf_nstatus, D::adt_nmenge, D::adt_nartid2,
                              D::adt_npos, S::stu_nmenge, Art::art_ngew, Art::art_cwerks, Art::art_ckbez, A::kTable, D::kTable,
                              D::adt_naufid, A::auf_nid, Art::kTable, Art::art_nid, D::adt_nartid2, S::kTable, S::stu_nartid, Art::art_nid,
                              Art::kTable, Art::art_nid, S::stu_nuartid, Ad::kTable, Ad::adr_nid, A::auf_nadrid, A::auf_nstatus,
                              A::auf_deing, A::auf_deing)
                      .arg(kRechnung)
                      .arg(kGutschrift) +
                  db::liveRows(db, "a") + QStringLiteral(" AND ") + db::liveRows(db, "p") + QStringLiteral(" AND ") + db::liveRows(db, "m") +
                  QStringLiteral(" AND ") + db::liveRows(db, "s") + QStringLiteral(" AND ") + db::liveRows(db, "c");
    QVariantList werte{auswahl.zeitraum.von, auswahl.zeitraum.bis};
    if (!auswahl.ohneGewicht)
        sql += db::sqlText(u" AND COALESCE(c.{}, 0) <> 0", Art::art_ngew);
    if (auswahl.werid != 0) {
        // Filed in at least one folder of the unit under the document's own type code; EXISTS
        // keeps a document filed twice to one row per line.
        sql += db::sqlText(u" AND EXISTS (SELECT 1 FROM {} z JOIN {} k ON k.{} = z.{} WHERE z.{} = a.{} AND z.{} = a.{} AND k.{} = ? AND ",
                           Kz::kTable, Kat::kTable, Kat::kat_nid, Kz::akt_nkatid, Kz::akt_nzuord, A::auf_nid, Kz::akt_nstatus,
                           A::auf_nstatus, Kat::kat_nwerid) +
               db::liveRows(db, "z") + QStringLiteral(")");
        werte << auswahl.werid;
    }
    sql += db::sqlText(u" ORDER BY COALESCE(c.{}, ''), COALESCE(ad.{}, ''), a.{}, p.{}, s.{}", Art::art_cwerks, Ad::adr_cmatch, A::auf_cfaufnr, D::adt_npos, S::stu_nid);
    std::vector<Gewichtzeile> out;
    QSqlQuery q = db.exec(sql, werte);
    const db::Row row(q);
    while (q.next()) {
        Gewichtzeile z;
        z.auf_cfaufnr = row.text(A::auf_cfaufnr);
        z.nid = row.id(A::auf_nid);
        z.kunde = row.text(Ad::adr_cmatch);
        z.ohneKunde = row.value(Ad::adr_nid).isNull();
        const Decimal menge = dez(row.value(D::adt_nmenge));
        z.adt_nmenge = row.value(A::auf_nstatus).toInt() == kGutschrift ? -menge : menge;
        z.adt_nartid2 = row.id(D::adt_nartid2);
        z.adt_npos = row.text(D::adt_npos);
        z.stu_nmenge = dez(row.value(S::stu_nmenge));
        z.art_ngew = dez(row.value(Art::art_ngew));
        z.art_cwerks = row.text(Art::art_cwerks);
        z.art_ckbez = row.text(Art::art_ckbez);
        z.werid = auswahl.werid;
        out.push_back(std::move(z));
    }
    return out;
}

report::Rows gewichtRows(const std::vector<Gewichtzeile>& zeilen) {
    report::Rows rows(QStringLiteral("currechnung"),
                      {n(A::auf_cfaufnr), QStringLiteral("nid"), QStringLiteral("kunde"), n(D::adt_nmenge),
                       n(D::adt_nartid2), n(D::adt_npos), n(S::stu_nmenge), n(Art::art_ngew),
                       n(Art::art_cwerks), n(Art::art_ckbez), n(W::wer_nid)});
    using V = expr::Value;
    for (const Gewichtzeile& z : zeilen)
        rows.addRow({V(z.auf_cfaufnr), V(z.nid), z.ohneKunde ? V() : V(z.kunde), V(z.adt_nmenge), V(z.adt_nartid2), V(z.adt_npos),
                     V(z.stu_nmenge), V(z.art_ngew), V(z.art_cwerks), V(z.art_ckbez), V(z.werid)});
    return rows;
}

bool gewichtDrucken(db::Database& db, const Gewichtauswahl& auswahl, bool nurSummen, output::PrintContext& context,
                    const output::ReportArgs& args) {
    const std::vector<Gewichtzeile> zeilen = gewichtZeilen(db, auswahl);
    if (zeilen.empty()) {
        frame::basemsgbox(QStringLiteral("Keine Daten"), frame::IconExclamation);
        return false;
    }
    QString werk;
    if (auswahl.werid != 0)
        werk = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", W::wer_ckbez, W::kTable, W::wer_nid), {auswahl.werid}).toString().trimmed();
    context.values.set(QStringLiteral("dvon"), expr::Value(auswahl.zeitraum.von));
    context.values.set(QStringLiteral("dbis"), expr::Value(auswahl.zeitraum.bis));
    context.values.set(QStringLiteral("ldetails"), expr::Value(nurSummen ? 1 : 0));
    context.values.set(QStringLiteral("cwerk"), expr::Value(werk));
    const report::Rows rows = gewichtRows(zeilen);
    output::ReportData data;
    data.rows = &rows;
    data.database = &db;
    output::ReportArgs a = args;
    a.creport = QStringLiteral("reports\\gewicht_werkstoff");
    output::prg_report(context, data, a);
    return true;
}

}  // namespace mivo::purchase::bomlists
