/*
 * Spreads an order's time estimate, kept as target-time rows owned by minus the order id, over the
 * positions of that order. schaetzungGesperrt is a separate check for the caller;
 * schaetzungVerteilen does not repeat it. The spread gives a position its estimate article,
 * replaces that article's target-time rows and stores the summed time in the position itself.
 * These writes share one transaction, so articles, rows and position times are committed together.
 */
#include "production/weekplan/Zeitschaetzung.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "production/weekplan/Anteile.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <set>

namespace mivo::production::weekplan {

namespace S = mivo::fields::sollzeit;
namespace R = mivo::fields::artikel;
namespace D = mivo::fields::auftragdetail;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
// Starts with " AND ", so it can only follow an existing condition. Joined tables need the alias,
// because "row_deleted" alone would be ambiguous between them.
QString lebt(db::Database& db, const QString& alias = {}) {
    return QStringLiteral(" AND ") + (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + QStringLiteral("\"row_deleted\" = ") +
           db.falseLiteral();
}

}  // namespace

// Estimate articles are left out of the count, so an earlier spread does not block the next one.
// The bound values must keep the order of the placeholders: order id, then article kind.
std::optional<QString> schaetzungGesperrt(db::Database& db, qint64 aufid) {
    const qint64 zahl =
        db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} a JOIN {} d ON d.{} = a.{} JOIN {} s ON s.{} = a.{} "
                              u"WHERE d.{} = ? AND a.{} <> ?",
                              R::kTable, D::kTable, D::adt_nid, R::art_nadtid, S::kTable, S::sol_nartid, R::art_nid, D::adt_naufid,
                              R::art_nfert) +
                      lebt(db, QStringLiteral("a")) + lebt(db, QStringLiteral("d")) + lebt(db, QStringLiteral("s")),
                  {aufid, kSchaetzArt})
            .toLongLong();
    if (zahl > 0)
        return QStringLiteral("Es sind bereits Positionen mit Vorgabezeiten vorhanden");
    return std::nullopt;
}

bool schaetzungVerteilen(db::DataSession& session, qint64 aufid) {
    db::Database& db = session.database();
    db::Transaction tx(db, db::Database::TxMode::Immediate);
    db::Cursor& schaetzung =
        session.select(QStringLiteral("cur_schaetzung"),
                       db::sqlText(u"SELECT * FROM {} WHERE {} = ?", S::kTable, S::sol_nartid) + lebt(db) + db::sqlText(u" ORDER BY {}", S::sol_nid),
                       {-aufid});
    std::vector<std::pair<qint64, double>> positionen;
    {
        // The braces end this query before the writes below begin.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", D::adt_nid, D::adt_nmenge, D::kTable, D::adt_naufid) + lebt(db) +
                                  db::sqlText(u" ORDER BY {}", D::adt_nid),
                              {aufid});
        const db::Row row(q);
        while (q.next())
            positionen.emplace_back(row.id(D::adt_nid), row.value(D::adt_nmenge).toDouble());
    }
    double summe = 0;
    for (const auto& [id, menge] : positionen)
        summe += menge;
    // Also reached when the order has no positions, or when quantities cancel out, such as 2 and
    // -2. The commit comes before the message so that the transaction is not held open while the
    // user reads it.
    if (summe == 0) {
        tx.commit();
        frame::basemsgbox(QStringLiteral("Die Positionen haben keine Menge"), frame::IconExclamation, QStringLiteral("Schätzung nicht möglich"));
        return false;
    }
    // Copied as they stand: every field of the estimate row but its key, owner, unit time,
    // step, quantity and the stamps, which the new row gets of its own.
    static const std::set<QString> eigene{n(S::sol_nid),   n(S::sol_nartid), n(S::sol_nte),  n(S::sol_narbid),
                                          n(S::sol_nmenge), n(S::sol_derst), n(S::sol_dlaen)};
    for (const auto& [adtid, menge] : positionen) {
        const double anteilFaktor = menge / summe;
        // With several estimate articles the lowest id wins; no match reads as 0 and leads to a
        // new article.
        qint64 artikel = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ?", R::art_nid, R::kTable, R::art_nadtid, R::art_nfert) +
                                       lebt(db) + db::sqlText(u" ORDER BY {}", R::art_nid),
                                   {adtid, kSchaetzArt})
                             .toLongLong();
        if (artikel == 0)
            artikel = session.insertRow(n(R::kTable), {{n(R::art_nadtid), adtid}, {n(R::art_nfert), kSchaetzArt},
                                                       {n(R::art_ckbez), QStringLiteral("zeitschätzung")}});
        // Clearing the old rows first makes a repeated spread replace the earlier one instead of
        // adding to it. This also runs for quantity 0, where no new rows follow and the position's
        // time becomes 0.
        session.deleteWhere(n(S::kTable), db::sqlText(u"{} = ?", S::sol_nartid), {artikel});
        double einzelzeit = 0;
        if (menge != 0) {
            // One cursor serves every position, so it has to be rewound by first() for each of
            // them.
            for (bool da = schaetzung.first(); da; da = schaetzung.next()) {
                QVariantMap werte;
                for (const db::FieldMeta& f : schaetzung.fields()) {
                    if (eigene.count(f.name) || f.name.startsWith(QLatin1String("row_")))
                        continue;
                    const QVariant v = schaetzung.value(f.name).toVariant();
                    if (v.isValid())
                        werte.insert(f.name, v);
                }
                // Example: 100 minutes over quantities 3 and 1. The first position gets te 33.333
                // and factor 0.75, the second te 100 and factor 0.25; both terms come to 25.00,
                // which is 100 / 4. sol_ntr is then added whole, neither divided nor weighted.
                const double te = runden(schaetzung.value(n(S::sol_nte)).toDouble() / menge, 3);
                const double faktor = runden(anteilFaktor, 2);
                werte.insert(n(S::sol_nartid), artikel);
                werte.insert(n(S::sol_nte), te);
                werte.insert(n(S::sol_narbid), schaetzung.value(n(S::sol_narbid)).toVariant());
                werte.insert(n(S::sol_nmenge), faktor);
                session.insertRow(n(S::kTable), werte);
                // sol_nte keeps 2 decimals as stored; the term uses the stored value.
                einzelzeit += runden(runden(te, 2) * faktor + schaetzung.value(n(S::sol_ntr)).toDouble(), 2);
            }
        }
        session.updateWhere(n(D::kTable), {{n(D::adt_nsoll_te), runden(einzelzeit, 2)}}, db::sqlText(u"{} = ?", D::adt_nid), {adtid});
    }
    session.close(QStringLiteral("cur_schaetzung"));
    tx.commit();
    return true;
}

}  // namespace mivo::production::weekplan
