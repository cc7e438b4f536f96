#include "production/dayplan/Plandruck.h"

#include "output/ReportRun.h"
#include "output/print/DruckKontext.h"
#include "output/print/Drucklauf.h"
#include "output/print/Nachdruckdienste.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/expr/Commands.h"
#include "platform/expr/Value.h"
#include "schema/Fields.h"

#include <QHash>

namespace mivo::production::dayplan {

namespace G = mivo::fields::tagplan;
namespace D = mivo::fields::auftragdetail;
namespace A = mivo::fields::auftrag;
namespace R = mivo::fields::adresse;
namespace W = mivo::fields::planung;
namespace P = mivo::fields::person;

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
    if (ids.isEmpty())
        return report::Rows(QStringLiteral("tagesplan2"), {});
    for (const char* slot : werkerFelder) {
        const QString sql = kopf + rumpf +
                            db::sqlText(u"JOIN {} p ON p.{} = t.{} AND p.\"row_deleted\" = %1 WHERE t.\"row_deleted\" = %1 AND t.{} IN (", P::kTable,
                                        P::per_nid, slot, G::tag_nid)
                                .arg(live) +
                            db::placeholders(ids.size()) + db::sqlText(u") ORDER BY t.{}", G::tag_nid);
        const db::Cursor& c = session.select(QStringLiteral("tagesplan2_gelesen"), sql, ids);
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
            werte.emplace_back(schritte.value(c.value(r, id).toInt()));
            rows.addRow(std::move(werte));
        }
    }
    session.close(QStringLiteral("tagesplan2_gelesen"));
    return rows;
}

expr::Value tagesplanBefehl(const expr::CallContext& call) {
    output::print::Befehlsumgebung* lauf = output::print::laufenderBefehl();
    if (!lauf) {
        output::print::dienstFehlt("tagesplan2");
        return expr::Value(false);
    }
    std::vector<Tagesplanzeile> liste;
    if (const db::Cursor* erg = lauf->session.cursor(QStringLiteral("curerg"))) {
        const int id = erg->fieldIndex(QStringLiteral("interne_id")), schritt = erg->fieldIndex(QStringLiteral("arbeitsschritt"));
        for (int r = 0; id >= 0 && r < erg->rowCount(); ++r)
            if (erg->isVisible(r))
                liste.push_back({erg->value(r, id).toInt(), schritt >= 0 ? erg->value(r, schritt).toVariant().toString().trimmed() : QString()});
    }
    const report::Rows rows = tagesplanDaten(lauf->session, liste);
    const output::print::Befehlsausgabe a = output::print::befehlsausgabe(call, *lauf);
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
