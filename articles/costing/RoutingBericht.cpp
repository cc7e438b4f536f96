/*
 * Builds and prints the routing report of an article. One query collects its set times together
 * with the sales positions that use the article, routingBericht turns them into typed lines with
 * hours and wages, routingBerichtZeilen lays these out under the column names the report reads,
 * and routingDrucken runs the report over them. Query columns, line fields and report columns are
 * tied together by position or name, so a new column has to be carried through each of these
 * steps.
 */
#include "articles/costing/RoutingBericht.h"

#include "articles/Rechnen.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "output/PrintContext.h"
#include "output/ReportRun.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/report/Rows.h"
#include "schema/Fields.h"

namespace mivo::articles::costing {

namespace F = mivo::fields;
using namespace rechnen;

// Gives one line for each pairing of a main set time with a position of the article: three set
// times on two positions make six lines, provided no set time has more than one second-worker row.
std::vector<RoutingBerichtZeile> routingBericht(db::DataSession& session, qint64 artnid) {
    namespace S = F::sollzeit;
    namespace P = F::auftragdetail;
    namespace Au = F::auftrag;
    namespace Ad = F::adresse;
    namespace A = F::arbeitsschritte;
    namespace Fe = F::fertigungsstufe;
    namespace St = F::stueckliste;
    db::Database& db = session.database();
    // The inner joins drop a set time whose work step, position or document is missing, while the
    // left joins keep the line and leave the text empty or the number 0. Main set times have
    // `sol_nsolid` = 0; alias `w` is the row that points to one of them and has `sol_nwerker` = 2.
    // The field names below fill the placeholders strictly in order, and the one arg() replaces
    // every %1.
    const QString sql =
        db::sqlText(u"SELECT COALESCE(f.{}, ''), COALESCE(ad.{}, ''), au.{}, p.{}, p.{}, p.{}, p.{}, p.{}, s.{}, s.{}, s.{}, s.{}, "
                    u"s.{}, s.{}, s.{}, s.{}, COALESCE(w.{}, 0), COALESCE(w.{}, 0), COALESCE(w.{}, 0), a.{}, COALESCE(l.{}, '') "
                    u"FROM {} s JOIN {} a ON a.{} = s.{} AND a.row_deleted = %1 "
                    u"JOIN {} p ON p.{} = s.{} AND p.row_deleted = %1 JOIN {} au ON au.{} = p.{} "
                    u"LEFT JOIN {} ad ON ad.{} = au.{} LEFT JOIN {} f ON f.{} = s.{} "
                    u"LEFT JOIN {} l ON s.{} > 0 AND l.{} = s.{} "
                    u"LEFT JOIN {} w ON w.{} = s.{} AND w.{} = 2 AND w.row_deleted = %1 "
                    u"WHERE s.{} = ? AND s.{} = 0 AND s.row_deleted = %1 ORDER BY p.{}, s.{}, s.{}",
                    Fe::fer_cbez, Ad::adr_cmatch, Au::auf_cfaufnr, P::adt_npos, P::adt_mpos, P::adt_ckonr, P::adt_czgnr,
                    P::adt_nmenge, S::sol_npos, S::sol_nmenge, S::sol_nte, S::sol_ntr, S::sol_nstdsatz, S::sol_nstdsatz2,
                    S::sol_nstdsatz3, S::sol_nstdsatz4, S::sol_nte, S::sol_nstdsatz, S::sol_nstdsatz2, A::arb_cbez,
                    St::stu_cartbez, S::kTable, A::kTable, A::arb_nid, S::sol_narbid, P::kTable, P::adt_nartid, S::sol_nartid,
                    Au::kTable, Au::auf_nid, P::adt_naufid, Ad::kTable, Ad::adr_nid, Au::auf_nadrid, Fe::kTable, Fe::fer_nid,
                    S::sol_nferid, St::kTable, S::sol_nstuid, St::stu_nid, S::sol_nstuid, S::kTable, S::sol_nsolid, S::sol_nid,
                    S::sol_nwerker, S::sol_nartid, S::sol_nsolid, P::adt_nid, S::sol_npos, S::sol_nid)
            .arg(db.falseLiteral());
    QSqlQuery q = db.exec(sql, {artnid});
    std::vector<RoutingBerichtZeile> out;
    // Both helpers read the row the query stands on, so they may be called only after next() has
    // succeeded; their indexes follow the SELECT list, counted from 0.
    const auto d = [&](int i) { return db::fromVariant(q.value(i)).toDecimal(); };
    const auto t = [&](int i) { return q.value(i).toString().trimmed(); };
    while (q.next()) {
        RoutingBerichtZeile z;
        z.kategorie = t(0);
        z.adrCmatch = t(1);
        z.aufCfaufnr = t(2);
        z.adtNpos = t(3);
        z.adtMpos = t(4);
        z.adtCkonr = t(5);
        z.adtCzgnr = t(6);
        z.adtNmenge = d(7);
        z.pos = q.value(8).toLongLong();
        // The set time's quantity is multiplied by that of the position: 2 for each article and 5
        // articles ordered give 10.
        z.anzahl = mul(d(9), z.adtNmenge);
        // Dividing by 60 turns minutes into hours, rounded to two places: 90 becomes 1.50 and 10
        // becomes 0.17.
        z.te = runden(div(d(10), zahl(60)), 2);
        z.tr = runden(div(d(11), zahl(60)), 2);
        z.satz = d(12);
        z.satzIntern = d(13);
        z.satzTr = d(14);
        z.satzInternTr = d(15);
        // Without a second-worker row the query supplies 0, so this time and its two rates are 0.
        z.te2 = runden(div(d(16), zahl(60)), 2);
        z.satz2 = d(17);
        z.satz2Intern = d(18);
        z.arbeitsschritt = t(19);
        z.stuCartbez = t(20);
        // Unit time counts for each piece, set-up time once: 10 pieces × 0.50 h × 40 plus 0.25 h ×
        // 60 gives 215.00. The hours used are the rounded ones the line shows, and the second
        // worker's time is not part of the sum.
        z.lohn = runden(add(mul(mul(z.anzahl, z.te), z.satz), mul(z.tr, z.satzTr)), 2);
        out.push_back(std::move(z));
    }
    return out;
}

report::Rows routingBerichtZeilen(const std::vector<RoutingBerichtZeile>& zeilen) {
    // The values added below must follow the order of these names; `lohn` stands before
    // `arbeitsschritt` here, unlike the order in which the line was filled.
    report::Rows rows(QStringLiteral("curbericht"),
                      {QStringLiteral("typ"), QStringLiteral("kategorie"), QString::fromUtf8(F::adresse::adr_cmatch), QString::fromUtf8(F::auftrag::auf_cfaufnr),
                       QString::fromUtf8(F::auftragdetail::adt_npos), QString::fromUtf8(F::auftragdetail::adt_mpos), QString::fromUtf8(F::auftragdetail::adt_ckonr), QString::fromUtf8(F::auftragdetail::adt_czgnr),
                       QString::fromUtf8(F::auftragdetail::adt_nmenge), QStringLiteral("pos"), QStringLiteral("anzahl"), QStringLiteral("te"),
                       QStringLiteral("tr"), QStringLiteral("satz"), QStringLiteral("satz_intern"), QStringLiteral("satz_tr"),
                       QStringLiteral("satz_intern_tr"), QStringLiteral("te2"), QStringLiteral("satz2"),
                       QStringLiteral("satz2_intern"), QStringLiteral("lohn"), QStringLiteral("arbeitsschritt"),
                       QString::fromUtf8(F::stueckliste::stu_cartbez)});
    // The first column, `typ`, is the constant 2 on every row.
    for (const RoutingBerichtZeile& z : zeilen)
        rows.addRow({expr::Value(2), expr::Value(z.kategorie), expr::Value(z.adrCmatch), expr::Value(z.aufCfaufnr),
                     expr::Value(z.adtNpos), expr::Value(z.adtMpos), expr::Value(z.adtCkonr), expr::Value(z.adtCzgnr),
                     expr::Value(z.adtNmenge), expr::Value(z.pos), expr::Value(z.anzahl), expr::Value(z.te), expr::Value(z.tr),
                     expr::Value(z.satz), expr::Value(z.satzIntern), expr::Value(z.satzTr), expr::Value(z.satzInternTr),
                     expr::Value(z.te2), expr::Value(z.satz2), expr::Value(z.satz2Intern), expr::Value(z.lohn),
                     expr::Value(z.arbeitsschritt), expr::Value(z.stuCartbez)});
    return rows;
}

void routingDrucken(db::DataSession& session, qint64 artnid, qint64 npos) {
    // The report data below takes only the address of these rows, so they have to stay alive until
    // prg_report returns.
    const report::Rows rows = routingBerichtZeilen(routingBericht(session, artnid));
    const frame::AppContext& ctx = frame::appContext();
    output::PrintContext druck;
    druck.programFolder = ctx.paths.cdefpath;
    druck.ldarfnichtpreis = ctx.user.ldarfnichtpreis;
    // The report's settings are looked up through this callback, with "0" as the default handed to
    // the lookup.
    druck.globalSetting = [](const QString& key) { return frame::getglobsetting(key, QStringLiteral("0")); };
    // `npos` reaches the report as a value only; the rows were selected by the article alone and
    // cover all its positions.
    druck.values.set(QStringLiteral("npos"), expr::Value(npos));
    druck.values.set(QStringLiteral("gesamt"), expr::Value(0));
    output::ReportData data;
    data.rows = &rows;
    output::ReportArgs args;
    args.creport = QStringLiteral("reports\\kalkulation5");
    output::prg_report(druck, data, args);
}

}  // namespace mivo::articles::costing
