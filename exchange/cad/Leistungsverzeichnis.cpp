#include "exchange/cad/Leistungsverzeichnis.h"

#include "frame/dialogs/MessageService.h"
#include "output/ReportRun.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace mivo::exchange::cad {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace G = F::posgruppen;
namespace K = F::aufgaeb;
namespace E = F::mengeneinheit;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

const char* const kKopf[] = {K::agb_cnameprj, K::agb_clblprj, K::agb_ccat,   K::agb_copendate, K::agb_copentime,
                             K::agb_cevalend, K::agb_cname1,  K::agb_clvname, K::agb_clblboq};

struct Gruppe {
    QString cpos, titel;
    int level = 0;
    qint64 eltern = 0;
};

}  // namespace

report::Rows leistungsverzeichnis(db::Database& db, qint64 aufid) {
    QStringList spalten{QStringLiteral("cfaufnr"), QStringLiteral("cbetreff")};
    for (const char* k : kKopf)
        spalten << n(k);
    spalten << QStringLiteral("lgruppe") << QStringLiteral("cpos") << QStringLiteral("ckurztext") << QStringLiteral("clangtext")
            << QStringLiteral("nmenge") << QStringLiteral("ceinheit") << QStringLiteral("nlevel") << QStringLiteral("lalternativ");
    report::Rows rows(QStringLiteral("curlv"), spalten);

    std::vector<expr::Value> kopf;
    QSqlQuery a = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", A::auf_cfaufnr, A::auf_cbetreff, A::kTable, A::auf_nid), {aufid});
    kopf.push_back(expr::Value(a.next() ? a.value(0).toString().trimmed() : QString()));
    kopf.push_back(expr::Value(a.isValid() ? a.value(1).toString().trimmed() : QString()));
    QStringList felder;
    for (const char* k : kKopf)
        felder << db::Database::quote(n(k));
    QSqlQuery g = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND ")
                                  .arg(felder.join(QStringLiteral(", ")), db::Database::quote(n(K::kTable)), db::Database::quote(n(K::agb_naufid))) +
                              db::liveRows(db),
                          {aufid});
    const bool hatKopf = g.next();
    for (int i = 0; i < int(std::size(kKopf)); ++i)
        kopf.push_back(expr::Value(hatKopf ? g.value(i).toString().trimmed() : QString()));

    QHash<qint64, Gruppe> gruppen;
    for (QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND ", G::pog_nid, G::pog_cpos, G::pog_cgrp,
                                           G::pog_nlevel, G::pog_npogid, G::kTable, G::pog_naufid) +
                                   db::liveRows(db),
                               {aufid});
         q.next();)
        gruppen.insert(q.value(0).toLongLong(),
                       {q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), q.value(3).toInt(), q.value(4).toLongLong()});

    QSet<qint64> gedruckt;
    auto zeile = [&](bool gruppe, const QString& cpos, const QString& kurz, const QString& lang, const expr::Value& menge,
                     const QString& einheit, int level, bool alternativ) {
        std::vector<expr::Value> r = kopf;
        for (const expr::Value& v : {expr::Value(gruppe), expr::Value(cpos), expr::Value(kurz), expr::Value(lang), menge, expr::Value(einheit),
                                     expr::Value(qint64(level)), expr::Value(alternativ)})
            r.push_back(v);
        rows.addRow(std::move(r));
    };
    // A group's heading before its first position, its enclosing groups before it.
    std::function<void(qint64)> kopfzeile = [&](qint64 id) {
        if (id == 0 || gedruckt.contains(id) || !gruppen.contains(id))
            return;
        gedruckt.insert(id);
        const Gruppe gr = gruppen.value(id);
        kopfzeile(gr.eltern);
        zeile(true, gr.cpos, gr.titel, QString(), expr::Value(QString()), QString(), gr.level, false);
    };
    for (QSqlQuery q = db.exec(db::sqlText(u"SELECT d.{}, d.{}, d.{}, d.{}, d.{}, d.{}, e.{} FROM {} d LEFT JOIN {} e ON e.{} = d.{} "
                                           u"WHERE d.{} = ? AND d.",
                                           D::adt_cposlv, D::adt_cprodukt, D::adt_mpos, D::adt_nmenge, D::adt_npogid, D::adt_laktiv, E::ein_cbez,
                                           D::kTable, E::kTable, E::ein_nid, D::adt_neinid, D::adt_naufid) +
                                   db::liveRows(db) + db::sqlText(u" ORDER BY d.{}, d.{}", D::adt_npos, D::adt_nid),
                               {aufid});
         q.next();) {
        const qint64 gruppe = q.value(4).toLongLong();
        kopfzeile(gruppe);
        QString lang = q.value(2).toString();
        lang.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        zeile(false, q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), lang.trimmed(),
              expr::Value(db::storedDecimal(q.value(3))), q.value(6).toString().trimmed(),
              gruppen.contains(gruppe) ? gruppen.value(gruppe).level + 1 : 0, db::storedBool(q.value(5)));
    }
    return rows;
}

bool gaeblv(output::PrintContext& context, db::Database& db, const QString& schluessel, int modus, const QString& datei, bool zeigen) {
    static const QRegularExpression zahl(QStringLiteral("(\\d+)\\s*$"));
    const QRegularExpressionMatch m = zahl.match(schluessel);
    const qint64 aufid = m.hasMatch() ? m.captured(1).toLongLong() : 0;
    const report::Rows rows = leistungsverzeichnis(db, aufid);
    if (rows.count() == 0) {
        frame::basemsgbox(QStringLiteral("Das Leistungsverzeichnis hat keine Positionen."), frame::IconInformation,
                          QStringLiteral("Leistungsverzeichnis"));
        return false;
    }
    output::ReportData data;
    data.rows = &rows;
    output::ReportArgs args;
    args.creport = QStringLiteral("gaeblv");
    if (modus == 2) {
        args.nformat = 1;
        args.noutput = zeigen ? 5 : 4;
        args.coutfile = datei;
    } else {
        args.nformat = -2;
    }
    return output::prg_report(context, data, args);
}

}  // namespace mivo::exchange::cad
