/*
 * Gathers the rows for two printed plans, the day plan and the weekly plan, and starts their
 * reports. Each command fetches the running print command and its result cursor curerg, lets a
 * data function turn that into rows, and passes them to prg_report. The day plan prints once per
 * assigned worker; the weekly plan once per work step, after the user's choice of steps. In both,
 * the column list and the values of a row are built separately and must keep the same order.
 */
#include "production/dayplan/Plandruck.h"

#include "output/ReportRun.h"
#include "sales/print/DruckKontext.h"
#include "sales/print/Drucklauf.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/expr/Commands.h"
#include "platform/expr/Value.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <numeric>

namespace mivo::production::dayplan {

namespace G = mivo::fields::tagplan;
namespace D = mivo::fields::auftragdetail;
namespace A = mivo::fields::auftrag;
namespace R = mivo::fields::adresse;
namespace W = mivo::fields::planung;
namespace P = mivo::fields::person;
namespace Ar = mivo::fields::artikel;
namespace L = mivo::fields::sollzeit;
namespace S = mivo::fields::arbeitsschritte;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Every field of the table under its alias, by the catalogue (the tables share no field name).
QString felder(const db::DataSession& session, const char* table, const char* alias) {
    QStringList out;
    for (const db::FieldMeta& f : session.tableMeta(n(table)).fields)
        out << QString::fromUtf8(alias) + QLatin1Char('.') + db::Database::quote(f.name);
    return out.join(QStringLiteral(", "));
}

}  // namespace

// Returns one row per day plan and assigned worker. Ids of zero or less are skipped, and of a
// repeated id only the first entry and its work step count.
report::Rows tagesplanDaten(db::DataSession& session, const std::vector<Tagesplanzeile>& liste) {
    QHash<qint64, QString> schritte;
    QVariantList ids;
    for (const Tagesplanzeile& z : liste)
        if (z.id > 0 && !schritte.contains(z.id)) {
            schritte.insert(z.id, z.arbeitsschritt);
            ids << z.id;
        }
    db::Database& db = session.database();
    const QString live = db.falseLiteral();
    // The alias p is joined only in the loop below, each time through another worker field. The
    // field list therefore stays the same for all four passes, and their rows fit one set of
    // columns.
    const QString kopf = QStringLiteral("SELECT ") + felder(session, G::kTable, "t") +
                         db::sqlText(u", a.{}, r.{}, d.{}, d.{}, d.{}, ", A::auf_cfaufnr, R::adr_cmatch, D::adt_npos, D::adt_mpos, D::adt_lqs) +
                         felder(session, W::kTable, "w") + QStringLiteral(", ") + felder(session, P::kTable, "p");
    const QString rumpf =
        db::sqlText(u" FROM {} t JOIN {} d ON d.{} = t.{} AND d.\"row_deleted\" = %1 JOIN {} a ON a.{} = d.{} AND a.\"row_deleted\" = %1 "
                    u"JOIN {} r ON r.{} = a.{} AND r.\"row_deleted\" = %1 LEFT JOIN {} w ON w.{} = t.{} AND w.\"row_deleted\" = %1 ",
                    G::kTable, D::kTable, D::adt_nid, G::tag_nadtid, A::kTable, A::auf_nid, D::adt_naufid, R::kTable, R::adr_nid, A::auf_nadrid,
                    W::kTable, W::pla_nid, G::tag_nplaid)
            .arg(live);
    const char* const werkerFelder[] = {G::tag_nperid1, G::tag_nperid2, G::tag_nperid3, G::tag_nperid4};
    report::Rows rows;
    bool begonnen = false;
    // An empty id list would leave IN () without a value, so the result here is a row set with
    // neither columns nor rows.
    if (ids.isEmpty())
        return report::Rows(QStringLiteral("tagesplan2"), {});
    // One pass per worker slot, each ordered by plan id. If plan 7 has workers in slots 1 and 2
    // and plan 9 only in slot 1, the rows come as 7, 9, 7. The inner join on the person drops
    // empty slots, so a plan without a worker gives no row at all.
    for (const char* slot : werkerFelder) {
        const QString sql = kopf + rumpf +
                            db::sqlText(u"JOIN {} p ON p.{} = t.{} AND p.\"row_deleted\" = %1 WHERE t.\"row_deleted\" = %1 AND t.{} IN (", P::kTable,
                                        P::per_nid, slot, G::tag_nid)
                                .arg(live) +
                            db::placeholders(ids.size()) + db::sqlText(u") ORDER BY t.{}", G::tag_nid);
        const db::Cursor& c = session.select(QStringLiteral("tagesplan2_gelesen"), sql, ids);
        // The columns come from the first pass even when it finds no rows. The work step is
        // appended last, just as its value is for each row below.
        if (!begonnen) {
            QStringList spalten;
            for (const db::FieldMeta& f : c.fields())
                spalten << f.name;
            spalten << QStringLiteral("arbeitsschritt");
            rows = report::Rows(QStringLiteral("tagesplan2"), spalten);
            begonnen = true;
        }
        const int id = c.fieldIndex(n(G::tag_nid));
        for (int r = 0; r < c.rowCount(); ++r) {
            std::vector<expr::Value> werte;
            werte.reserve(std::size_t(c.fieldCount()) + 1);
            for (int f = 0; f < c.fieldCount(); ++f)
                werte.push_back(expr::Value::fromDb(c.value(r, f)));
            // The step is not read from the database but taken from the caller's list by plan id.
            werte.emplace_back(schritte.value(c.value(r, id).toInt()));
            rows.addRow(std::move(werte));
        }
    }
    session.close(QStringLiteral("tagesplan2_gelesen"));
    return rows;
}

// Expands each visible row of the list into one line per target time of its order position. Week
// and year come from the cursor's current row alone, not from each line.
Wochenplandaten wochenplanDaten(db::DataSession& session, const db::Cursor& liste) {
    Wochenplandaten d;
    for (const db::FieldMeta& f : liste.fields())
        d.spalten << f.name;
    const QStringList vorn{QStringLiteral("arbeitsschritt"), n(L::sol_nmenge), n(L::sol_nte), n(L::sol_ntr)};
    // The lambda zeile below writes its values in exactly this order: step, quantity, the two
    // times, the list's own columns, then the step id.
    d.spalten = vorn + d.spalten + QStringList{n(S::arb_nid)};
    const int adt = liste.fieldIndex(QStringLiteral("interne_adtid")), kw = liste.fieldIndex(QStringLiteral("kw")),
              jahr = liste.fieldIndex(QStringLiteral("jahr"));
    // Without a current row kw and jahr keep their initial values; a missing column gives 0.
    if (liste.position() >= 0 && liste.position() < liste.rowCount()) {
        d.kw = kw >= 0 ? int(liste.value(liste.position(), kw).toInt()) : 0;
        d.jahr = jahr >= 0 ? int(liste.value(liste.position(), jahr).toInt()) : 0;
    }
    db::Database& db = session.database();
    // Goes from the order position to its articles and on to their target times. The step is a
    // left join, so a target time whose step is deleted still gives a line, with an empty name.
    const QString sql = db::sqlText(u"SELECT s.{}, z.{}, z.{}, z.{}, s.{} FROM {} a JOIN {} z ON z.{} = a.{} AND z.\"row_deleted\" = %1 "
                                    u"LEFT JOIN {} s ON s.{} = z.{} AND s.\"row_deleted\" = %1 WHERE a.{} = ? AND a.\"row_deleted\" = %1 ORDER BY z.{}",
                                    S::arb_ckbez, L::sol_nmenge, L::sol_nte, L::sol_ntr, S::arb_nid, Ar::kTable, L::kTable, L::sol_nartid, Ar::art_nid,
                                    S::kTable, S::arb_nid, L::sol_narbid, Ar::art_nadtid, L::sol_nid)
                            .arg(db.falseLiteral());
    for (int r = 0; r < liste.rowCount(); ++r) {
        // Rows hidden in the cursor do not reach the plan.
        if (!liste.isVisible(r))
            continue;
        std::vector<expr::Value> spalten;
        for (int f = 0; f < liste.fieldCount(); ++f)
            spalten.push_back(expr::Value::fromDb(liste.value(r, f)));
        // Fills zeilen and schrittJeZeile together, so that the same index means the same line in
        // both; wochenplanZeilen depends on that. schritte collects each step name once, in order
        // of appearance, as the choice offered to the user.
        const auto zeile = [&](const QString& schritt, double menge, double te, double tr, qint64 arb) {
            std::vector<expr::Value> z{expr::Value(schritt), expr::Value(menge), expr::Value(te), expr::Value(tr)};
            z.insert(z.end(), spalten.begin(), spalten.end());
            z.emplace_back(double(arb));
            d.zeilen.push_back(std::move(z));
            d.schrittJeZeile << schritt;
            if (!d.schritte.contains(schritt))
                d.schritte << schritt;
        };
        // Each visible row appears at least once: three target times give three lines, while none,
        // or a list without interne_adtid, gives a single line "keine Angabe" with zeros.
        bool eine = false;
        if (adt >= 0) {
            QSqlQuery q = db.exec(sql, {liste.value(r, adt).toInt()});
            while (q.next()) {
                const QString schritt = q.value(0).toString().trimmed();
                zeile(schritt.isEmpty() ? QStringLiteral("keine Angabe") : schritt, q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                      q.value(4).toLongLong());
                eine = true;
            }
        }
        if (!eine)
            zeile(QStringLiteral("keine Angabe"), 0, 0, 0, 0);
    }
    return d;
}

// Keeps the lines of the chosen steps, ordered by step and then by delivery date. An empty choice
// gives a row set with columns but no rows.
report::Rows wochenplanZeilen(const Wochenplandaten& d, const QSet<QString>& gewaehlt) {
    // Indices are sorted rather than the lines, because each comparison has to look up the step in
    // schrittJeZeile under the line's original index.
    std::vector<std::size_t> reihe;
    for (std::size_t i = 0; i < d.zeilen.size(); ++i)
        if (gewaehlt.contains(d.schrittJeZeile[qsizetype(i)]))
            reihe.push_back(i);
    const int termin = int(d.spalten.indexOf(QStringLiteral("liefertermin")));
    std::stable_sort(reihe.begin(), reihe.end(), [&](std::size_t a, std::size_t b) {
        const QString& sa = d.schrittJeZeile[qsizetype(a)];
        const QString& sb = d.schrittJeZeile[qsizetype(b)];
        if (sa != sb)
            return sa < sb;
        // Without a liefertermin column lines of one step compare as equal, and the stable sort
        // leaves them in the order of the list.
        return termin >= 0 && d.zeilen[a][std::size_t(termin)].asDate() < d.zeilen[b][std::size_t(termin)].asDate();
    });
    report::Rows rows(QStringLiteral("wochenplan5"), d.spalten);
    for (std::size_t i : reihe)
        rows.addRow(d.zeilen[i]);
    return rows;
}

// Needs a running print command, its cursor curerg and a choice function; if one is absent it
// reports the service as missing and returns false.
expr::Value wochenplanBefehl(const expr::CallContext&, const Schrittwahl& wahl) {
    sales::print::Befehlsumgebung* lauf = sales::print::laufenderBefehl();
    const db::Cursor* erg = lauf ? lauf->session.cursor(QStringLiteral("curerg")) : nullptr;
    if (!lauf || !erg || !wahl) {
        sales::print::dienstFehlt("wochenplan");
        return expr::Value(false);
    }
    const Wochenplandaten d = wochenplanDaten(lauf->session, *erg);
    const std::optional<QSet<QString>> gewaehlt = wahl(lauf->session, d.schritte);
    // No value means the choice was not made, and nothing is printed. An empty set is a different
    // case and does go on to the report.
    if (!gewaehlt)
        return expr::Value(false);
    const report::Rows rows = wochenplanZeilen(d, *gewaehlt);
    // Week and year reach the report as print values, not as columns, so they have to be set
    // before prg_report runs.
    sales::print::GelieheneWerte werte(lauf->kontext.print.values);
    werte.set(QStringLiteral("nkw"), expr::Value(double(d.kw)));
    werte.set(QStringLiteral("njahr"), expr::Value(double(d.jahr)));
    output::ReportArgs args;
    args.creport = QStringLiteral("wochenplan5");
    output::ReportData data;
    // Only the address is passed on, so rows must outlive the prg_report call.
    data.rows = &rows;
    data.database = &lauf->session.database();
    return expr::Value(output::prg_report(lauf->kontext.print, data, args));
}

// Unlike the weekly plan it asks for no choice and takes format, target, mail, file and fax
// settings from the call itself.
expr::Value tagesplanBefehl(const expr::CallContext& call) {
    sales::print::Befehlsumgebung* lauf = sales::print::laufenderBefehl();
    if (!lauf) {
        sales::print::dienstFehlt("tagesplan2");
        return expr::Value(false);
    }
    std::vector<Tagesplanzeile> liste;
    if (const db::Cursor* erg = lauf->session.cursor(QStringLiteral("curerg"))) {
        const int id = erg->fieldIndex(QStringLiteral("interne_id")), schritt = erg->fieldIndex(QStringLiteral("arbeitsschritt"));
        // The test of id in the loop condition leaves the list empty when curerg has no interne_id
        // column. As with a missing cursor, the report is then still called, with an empty row
        // set.
        for (int r = 0; id >= 0 && r < erg->rowCount(); ++r)
            if (erg->isVisible(r))
                liste.push_back({erg->value(r, id).toInt(), schritt >= 0 ? erg->value(r, schritt).toVariant().toString().trimmed() : QString()});
    }
    const report::Rows rows = tagesplanDaten(lauf->session, liste);
    const sales::print::Befehlsausgabe a = sales::print::befehlsausgabe(call, *lauf);
    output::ReportArgs args;
    args.creport = QStringLiteral("tagesplan2");
    args.nformat = a.nformat;
    args.noutput = a.noutput;
    args.cemail = a.cemail;
    args.coutfile = a.cfile;
    args.cfax = a.cfax;
    output::ReportData data;
    data.rows = &rows;
    data.database = &lauf->session.database();
    return expr::Value(output::prg_report(lauf->kontext.print, data, args));
}

}  // namespace mivo::production::dayplan
