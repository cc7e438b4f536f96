/*
 * Brings the stored delivery and invoicing state of document headers into line with their
 * positions. belegstandAktualisieren tidies the list of ids and works through it in blocks; for
 * each block lesen fills two hashes keyed by document id, one with the header values and one with
 * the quantity pairs. fortschritt condenses the pairs to 0, 1 or 2, and header fields that differ
 * from the result go out through the session. The headers drive the writing loop, so positions
 * whose document has no header entry have no effect.
 */
#include "sales/documents/Belegstand.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

constexpr int kAuftrag = 11, kLieferschein = 14;
// Keys bound per statement: well below every engine's limit of parameters.
constexpr std::size_t kJeAbfrage = 500;

// The four stored fields stay QVariant so that a NULL can be told from a stored 0 or false.
struct Kopf {
    int art = 0;
    QVariant nls, lls, nreg, lreg;
};

// Two lists, because a position with adt_lober set counts for delivery but not for invoicing.
struct Zaehlung {
    std::vector<StandPosition> geliefert, berechnet;
};

// A NULL equals no value, so a header whose field was still empty gets an explicit 0 or false
// written. The second overload is picked by comparisons such as "nls == 2".
bool gleich(const QVariant& gespeichert, int wert) { return !gespeichert.isNull() && gespeichert.toInt() == wert; }
bool gleich(const QVariant& gespeichert, bool wert) { return !gespeichert.isNull() && db::storedBool(gespeichert) == wert; }

void lesen(db::Database& database, const QVariantList& ids, QHash<qint64, Kopf>& koepfe, QHash<qint64, Zaehlung>& zaehlungen) {
    const QString lebend = database.falseLiteral();
    const QString in = db::placeholders(ids.size());
    QSqlQuery k = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} IN (%1) AND \"row_deleted\" = %2", A::auf_nid,
                                            A::auf_nstatus, A::auf_nls, A::auf_lls, A::auf_nreg, A::auf_lreg, A::kTable, A::auf_nid)
                                    .arg(in, lebend),
                                ids);
    while (k.next()) {
        const int art = int(k.value(1).toLongLong());
        // Other kinds get no header entry, which is what keeps them out of the writing loop.
        if (art == kAuftrag || art == kLieferschein)
            koepfe.insert(k.value(0).toLongLong(), {art, k.value(2), k.value(3), k.value(4), k.value(5)});
    }
    // A position marked for deletion is on its way out and counts no more.
    QSqlQuery p = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} IN (%1) AND \"row_deleted\" = %2",
                                            D::adt_naufid, D::adt_nmenge, D::adt_ngeliefert, D::adt_nberechnet, D::adt_lstorno,
                                            D::adt_lintpos, D::adt_lober, D::adt_lloesch, D::kTable, D::adt_naufid)
                                    .arg(in, lebend),
                                ids);
    while (p.next()) {
        if (db::storedBool(p.value(4)) || db::storedBool(p.value(5)) || db::storedBool(p.value(7)))
            continue;
        // The entry is created by the first counting position. A document without one has no
        // entry, and the caller's value() then yields two empty lists.
        Zaehlung& z = zaehlungen[p.value(0).toLongLong()];
        const db::Decimal menge = db::storedDecimal(p.value(1));
        z.geliefert.push_back({menge, db::storedDecimal(p.value(2))});
        if (!db::storedBool(p.value(6)))
            z.berechnet.push_back({menge, db::storedDecimal(p.value(3))});
    }
}

}  // namespace

int fortschritt(const std::vector<StandPosition>& positionen) {
    // Needed because none_of is true for an empty list, which would report 2.
    if (positionen.empty())
        return 0;
    // Quantities 5 and 3 with 5 and 1 reached: the second falls short, but something was reached,
    // so the result is 1. A position of quantity 0 counts as complete with 0 reached.
    const bool alle = std::none_of(positionen.begin(), positionen.end(), [](const StandPosition& p) { return p.erreicht < p.menge; });
    if (alle)
        return 2;
    return std::any_of(positionen.begin(), positionen.end(), [](const StandPosition& p) { return p.erreicht.sign() > 0; }) ? 1 : 0;
}

int belegstandAktualisieren(db::DataSession& session, const std::vector<qint64>& belege) {
    std::vector<qint64> ids(belege);
    // unique drops neighbouring duplicates alone, so the sort has to come first: 7, 0, 3, 7 ends
    // as 3, 7.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    ids.erase(std::remove_if(ids.begin(), ids.end(), [](qint64 id) { return id <= 0; }), ids.end());
    int geschrieben = 0;
    // 1200 ids run as blocks of 500, 500 and 200; the hashes are new for each block.
    for (std::size_t von = 0; von < ids.size(); von += kJeAbfrage) {
        const std::size_t bis = std::min(ids.size(), von + kJeAbfrage);
        const QVariantList teil(ids.begin() + qsizetype(von), ids.begin() + qsizetype(bis));
        QHash<qint64, Kopf> koepfe;
        QHash<qint64, Zaehlung> zaehlungen;
        lesen(session.database(), teil, koepfe, zaehlungen);
        for (auto it = koepfe.cbegin(); it != koepfe.cend(); ++it) {
            const Kopf& k = it.value();
            const Zaehlung z = zaehlungen.value(it.key());
            QVariantMap werte;
            if (k.art == kAuftrag) {
                const int nls = fortschritt(z.geliefert);
                if (!gleich(k.nls, nls))
                    werte.insert(n(A::auf_nls), nls);
                // The flag is compared apart from the number, so a flag that disagrees is
                // corrected even where the number is already right.
                if (!gleich(k.lls, nls == 2))
                    werte.insert(n(A::auf_lls), nls == 2);
            }
            const int nreg = fortschritt(z.berechnet);
            if (!gleich(k.nreg, nreg))
                werte.insert(n(A::auf_nreg), nreg);
            if (!gleich(k.lreg, nreg == 2))
                werte.insert(n(A::auf_lreg), nreg == 2);
            if (werte.isEmpty())
                continue;
            session.updateWhere(n(A::kTable), werte, db::sqlText(u"{} = ?", A::auf_nid), {it.key()});
            ++geschrieben;
        }
    }
    return geschrieben;
}

}  // namespace mivo::sales
