#include "sales/receivables/OffeneAuftraegeStichtag.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/DbError.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QStringList>

namespace mivo::sales::offene {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

namespace {

// Orders counted per position check: few statements, each still a short list of keys.
constexpr int kAuftraegeJeSchritt = 100;

QString n(const char* name) { return QString::fromUtf8(name); }
QString q(const char* name) { return db::Database::quote(n(name)); }
QString q(const QString& name) { return db::Database::quote(name); }

void melden(const std::function<void(const QString&)>& status, const char* text) {
    if (status)
        status(QString::fromUtf8(text));
}

// The temporary schema by its name on each engine, so that a drop never reaches a table of the
// tenant that happens to bear the same name.
QString temporaer(db::Database& database, const QString& tabelle) {
    return (database.engine() == db::Engine::PostgreSQL ? QStringLiteral("pg_temp.") : QStringLiteral("temp.")) + q(tabelle);
}

void index(db::Database& database, const QString& tabelle, std::initializer_list<const char*> felder) {
    for (const char* feld : felder)
        database.exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(q(tabelle + u'_' + n(feld)), q(tabelle), q(feld)));
}

}  // namespace

Kopien StichtagsKopien::namen() { return {n(A::kTable) + QStringLiteral("_loesch"), n(D::kTable) + QStringLiteral("_loesch")}; }

StichtagsKopien::StichtagsKopien(db::Database& database, const QDate& stichtag, bool ohneProduktion,
                                 const std::function<void(const QString&)>& status)
    : database_(database), quelle_(namen()) {
    const QString nein = database.falseLiteral();
    // Left over by a run that was broken off.
    verwerfen();
    try {
        melden(status, "Wird Berechnet ....");
        // The copies take the tables' fields as they are; the rows come through a bound INSERT
        // (the engines prepare no CREATE ... AS with bound values).
        database.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 AS SELECT * FROM %2 WHERE 1 = 0").arg(q(quelle_.belege), q(A::kTable)));
        database.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 AS SELECT * FROM %2 WHERE 1 = 0").arg(q(quelle_.positionen), q(D::kTable)));
        QString belege = db::sqlText(u"INSERT INTO %1 SELECT * FROM {} WHERE \"row_deleted\" = %2 AND {} IN (11, 13, 14, 51, 114) "
                                     u"AND ({} IS NULL OR {} <= ?) AND {} = %2",
                                     A::kTable, A::auf_nstatus, A::auf_dbudat, A::auf_dbudat, A::auf_lstorno)
                             .arg(q(quelle_.belege), nein);
        if (ohneProduktion)
            belege += db::sqlText(u" AND {} = %1", A::auf_lprod).arg(nein);
        database.exec(belege + db::sqlText(u" ORDER BY {}, {}", A::auf_nstatus, A::auf_nid), {stichtag});
        // The copies hold only live, uncancelled rows: look-up orders on the deletion mark and
        // the cancelled flag would select nothing and only mislead the planner.
        index(database, quelle_.belege, {A::auf_nid, A::auf_nstatus, A::auf_labruf, A::auf_nadrid, A::auf_cfaufnr});
        melden(status, "Abfrage der Positionen ....");
        // Every live, uncancelled position of the copied documents: the successors all count,
        // whatever the list later shows of the orders' own positions.
        database.exec(db::sqlText(u"INSERT INTO %1 SELECT d.* FROM {} d JOIN %2 a ON a.{} = d.{} "
                                  u"WHERE d.\"row_deleted\" = %3 AND d.{} = %3",
                                  D::kTable, A::auf_nid, D::adt_naufid, D::adt_lstorno)
                          .arg(q(quelle_.positionen), q(quelle_.belege), nein));
        index(database, quelle_.positionen, {D::adt_nid, D::adt_naufid, D::adt_nadtid2, D::adt_nadtid5});
    } catch (...) {
        verwerfen();
        throw;
    }
}

StichtagsKopien::~StichtagsKopien() {
    try {
        verwerfen();
    } catch (...) {
        // A connection that failed takes its temporary tables with it.
    }
}

void StichtagsKopien::verwerfen() {
    database_.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(temporaer(database_, quelle_.positionen)));
    database_.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(temporaer(database_, quelle_.belege)));
}

std::vector<std::pair<qint64, QString>> spaeteAuftraege(db::Database& database, const StichtagsKopien& kopien, const QDate& stichtag) {
    const QString nein = database.falseLiteral();
    const QString belege = q(kopien.quelle().belege);
    const QString positionen = q(kopien.quelle().positionen);
    // The live documents booked after the key date whose positions change what was delivered,
    // coated or invoiced.
    const QString spaet = db::sqlText(u"b.\"row_deleted\" = %1 AND b.{} IN (13, 14, 51, 114) AND b.{} > ?", A::auf_nstatus, A::auf_dbudat)
                              .arg(nein);
    const QString sql =
        db::sqlText(u"SELECT o.{}, o.{} FROM %1 o WHERE o.{} = 11 AND o.{} IN ("
                    u"SELECT k.{} FROM {} b JOIN {} s ON s.{} = b.{} AND s.\"row_deleted\" = %3 "
                    u"JOIN %2 k ON k.{} = s.{} WHERE %4 "
                    u"UNION SELECT p.{} FROM {} b JOIN %1 p ON p.{} = b.{} WHERE %4 AND b.{} <> '') ORDER BY o.{}",
                    A::auf_nid, A::auf_cfaufnr, A::auf_nstatus, A::auf_nid,
                    D::adt_naufid, A::kTable, D::kTable, D::adt_naufid, A::auf_nid,
                    D::adt_nid, D::adt_nadtid2,
                    A::auf_nid, A::kTable, A::auf_cfaufnr, A::auf_cprojnr, A::auf_cprojnr, A::auf_nid)
            .arg(belege, positionen, nein, spaet);
    std::vector<std::pair<qint64, QString>> out;
    QSqlQuery r = database.exec(sql, {stichtag, stichtag});
    while (r.next())
        out.emplace_back(r.value(0).toLongLong(), r.value(1).toString().trimmed());
    return out;
}

int stichtagNeuBerechnen(db::Database& database, const StichtagsKopien& kopien, const QDate& stichtag,
                         const std::function<void(const QString&)>& status, const std::function<void(int, int)>& schritt) {
    const Positionspruefung& pruefung = positionspruefung();
    if (!pruefung.stichtag)
        throw db::DbError(db::DbErrorKind::Other, frame::nichtVerfuegbarText("stichtag", QString::fromUtf8(kPruefungNichtVerfuegbar)));
    melden(status, "Abfrage der Lieferscheine und Rechnungen ....");
    melden(status, "Abfrage der abgerechneten Aufträge nach dem Stichtag....");
    const std::vector<std::pair<qint64, QString>> auftraege = spaeteAuftraege(database, kopien, stichtag);
    const int gesamt = int(auftraege.size());
    for (int von = 0; von < gesamt; von += kAuftraegeJeSchritt) {
        std::vector<qint64> teil;
        for (int i = von; i < std::min(gesamt, von + kAuftraegeJeSchritt); ++i) {
            if (status)
                status(QStringLiteral("Neuberechnung ") + auftraege[std::size_t(i)].second);
            if (schritt)
                schritt(i + 1, gesamt);
            teil.push_back(auftraege[std::size_t(i)].first);
        }
        pruefung.stichtag(database, kopien.quelle(), teil);
    }
    return gesamt;
}

}  // namespace mivo::sales::offene
