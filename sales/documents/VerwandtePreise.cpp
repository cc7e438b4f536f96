/*
 * Copies the prices of a document's positions to the positions linked with them.
 * verwandtePositionen collects the links, the state of the target documents and the source prices
 * in one query; RefreshPrice filters that list, writes the prices and then recomputes the totals
 * of the documents it touched. Skipped positions come back as notes, which the caller can pass to
 * verwandteNichtAngepasstMelden. No lock is taken here: the positions in sperren must have been
 * claimed before.
 */
#include "sales/documents/VerwandtePreise.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/VerwandteSperren.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <set>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

namespace {
// The query picks these fields by index and the read loop goes through the whole array, so a
// further field also needs its own placeholder and argument in the query.
const char* const kPreise[] = {D::adt_nvk, D::adt_nrab, D::adt_ntz, D::adt_nvko, D::adt_ntk};
// The source position's key beside the related position's own.
constexpr const char kQuellPosition[] = "quell_position";
}

std::vector<VerwandtePosition> verwandtePositionen(db::DataSession& session, qint64 naufid, qint64 adtid) {
    db::Database& database = session.database();
    const QString f = database.falseLiteral();
    // p is the source position, r the related one and a the document of r. Only the prices and the
    // source key come from p; everything else describes the target. The join looks at the links
    // from both sides, and the test for different keys keeps a position from being related to
    // itself. adtid chooses whether the WHERE clause compares the position key or the document
    // key, and the bound value below is chosen by the same test.
    const QString sql =
        db::sqlText(u"SELECT r.{}, r.{}, a.{}, a.{}, r.{}, r.{}, a.{}, a.{}, a.{}, a.{}, a.{}, p.{} AS {}, p.{}, p.{}, p.{}, p.{}, p.{} "
                    u"FROM {} p JOIN {} r ON (r.{} IN (p.{}, p.{}) OR p.{} IN (r.{}, r.{}, r.{}, r.{})) "
                    u"JOIN {} a ON a.{} = r.{} WHERE p.{} = ? AND r.{} <> p.{} AND a.{} IN (11, 14, 114) AND "
                    u"p.\"row_deleted\" = %1 AND r.\"row_deleted\" = %1 AND a.\"row_deleted\" = %1 ORDER BY r.{}, p.{}",
                    D::adt_nid, D::adt_naufid, A::auf_nstatus, A::auf_cfaufnr, D::adt_npos, D::adt_lfixpreis,
                    A::auf_lfestpreis, A::auf_lsperre, A::auf_lber, A::auf_lreg, A::auf_lsperre2, D::adt_nid, kQuellPosition, kPreise[0], kPreise[1],
                    kPreise[2], kPreise[3], kPreise[4], D::kTable, D::kTable, D::adt_nid, D::adt_nadtid2, D::adt_nadtid3,
                    D::adt_nid, D::adt_nadtid2, D::adt_nadtid3, D::adt_nadtid3a, D::adt_nadtid4, A::kTable, A::auf_nid,
                    D::adt_naufid, adtid != 0 ? D::adt_nid : D::adt_naufid, D::adt_nid, D::adt_nid, A::auf_nstatus, D::adt_nid,
                    D::adt_nid)
            .arg(f);
    const db::TableMeta& meta = session.tableMeta(QString::fromUtf8(D::kTable));
    // Every row is read before the caller writes: a forward-only result on PostgreSQL is
    // fetched row by row and would be cut off by another statement on the connection.
    std::vector<VerwandtePosition> out;
    std::set<qint64> gesehen;
    QSqlQuery q = database.exec(sql, {adtid != 0 ? adtid : naufid});
    const db::Row row(q);
    while (q.next()) {
        VerwandtePosition v;
        v.id = row.id(D::adt_nid);
        // The sorting puts the rows of one related position together, lowest source key first:
        // position 20 linked to sources 5 and 8 takes its prices from 5.
        if (!gesehen.insert(v.id).second)
            continue;  // related to several sources: the first one counts
        v.beleg = row.id(D::adt_naufid);
        v.art = row.value(A::auf_nstatus).toInt();
        v.belegNr = row.text(A::auf_cfaufnr).trimmed();
        v.npos = row.text(D::adt_npos).trimmed();
        v.fixpreis = db::storedBool(row.value(D::adt_lfixpreis));
        v.belegFestpreis = db::storedBool(row.value(A::auf_lfestpreis));
        v.belegGeschlossen = db::storedBool(row.value(A::auf_lsperre)) || db::storedBool(row.value(A::auf_lber)) ||
                             db::storedBool(row.value(A::auf_lreg)) || db::storedBool(row.value(A::auf_lsperre2));
        v.quelle = row.id(kQuellPosition);
        // Each price is written with the number of decimals of its own column. The map is keyed by
        // column name, so RefreshPrice can pass it to updateWhere unchanged.
        for (const char* preis : kPreise) {
            const QString name = QString::fromUtf8(preis);
            v.preise.insert(name, db::storedDecimal(row.value(preis)).toString(meta.field(name)->decimals));
        }
        out.push_back(std::move(v));
    }
    return out;
}

QString VerwandtePosition::bezeichnung() const { return QStringLiteral("%1 Pos. %2").arg(belegNr, npos); }

QString VerwandtePosition::geschlossenVermerk() const {
    return bezeichnung() + QStringLiteral(" (Beleg gesperrt, erledigt oder berechnet)");
}

QString VerwandtePosition::belegtVermerk() const {
    return bezeichnung() + QStringLiteral(" (wird von einem anderen Benutzer bearbeitet)");
}

void verwandteNichtAngepasstMelden(const QStringList& vermerke) {
    if (vermerke.isEmpty())
        return;
    frame::basemsgbox(QStringLiteral("Diese verwandten Positionen wurden nicht angepasst:\n") + vermerke.join(u'\n'),
                      frame::IconInformation, QStringLiteral("mivo"));
}

int RefreshPrice(db::DataSession& session, qint64 naufid, QStringList* uebersprungen, const VerwandteSperren* sperren) {
    const QString table = QString::fromUtf8(D::kTable);
    int geaendert = 0;
    std::set<qint64> belege;
    for (const VerwandtePosition& v : verwandtePositionen(session, naufid)) {
        // Fixed-price positions are passed over without a note, even in a closed document.
        if (v.fixpreis)
            continue;
        // The document's state is tested before the lock, and the note follows the same order: a
        // position that is both closed and not free is reported as closed. Without sperren no lock
        // is asked.
        if (v.belegGeschlossen || (sperren && !sperren->frei(v.id))) {
            if (uebersprungen)
                uebersprungen->append(v.belegGeschlossen ? v.geschlossenVermerk() : v.belegtVermerk());
            continue;
        }
        geaendert += session.updateWhere(table, v.preise, db::sqlText(u"{} = ?", D::adt_nid), {v.id});
        // As a set, this lists a document with several changed positions once. Its total is
        // recomputed after the loop, when all its new prices are written.
        belege.insert(v.beleg);
    }
    for (const qint64 beleg : belege)
        auftragswert(session, beleg, true);  // keeps the value of a fixed-price document
    return geaendert;
}

}  // namespace mivo::sales
