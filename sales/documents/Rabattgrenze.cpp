/*
 * Compares the discounts of a document's positions with the limits of their article groups and
 * reports the ones that go too far. rabattueberschreitungen reads the price group, joins positions
 * and limits in SQL, then compares decimals in C++ and drops hits that an approved request covers.
 * rabattgrenze turns what is left into a single message and a bool. Nothing is written or kept
 * between calls: each one judges what the database holds at that moment.
 */
#include "sales/documents/Rabattgrenze.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <map>
#include <set>

namespace mivo::sales {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace R = mivo::fields::artikel;
namespace G = mivo::fields::rabattgrenze;
namespace Q = mivo::fields::rabattanfrage;
namespace P = mivo::fields::rabattanfrageposition;

namespace {

QString prozent(const db::Decimal& d) { return d.shortest().replace(QLatin1Char('.'), QLatin1Char(',')); }

// The greatest discount an approved request of the document grants the group; 0 when none.
db::Decimal genehmigt(db::Database& database, qint64 naufid, qint64 agrid) {
    // The maximum is taken over decoded decimals rather than with MAX in SQL, so it does not rest
    // on how the database compares the stored values. Both the request and its line have to be
    // live to count.
    return database.read(
        db::sqlText(u"SELECT p.{} FROM {} p JOIN {} a ON a.{} = p.{} WHERE a.{} = ? AND a.{} = ? AND p.{} = ? AND ",
                    P::rap_nvalue, P::kTable, Q::kTable, Q::raa_nid, P::rap_nraaid, Q::raa_naufid, Q::raa_nstate,
                    P::rap_nagrid) +
            db::liveRows(database, "a") + QStringLiteral(" AND ") + db::liveRows(database, "p"),
        {naufid, kRabattanfrageGenehmigt, agrid}, [](QSqlQuery& q) {
            db::Decimal best;
            while (q.next())
                best = std::max(best, db::storedDecimal(q.value(0)));
            return best;
        });
}

}  // namespace

std::vector<Rabattueberschreitung> rabattueberschreitungen(db::Database& database, qint64 naufid) {
    std::vector<Rabattueberschreitung> zuViel;
    const QVariant preisgruppe = database.scalar(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", A::auf_npgpid, A::kTable, A::auf_nid) + db::liveRows(database),
        {naufid});
    // Without a price group there are no limits to look up, and the document counts as keeping
    // within them.
    if (!preisgruppe.isValid())
        return zuViel;
    // The literal goes into the tests of the cancelled and deduction flags. These accept NULL too,
    // so a position whose flag was never filled is checked like one with false.
    const QString f = database.falseLiteral();
    // Positions with an article and a discount, each with its group's limit in the price group;
    // the exact comparison is made on the decimals.
    QSqlQuery q = database.exec(
        db::sqlText(u"SELECT d.{}, d.{}, r.{}, g.{}, d.{} FROM {} d JOIN {} r ON r.{} = d.{} JOIN {} g ON g.{} = r.{} AND "
                    u"g.{} = ? WHERE d.{} = ? AND d.{} > 0 AND g.{} > 0 AND (d.{} IS NULL OR d.{} = %1) "
                    u"AND (d.{} IS NULL OR d.{} = %1) AND ",
                    D::adt_npos, D::adt_nrab, R::art_nagrid, G::rag_nrabatt, D::adt_nid, D::kTable, R::kTable, R::art_nid, D::adt_nartid,
                    G::kTable, G::rag_nagrid, R::art_nagrid, G::rag_npgpid, D::adt_naufid, D::adt_nrab, G::rag_nrabatt,
                    D::adt_lstorno, D::adt_lstorno, D::adt_labzugpos, D::adt_labzugpos)
                .arg(f) +
            db::liveRows(database, "d") + QStringLiteral(" AND ") + db::liveRows(database, "r") + QStringLiteral(" AND ") +
            db::liveRows(database, "g") + db::sqlText(u" ORDER BY d.{}, d.{}", D::adt_npos, D::adt_nid),
        {preisgruppe.toLongLong(), naufid});
    std::set<qint64> gesehen;  // a doubled limit row names its position once
    std::map<qint64, db::Decimal> genehmigtJeGruppe;  // read once per article group
    while (q.next()) {
        // insert tests and records in one step. The key is recorded before the comparison, so a
        // second row of the same position is passed over even when the first was within its limit.
        if (!gesehen.insert(q.value(4).toLongLong()).second)
            continue;
        const db::Decimal rabatt = db::storedDecimal(q.value(1)), grenze = db::storedDecimal(q.value(3));
        // A discount equal to the limit is allowed: with a limit of 10, a discount of 10 stops
        // here and 10.5 goes on.
        if (rabatt <= grenze)
            continue;
        const qint64 gruppe = q.value(2).toLongLong();
        // The group alone is enough as key, since the document is the same for the whole call. The
        // approval is read only for groups with a position beyond the limit, and a result of 0 is
        // kept too, so it is not read again.
        auto it = genehmigtJeGruppe.find(gruppe);
        if (it == genehmigtJeGruppe.end())
            it = genehmigtJeGruppe.emplace(gruppe, genehmigt(database, naufid, gruppe)).first;
        // With a limit of 10 and an approval of 15, discounts of 12 and 15 are covered; 16 is
        // reported, and the message then names the limit 10, not the approved 15.
        if (it->second >= rabatt)
            continue;
        zuViel.push_back({q.value(0).toString().trimmed(), rabatt, grenze});
    }
    return zuViel;
}

QString rabattgrenzeMeldung(const QString& nummer, const Rabattueberschreitung& u) {
    return QStringLiteral("Angebot %1: Pos. %2 überschreitet mit %3 % Rabatt die Rabattgrenze von %4 %.")
        .arg(nummer.trimmed(), u.position, prozent(u.rabatt), prozent(u.grenze));
}

bool rabattgrenze(db::Database& database, qint64 naufid) {
    const std::vector<Rabattueberschreitung> zuViel = rabattueberschreitungen(database, naufid);
    if (zuViel.empty())
        return true;
    // Read only when there is something to report. The deleted check can be left out, because the
    // price group was already found on the live row.
    const QString nummer =
        database
            .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_cfaufnr, A::kTable, A::auf_nid), {naufid})
            .toString();
    QStringList zeilen;
    for (const Rabattueberschreitung& u : zuViel)
        zeilen << rabattgrenzeMeldung(nummer, u);
    frame::basemsgbox(zeilen.join(QLatin1Char('\n')), frame::IconExclamation, QStringLiteral("Rabattgrenze"));
    return false;
}

}  // namespace mivo::sales
