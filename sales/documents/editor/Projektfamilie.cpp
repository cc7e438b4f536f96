#include "sales/documents/editor/Projektfamilie.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/rights/Rights.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "frame/nav/MenuBaum.h"
#include "frame/nav/EntryForms.h"

#include <QDir>
#include <QHash>
#include <QSqlQuery>

#include <iterator>

#include <algorithm>
#include <set>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace Z = F::auftragzusatz;
namespace D = F::auftragdetail;
namespace K = F::kategorien;
namespace KZ = F::katzuordnung;

namespace {

// The links a position carries to its source positions in earlier documents.
const char* const kQuellLinks[] = {D::adt_nadtid0, D::adt_nadtid1, D::adt_nadtid2, D::adt_nadtid3, D::adt_nadtid3a,
                                   D::adt_nadtid4,  D::adt_nadtid5, D::adt_nadtid6};

// Bound lists are cut into pieces well below every engine's limit of parameters.
constexpr qsizetype kStueck = 400;

QVariantList werte(const std::vector<qint64>& ids, qsizetype von, qsizetype bis) {
    QVariantList out;
    out.reserve(bis - von);
    for (qsizetype i = von; i < bis; ++i)
        out << ids[size_t(i)];
    return out;
}

// Runs `sql` (with "%1" for the IN list) over `ids` in pieces; `wiederholt` is how often the
// list is bound per statement.
template <class Zeile>
void inStuecken(db::Database& database, const QString& sql, const std::vector<qint64>& ids, int wiederholt, Zeile zeile) {
    for (qsizetype von = 0; von < qsizetype(ids.size()); von += kStueck) {
        const qsizetype bis = std::min<qsizetype>(von + kStueck, qsizetype(ids.size()));
        const QVariantList stueck = werte(ids, von, bis);
        QVariantList params;
        for (int i = 0; i < wiederholt; ++i)
            params += stueck;
        QSqlQuery q = database.exec(sql.arg(db::placeholders(stueck.size())), params);
        while (q.next())
            zeile(q);
    }
}

// Every document one link away: the documents of the source positions of the frontier's
// positions, and the documents whose positions name a frontier position as their source.
QString nachbarnSql(db::Database& database) {
    const QString lebend = database.falseLiteral();
    QStringList teile;
    for (const char* link : kQuellLinks) {
        teile << db::sqlText(u"SELECT q.{} FROM {} p JOIN {} q ON q.{} = p.{} WHERE p.{} IN (%1)", D::adt_naufid, D::kTable,
                             D::kTable, D::adt_nid, link, D::adt_naufid) +
                     QStringLiteral(" AND p.\"row_deleted\" = ") + lebend + QStringLiteral(" AND q.\"row_deleted\" = ") + lebend;
        teile << db::sqlText(u"SELECT p.{} FROM {} p JOIN {} q ON q.{} = p.{} WHERE q.{} IN (%1)", D::adt_naufid, D::kTable,
                             D::kTable, D::adt_nid, link, D::adt_naufid) +
                     QStringLiteral(" AND p.\"row_deleted\" = ") + lebend + QStringLiteral(" AND q.\"row_deleted\" = ") + lebend;
    }
    // "%1" stands for the same IN list in every part.
    return teile.join(QStringLiteral(" UNION "));
}

std::vector<qint64> sortiert(const std::set<qint64>& s) { return {s.begin(), s.end()}; }

struct Kind {
    const char* caption;
    int art;
};
const Kind kArten[] = {{"Anfragen", 9},      {"Angebote", 10},      {"Aufträge", 11}, {"Lieferschein", 14},
                       {"Rechnungen", 13},   {"Gutschriften", 51}, {"Packzettel", 1414}};

struct Beleg {
    qint64 id = 0;
    QString nummer;
    int art = 0;
    int rev = 0;
    qint64 na = 0;
};
struct Position {
    qint64 id = 0;
    qint64 aufid = 0;
    QString pos, kurztext;
};

}  // namespace

std::vector<qint64> positionsfamilie(db::Database& database, qint64 naufid) {
    if (naufid == 0)
        return {};
    QString sql = nachbarnSql(database);
    std::set<qint64> gesehen{naufid};
    std::vector<qint64> rand{naufid};
    while (!rand.empty()) {
        std::vector<qint64> neu;
        inStuecken(database, sql, rand, int(std::size(kQuellLinks)) * 2, [&](QSqlQuery& q) {
            const qint64 id = q.value(0).toLongLong();
            if (id != 0 && gesehen.insert(id).second)
                neu.push_back(id);
        });
        rand = std::move(neu);
    }
    return sortiert(gesehen);
}

std::vector<qint64> projektbelege(db::Database& database, qint64 naufid, bool nurFamilie) {
    const std::vector<qint64> familie = positionsfamilie(database, naufid);
    if (nurFamilie || familie.empty())
        return familie;
    std::set<qint64> menge(familie.begin(), familie.end());
    // Supplementary documents hang on a member by auf_ndach, or a member hangs on them.
    const QString lebend = QStringLiteral(" AND \"row_deleted\" = ") + database.falseLiteral();
    const QString sql = db::sqlText(u"SELECT {} FROM {} WHERE {} IN (%1)", A::auf_nid, A::kTable, A::auf_ndach) + lebend +
                        db::sqlText(u" UNION SELECT {} FROM {} WHERE {} IN (%1)", A::auf_ndach, A::kTable, A::auf_nid) + lebend;
    std::vector<qint64> neu;
    std::set<qint64> kandidaten;
    inStuecken(database, sql, familie, 2, [&](QSqlQuery& q) { kandidaten.insert(q.value(0).toLongLong()); });
    for (const qint64 id : kandidaten)
        if (id != 0 && !menge.count(id))
            neu.push_back(id);
    // The documents reached here are not extended again.
    for (const qint64 id : neu)
        for (const qint64 m : positionsfamilie(database, id))
            menge.insert(m);
    return sortiert(menge);
}

std::vector<ProjektKnoten> projektbaum(db::Database& database, qint64 naufid) {
    if (naufid == 0)
        return {};
    const bool nurFamilie = frame::gettestsetting(QStringLiteral("Änderungen ProjectScreen"), QStringLiteral("0")).trimmed() == u"1";
    const std::vector<qint64> ids = projektbelege(database, naufid, nurFamilie);

    const QString lebend = database.falseLiteral();
    std::vector<Beleg> belege;
    inStuecken(database,
               db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, z.{} FROM {} a LEFT JOIN {} z ON z.{} = a.{} AND z.\"row_deleted\" = ",
                           A::auf_nid, A::auf_cfaufnr, A::auf_nstatus, A::auf_nrev, Z::afz_nna, A::kTable, Z::kTable, Z::afz_naufid,
                           A::auf_nid) +
                   lebend + db::sqlText(u" WHERE a.{} IN (", A::auf_nid) + QStringLiteral("%1) AND a.\"row_deleted\" = ") + lebend,
               ids, 1, [&](QSqlQuery& q) {
                   belege.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt(),
                                     q.value(4).toLongLong()});
               });
    // A document with several side rows is shown once, with the first one read.
    std::stable_sort(belege.begin(), belege.end(), [](const Beleg& a, const Beleg& b) { return a.id < b.id; });
    belege.erase(std::unique(belege.begin(), belege.end(), [](const Beleg& a, const Beleg& b) { return a.id == b.id; }),
                 belege.end());
    // Text order of the numbers as stored, the same on every engine.
    std::stable_sort(belege.begin(), belege.end(), [](const Beleg& a, const Beleg& b) { return a.nummer < b.nummer; });

    std::vector<qint64> gezeigt;
    for (const Beleg& b : belege)
        if (std::any_of(std::begin(kArten), std::end(kArten), [&](const Kind& k) { return k.art == b.art; }))
            gezeigt.push_back(b.id);
    QHash<qint64, std::vector<Position>> positionen;
    inStuecken(database,
               db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} IN (", D::adt_nid, D::adt_naufid, D::adt_npos, D::adt_cprodukt,
                           D::kTable, D::adt_naufid) +
                   QStringLiteral("%1) AND \"row_deleted\" = ") + lebend,
               gezeigt, 1, [&](QSqlQuery& q) {
                   const qint64 auf = q.value(1).toLongLong();
                   positionen[auf].push_back({q.value(0).toLongLong(), auf, q.value(2).toString(), q.value(3).toString()});
               });

    std::vector<ProjektKnoten> out;
    for (const Kind& k : kArten) {
        out.push_back({QString::fromUtf8(k.caption), 0, 0, 0, false});
        for (const Beleg& b : belege) {
            if (b.art != k.art)
                continue;
            const bool eigen = b.id == naufid;
            QString text = b.nummer.trimmed();
            if (b.rev != 0)
                text += QLatin1Char('/') + QString::number(b.rev);
            if (b.na != 0)
                text += QStringLiteral(" (NA%1)").arg(b.na);
            out.push_back({text, 2, b.id, b.art, eigen});
            std::vector<Position>& pos = positionen[b.id];
            std::stable_sort(pos.begin(), pos.end(), [](const Position& x, const Position& y) {
                return x.pos != y.pos ? x.pos < y.pos : x.id < y.id;
            });
            for (const Position& p : pos) {
                const QString nr = p.pos.trimmed();
                out.push_back({nr + QLatin1Char(' ') + p.kurztext.trimmed(), 3 + int(nr.count(QLatin1Char('.'))), -p.id, b.art, eigen});
            }
        }
    }
    return out;
}

ProjektZiel projektZiel(db::Database& database, qint64 daten, int art) {
    ProjektZiel z;
    if (daten == 0 || art == 0)
        return z;
    const QString lebend = database.falseLiteral();
    if (daten > 0) {
        z.aufid = daten;
    } else {
        z.adtid = -daten;
        z.aufid = database
                      .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", D::adt_naufid, D::kTable, D::adt_nid) +
                                  lebend,
                              {z.adtid})
                      .toLongLong();
        if (z.aufid == 0)
            return {};
    }
    z.art = art;
    QStringList keys;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT k.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE z.{} = ? AND k.{} = ?",
                                            K::kat_ckey, KZ::kTable, K::kTable, K::kat_nid, KZ::akt_nkatid, KZ::akt_nzuord, K::kat_ntyp) +
                                    QStringLiteral(" AND z.\"row_deleted\" = %1 AND k.\"row_deleted\" = %1 ORDER BY k.").arg(lebend) +
                                    db::sqlText(u"{}", K::kat_nid),
                                {z.aufid, art});
    while (q.next())
        keys << q.value(0).toString().trimmed();
    if (keys.isEmpty()) {
        const QString datei = QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("menu/menubaum.csv"));
        for (const nav::MenuBaumRow& row : nav::readMenuBaum(datei).rows)
            if (row.nstatus == art)
                keys << row.key.trimmed();
    }
    for (const QString& key : keys) {
        if (frame::berechtigung(key, 2))
            z.nurLesen = false;
        if (frame::berechtigung(key, 24))
            z.oeffnen = true;
    }
    if (!keys.isEmpty())
        z.ckey = keys.last();
    return z;
}

bool projektKnotenOeffnen(db::Database& database, qint64 daten, int art) {
    const ProjektZiel z = projektZiel(database, daten, art);
    if (z.aufid == 0)
        return false;
    frame::NavContext& nav = frame::appContext().nav;
    const QString ckeyVorher = nav.akt_ckey;
    const int ntypVorher = nav.akt_ntyp;
    const bool nurLesenVorher = nav.lreadonly;
    nav.akt_ntyp = z.art;
    nav.akt_ckey = z.ckey;
    bool gezeigt = false;
    if (z.oeffnen) {
        nav.lreadonly = z.nurLesen;
        nav::EntryFormCall call;
        call.form = z.adtid != 0 ? QStringLiteral("position") : QStringLiteral("auftrag");
        call.args = {z.adtid != 0 ? z.adtid : z.aufid};
        call.modal = true;
        call.readOnly = z.nurLesen;
        gezeigt = nav::openEntryForm(call);
    }
    nav.lreadonly = nurLesenVorher;
    nav.akt_ckey = ckeyVorher;
    nav.akt_ntyp = ntypVorher;
    return gezeigt;
}

}  // namespace mivo::sales
