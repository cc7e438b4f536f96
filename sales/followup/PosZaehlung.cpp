/*
 * Works out which positions a check covers and what their state quantities should be, and reports
 * those whose stored values differ. zaehlen first builds a subquery for the chosen positions and
 * their predecessors, then reads their stored quantities and document kinds, then sums the
 * successors per link field, and finally compares. The table names come from the PosQuelle passed
 * in, so the same statements serve the real tables and the copies. Nothing is written here;
 * callers use the map of deviations for that and the subquery to name the whole set again.
 */
#include "sales/followup/PosZaehlung.h"

#include "platform/db/Database.h"
#include "platform/db/StoredValues.h"
#include "sales/followup/Namen.h"
#include "sales/followup/TakeOver.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

namespace mivo::sales::followup {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

namespace {

// At most this many key ranges name the rows to buffer; more and the whole set is read.
constexpr int kBereiche = 64;

// The link field in which a successor names a position of this document kind. For other kinds the
// result is nullptr, and delivered, invoiced and coated then count as zero.
const char* eigenerLink(int artDesBelegs) {
    switch (artDesBelegs) {
    case art::kAnfrage: return D::adt_nadtid0;
    case art::kAngebot: return D::adt_nadtid1;
    case art::kAuftrag: return D::adt_nadtid2;
    case art::kLieferschein: return D::adt_nadtid3;
    case art::kBeschichtung: return D::adt_nadtid3a;
    default: return nullptr;
    }
}

}  // namespace

PosQuelle tabellenQuelle() { return {n(A::kTable), n(D::kTable)}; }

// The order is a contract: Mengen, the stored values read in zaehlen and the writers all address a
// quantity by its index in this array.
const std::array<const char*, kMengen>& mengenFelder() {
    static const std::array<const char*, kMengen> felder{D::adt_ngeliefert, D::adt_nberechnet, D::adt_nbeschichtet, D::adt_nabruf};
    return felder;
}

// Joins neighbouring keys into ranges: 4, 5, 6, 9 become "(f BETWEEN 4 AND 6 OR f = 9)". The list
// must be ascending and not empty, since no keys would give a bare "()".
QString schluesselBereiche(const QString& feld, const std::vector<qint64>& ids) {
    QStringList out;
    // The loop ends as soon as one range too many exists, so a widely scattered list is not turned
    // into text that is then thrown away.
    for (std::size_t i = 0; i < ids.size() && out.size() <= kBereiche;) {
        std::size_t j = i;
        while (j + 1 < ids.size() && ids[j + 1] == ids[j] + 1)
            ++j;
        out << (i == j ? QStringLiteral("%1 = %2").arg(feld).arg(ids[i]) : QStringLiteral("%1 BETWEEN %2 AND %3").arg(feld).arg(ids[i]).arg(ids[j]));
        i = j + 1;
    }
    return out.size() <= kBereiche ? QStringLiteral("(%1)").arg(out.join(QStringLiteral(" OR "))) : QString();
}

PosAbweichungen zaehlen(db::Database& database, const PosQuelle& quelle, const char* auswahlFeld, const std::vector<qint64>& ids) {
    PosAbweichungen out;
    const QString belege = db::Database::quote(quelle.belege);
    const QString positionen = db::Database::quote(quelle.positionen);
    const QString lebend = database.falseLiteral();
    const QStringList links{n(D::adt_nadtid0), n(D::adt_nadtid1), n(D::adt_nadtid2), n(D::adt_nadtid3), n(D::adt_nadtid3a),
                            n(D::adt_nadtid5)};
    // The positions to recompute, as one subquery (a list of bound ids would make the engine
    // parse thousands of parameters).
    QStringList platz;
    for (std::size_t i = 0; i < ids.size(); ++i)
        platz << QStringLiteral("?");
    const QString auswahl = ids.size() == 1 ? q(auswahlFeld) + QStringLiteral(" = ?")
                                            : q(auswahlFeld) + QStringLiteral(" IN (%1)").arg(platz.join(u','));
    // The first part yields the positions themselves, the others the predecessors named in their
    // link fields, where 0 or NULL means no link. UNION drops duplicates, so a predecessor shared
    // by two positions appears once.
    QStringList teile{QStringLiteral("SELECT x.%1 FROM %2 x WHERE x.%3 AND x.\"row_deleted\" = %4").arg(q(D::adt_nid), positionen, auswahl, lebend)};
    for (const QString& l : links)
        teile << QStringLiteral("SELECT x.%1 FROM %2 x WHERE x.%3 AND x.\"row_deleted\" = %4 AND x.%1 > 0")
                     .arg(db::Database::quote(l), positionen, auswahl, lebend);
    out.menge = teile.join(QStringLiteral(" UNION "));
    // Each part repeats the same placeholders, so the ids are bound once per part: three ids and
    // seven parts make 21 values.
    for (int i = 0; i < teile.size(); ++i)
        for (qint64 id : ids)
            out.params << id;
    const auto& felder = mengenFelder();
    // The kind of each position's document and its stored quantities, in one light read.
    QHash<qint64, int> belegArt;
    QHash<qint64, std::array<QVariant, kMengen>> gespeichert;
    {
        // The LEFT JOIN keeps a position whose document is absent from the source. It gets no
        // entry in belegArt and is compared against zero quantities for its own link.
        QSqlQuery r = database.exec(QStringLiteral("SELECT d.%1, a.%2, d.%3, d.%4, d.%5, d.%6 FROM %7 d LEFT JOIN %8 a ON a.%9 = d.%10 "
                                                   "WHERE d.%1 IN (%11)")
                                        .arg(q(D::adt_nid), q(A::auf_nstatus), q(felder[0]), q(felder[1]), q(felder[2]), q(felder[3]), positionen,
                                             belege, q(A::auf_nid))
                                        .arg(q(D::adt_naufid), out.menge),
                                    out.params);
        while (r.next()) {
            const qint64 id = r.value(0).toLongLong();
            if (!r.value(1).isNull())
                belegArt.insert(id, int(r.value(1).toLongLong()));
            gespeichert.insert(id, {r.value(2), r.value(3), r.value(4), r.value(5)});
        }
    }
    out.leer = gespeichert.isEmpty();
    if (out.leer)
        return out;
    // Per link field one aggregate over the uncancelled successors, summed by kind: delivered
    // (14), invoiced (13), credited with adt_lgs (51), coated (114), called off (11); only the
    // link fields of the kinds the positions belong to are asked.
    struct Summen {
        db::Decimal geliefert, berechnet, gutgeschrieben, beschichtet, abruf;
    };
    // The rows read name the set from here on: as key ranges while they are few, which spares
    // the engine working out the subquery again for every aggregate.
    std::vector<qint64> bekannt(gespeichert.keyBegin(), gespeichert.keyEnd());
    std::sort(bekannt.begin(), bekannt.end());
    // The condition and its bound values belong together: key ranges carry their numbers in the
    // text and bind nothing, while the subquery needs out.params.
    auto inMenge = [&](const QString& feld) {
        const QString nur = schluesselBereiche(feld, bekannt);
        return nur.isEmpty() ? std::pair{QStringLiteral("%1 IN (%2)").arg(feld, out.menge), out.params} : std::pair{nur, QVariantList()};
    };
    // The result is keyed by the predecessor's id, because the rows are grouped by the link value.
    // Predecessors without a counted successor have no entry.
    auto summen = [&](const char* link) {
        const auto [auswahlSql, auswahlParams] = inMenge(QStringLiteral("d.") + q(link));
        QHash<qint64, Summen> sum;
        const QString art = QStringLiteral("a.") + q(A::auf_nstatus);
        const QString mengeSp = QStringLiteral("d.") + q(D::adt_nmenge);
        QSqlQuery r = database.exec(
            QStringLiteral("SELECT d.%1, SUM(CASE WHEN %2 = 14 THEN %3 ELSE 0 END), SUM(CASE WHEN %2 = 13 THEN %3 ELSE 0 END), "
                           "SUM(CASE WHEN %2 = 51 AND d.%4 = %5 THEN %3 ELSE 0 END), SUM(CASE WHEN %2 = 114 THEN %3 ELSE 0 END), "
                           "SUM(CASE WHEN %2 = 11 THEN %3 ELSE 0 END) ")
                    .arg(q(link), art, mengeSp, q(D::adt_lgs), database.trueLiteral()) +
                QStringLiteral("FROM %1 d JOIN %2 a ON a.%3 = d.%4 WHERE %6 AND a.%7 IN (11, 13, 14, 51, 114) "
                               "AND a.%8 = %9 AND d.%10 = %9 AND d.\"row_deleted\" = %9 AND a.\"row_deleted\" = %9 GROUP BY d.%5")
                    .arg(positionen, belege, q(A::auf_nid), q(D::adt_naufid), q(link), auswahlSql, q(A::auf_nstatus), q(A::auf_lstorno))
                    .arg(lebend, q(D::adt_lstorno)),
            auswahlParams);
        while (r.next())
            sum.insert(r.value(0).toLongLong(), {db::storedDecimal(r.value(1)), db::storedDecimal(r.value(2)), db::storedDecimal(r.value(3)),
                                                 db::storedDecimal(r.value(4)), db::storedDecimal(r.value(5))});
        return sum;
    };
    QHash<QString, QHash<qint64, Summen>> nachLink;
    // Positions of the same kind share one aggregate, so a set of orders and offers costs two
    // here, however many positions it has.
    for (int a : belegArt)
        if (const char* l = eigenerLink(a); l && !nachLink.contains(n(l)))
            nachLink.insert(n(l), summen(l));
    // Call-offs name order positions only.
    const QHash<qint64, Summen> abrufe =
        std::find(belegArt.cbegin(), belegArt.cend(), art::kAuftrag) != belegArt.cend() ? summen(D::adt_nadtid5) : QHash<qint64, Summen>();
    for (auto it = gespeichert.cbegin(); it != gespeichert.cend(); ++it) {
        const char* link = eigenerLink(belegArt.value(it.key()));
        db::Decimal lief, ber, besch;
        if (link) {
            // A missing entry gives a default Summen. That is how a quantity falls back to zero
            // after its last successor was cancelled.
            const Summen z = nachLink.value(n(link)).value(it.key());
            lief = z.geliefert;
            // Invoiced 10 with 3 credited leaves 7.
            ber = *db::Decimal::sub(z.berechnet, z.gutgeschrieben);
            besch = z.beschichtet;
        }
        const Mengen werte{lief, ber, besch, abrufe.value(it.key()).abruf};
        // One difference is enough to report the position, and all four counted quantities go
        // along. An unset value differs even from a counted zero, so it is replaced by a real
        // number.
        for (int i = 0; i < kMengen; ++i)
            if (it.value()[std::size_t(i)].isNull() || !(db::storedDecimal(it.value()[std::size_t(i)]) == werte[std::size_t(i)])) {
                out.neu.insert(it.key(), werte);
                break;
            }
    }
    return out;
}

}  // namespace mivo::sales::followup
