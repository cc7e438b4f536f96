#include "sales/followup/PosPruefen.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/followup/Namen.h"
#include "sales/followup/TakeOver.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <vector>

namespace mivo::sales::followup {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

namespace {

// At most this many key ranges name the rows to buffer; more and the whole set is read.
constexpr int kBereiche = 64;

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

// `feld` within the sorted keys `ids` as key ranges (our own numbers, no outside input); empty
// when they make more than kBereiche ranges.
QString bereiche(const QString& feld, const std::vector<qint64>& ids) {
    QStringList out;
    for (std::size_t i = 0; i < ids.size() && out.size() <= kBereiche;) {
        std::size_t j = i;
        while (j + 1 < ids.size() && ids[j + 1] == ids[j] + 1)
            ++j;
        out << (i == j ? QStringLiteral("%1 = %2").arg(feld).arg(ids[i]) : QStringLiteral("%1 BETWEEN %2 AND %3").arg(feld).arg(ids[i]).arg(ids[j]));
        i = j + 1;
    }
    return out.size() <= kBereiche ? QStringLiteral("(%1)").arg(out.join(QStringLiteral(" OR "))) : QString();
}

// The positions of the documents (or the positions) `ids` name through `auswahlFeld`, and
// those they were made from.
int pruefen(db::DataSession& session, const char* auswahlFeld, const std::vector<qint64>& ids) {
    db::Database& database = session.database();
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
    QStringList teile{QStringLiteral("SELECT x.%1 FROM %2 x WHERE x.%3 AND x.\"row_deleted\" = %4").arg(q(D::adt_nid), q(D::kTable), auswahl, lebend)};
    for (const QString& l : links)
        teile << QStringLiteral("SELECT x.%1 FROM %2 x WHERE x.%3 AND x.\"row_deleted\" = %4 AND x.%1 > 0")
                     .arg(db::Database::quote(l), q(D::kTable), auswahl, lebend);
    const QString menge = teile.join(QStringLiteral(" UNION "));
    QVariantList params;
    for (int i = 0; i < teile.size(); ++i)
        for (qint64 id : ids)
            params << id;
    // The kind of each position's document and its stored quantities, in one light read: the
    // full rows are buffered only when a quantity changes, and then only the rows that change.
    constexpr int kFelder = 4;
    const char* const felder[kFelder] = {D::adt_ngeliefert, D::adt_nberechnet, D::adt_nbeschichtet, D::adt_nabruf};
    QHash<qint64, int> belegArt;
    QHash<qint64, std::array<QVariant, kFelder>> gespeichert;
    {
        QSqlQuery r = database.exec(QStringLiteral("SELECT d.%1, a.%2, d.%3, d.%4, d.%5, d.%6 FROM %7 d LEFT JOIN %8 a ON a.%9 = d.%10 "
                                                   "WHERE d.%1 IN (%11)")
                                        .arg(q(D::adt_nid), q(A::auf_nstatus), q(felder[0]), q(felder[1]), q(felder[2]), q(felder[3]), q(D::kTable),
                                             q(A::kTable), q(A::auf_nid))
                                        .arg(q(D::adt_naufid), menge),
                                    params);
        while (r.next()) {
            const qint64 id = r.value(0).toLongLong();
            if (!r.value(1).isNull())
                belegArt.insert(id, int(r.value(1).toLongLong()));
            gespeichert.insert(id, {r.value(2), r.value(3), r.value(4), r.value(5)});
        }
    }
    if (gespeichert.isEmpty())
        return 0;
    // Per link field one aggregate over the uncancelled successors, summed by kind: delivered
    // (14), invoiced (13), credited with adt_lgs (51), coated (114), called off (11); only the
    // link fields of the kinds the positions belong to are asked.
    struct Summen {
        Decimal geliefert, berechnet, gutgeschrieben, beschichtet, abruf;
    };
    // The rows read name the set from here on: as key ranges while they are few, which spares
    // the engine working out the subquery again for every aggregate.
    std::vector<qint64> bekannt(gespeichert.keyBegin(), gespeichert.keyEnd());
    std::sort(bekannt.begin(), bekannt.end());
    auto inMenge = [&](const QString& feld) {
        const QString nur = bereiche(feld, bekannt);
        return nur.isEmpty() ? std::pair{QStringLiteral("%1 IN (%2)").arg(feld, menge), params} : std::pair{nur, QVariantList()};
    };
    auto summen = [&](const char* link) {
        const auto [auswahlSql, auswahlParams] = inMenge(QStringLiteral("d.") + q(link));
        QHash<qint64, Summen> out;
        const QString art = QStringLiteral("a.") + q(A::auf_nstatus);
        const QString mengeSp = QStringLiteral("d.") + q(D::adt_nmenge);
        QSqlQuery r = database.exec(
            QStringLiteral("SELECT d.%1, SUM(CASE WHEN %2 = 14 THEN %3 ELSE 0 END), SUM(CASE WHEN %2 = 13 THEN %3 ELSE 0 END), "
                           "SUM(CASE WHEN %2 = 51 AND d.%4 = %5 THEN %3 ELSE 0 END), SUM(CASE WHEN %2 = 114 THEN %3 ELSE 0 END), "
                           "SUM(CASE WHEN %2 = 11 THEN %3 ELSE 0 END) ")
                    .arg(q(link), art, mengeSp, q(D::adt_lgs), database.trueLiteral()) +
                QStringLiteral("FROM %1 d JOIN %2 a ON a.%3 = d.%4 WHERE %6 AND a.%7 IN (11, 13, 14, 51, 114) "
                               "AND a.%8 = %9 AND d.%10 = %9 AND d.\"row_deleted\" = %9 AND a.\"row_deleted\" = %9 GROUP BY d.%5")
                    .arg(q(D::kTable), q(A::kTable), q(A::auf_nid), q(D::adt_naufid), q(link), auswahlSql, q(A::auf_nstatus), q(A::auf_lstorno))
                    .arg(lebend, q(D::adt_lstorno)),
            auswahlParams);
        while (r.next())
            out.insert(r.value(0).toLongLong(), {db::storedDecimal(r.value(1)), db::storedDecimal(r.value(2)), db::storedDecimal(r.value(3)),
                                                 db::storedDecimal(r.value(4)), db::storedDecimal(r.value(5))});
        return out;
    };
    QHash<QString, QHash<qint64, Summen>> nachLink;
    for (int a : belegArt)
        if (const char* l = eigenerLink(a); l && !nachLink.contains(n(l)))
            nachLink.insert(n(l), summen(l));
    // Call-offs name order positions only.
    const QHash<qint64, Summen> abrufe =
        std::find(belegArt.cbegin(), belegArt.cend(), art::kAuftrag) != belegArt.cend() ? summen(D::adt_nadtid5) : QHash<qint64, Summen>();
    auto neueWerte = [&](qint64 id) {
        const char* link = eigenerLink(belegArt.value(id));
        Decimal lief, ber, besch;
        if (link) {
            const Summen z = nachLink.value(n(link)).value(id);
            lief = z.geliefert;
            ber = *Decimal::sub(z.berechnet, z.gutgeschrieben);
            besch = z.beschichtet;
        }
        return std::array<Decimal, kFelder>{lief, ber, besch, abrufe.value(id).abruf};
    };
    // The rows whose stored quantities differ (an unset one always counts as differing; the
    // buffered row decides).
    std::vector<qint64> anders;
    for (auto it = gespeichert.cbegin(); it != gespeichert.cend(); ++it) {
        const std::array<Decimal, kFelder> werte = neueWerte(it.key());
        for (int i = 0; i < kFelder; ++i)
            if (it.value()[std::size_t(i)].isNull() || !(db::storedDecimal(it.value()[std::size_t(i)]) == werte[std::size_t(i)])) {
                anders.push_back(it.key());
                break;
            }
    }
    if (anders.empty())
        return 0;
    db::Cursor& pos = session.openTable(n(D::kTable), QStringLiteral("pos_pruefen"), db::OpenSpec::none());
    db::OpenSpec spec;
    spec.where = QStringLiteral("%1 IN (%2)").arg(q(D::adt_nid), menge);
    spec.params = params;
    // Only the rows that change, while they are few key ranges; otherwise every row of the set.
    std::sort(anders.begin(), anders.end());
    if (const QString nur = bereiche(q(D::adt_nid), anders); !nur.isEmpty()) {
        spec.where = nur;
        spec.params.clear();
    }
    pos.requery(spec);
    for (bool ok = pos.first(); ok; ok = pos.next()) {
        const std::array<Decimal, kFelder> werte = neueWerte(pos.id());
        for (int i = 0; i < kFelder; ++i)
            if (!(pos.value(n(felder[i])).toDecimal() == werte[std::size_t(i)]))
                pos.setValue(n(felder[i]), db::Value(werte[std::size_t(i)]));
    }
    const int geschrieben = int(pos.modifiedRows().size());
    if (geschrieben > 0) {
        const db::CommitResult r = session.commit(pos);
        if (!r)
            throw db::DbError(r.errorKind, r.conflicts.empty() ? r.error : r.conflictText());
    }
    session.close(QStringLiteral("pos_pruefen"));
    return geschrieben;
}

}  // namespace

int pos_pruefen(db::DataSession& session, qint64 aufid, qint64 adtid) {
    return aufid != 0 ? pruefen(session, D::adt_naufid, {aufid}) : pruefen(session, D::adt_nid, {adtid});
}

int pos_pruefen(db::DataSession& session, const std::vector<qint64>& belege) {
    return belege.empty() ? 0 : pruefen(session, D::adt_naufid, belege);
}

}  // namespace mivo::sales::followup
