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

namespace mivo::sales::followup {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

namespace {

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

int pos_pruefen(db::DataSession& session, qint64 aufid, qint64 adtid) {
    db::Database& database = session.database();
    const QString lebend = database.falseLiteral();
    const QStringList links{n(D::adt_nadtid0), n(D::adt_nadtid1), n(D::adt_nadtid2), n(D::adt_nadtid3), n(D::adt_nadtid3a),
                            n(D::adt_nadtid5)};
    // The positions to recompute: the document's (or the one) and those they were made from, as
    // one subquery (a list of bound ids would make the engine parse thousands of parameters).
    const QString auswahl = aufid != 0 ? q(D::adt_naufid) : q(D::adt_nid);
    QStringList teile{QStringLiteral("SELECT x.%1 FROM %2 x WHERE x.%3 = ? AND x.\"row_deleted\" = %4").arg(q(D::adt_nid), q(D::kTable), auswahl, lebend)};
    for (const QString& l : links)
        teile << QStringLiteral("SELECT x.%1 FROM %2 x WHERE x.%3 = ? AND x.\"row_deleted\" = %4 AND x.%1 > 0")
                     .arg(db::Database::quote(l), q(D::kTable), auswahl, lebend);
    const QString menge = teile.join(QStringLiteral(" UNION "));
    QVariantList params;
    for (int i = 0; i < teile.size(); ++i)
        params << (aufid != 0 ? aufid : adtid);
    db::Cursor& pos = session.openTable(n(D::kTable), QStringLiteral("pos_pruefen"), db::OpenSpec::none());
    db::OpenSpec spec;
    spec.where = QStringLiteral("%1 IN (%2)").arg(q(D::adt_nid), menge);
    spec.params = params;
    pos.requery(spec);
    if (pos.rowCount() == 0) {
        session.close(QStringLiteral("pos_pruefen"));
        return 0;
    }
    // The kind of each position's document.
    QHash<qint64, int> belegArt;
    {
        QSqlQuery r = database.exec(QStringLiteral("SELECT d.%1, a.%2 FROM %3 d JOIN %4 a ON a.%5 = d.%6 WHERE d.%1 IN (%7)")
                                        .arg(q(D::adt_nid), q(A::auf_nstatus), q(D::kTable), q(A::kTable), q(A::auf_nid), q(D::adt_naufid), menge),
                                    params);
        while (r.next())
            belegArt.insert(r.value(0).toLongLong(), int(r.value(1).toLongLong()));
    }
    // Per link field one aggregate over the uncancelled successors, summed by kind: delivered
    // (14), invoiced (13), credited with adt_lgs (51), coated (114), called off (11); only the
    // link fields of the kinds the positions belong to are asked.
    struct Summen {
        Decimal geliefert, berechnet, gutgeschrieben, beschichtet, abruf;
    };
    auto summen = [&](const char* link) {
        QHash<qint64, Summen> out;
        const QString art = QStringLiteral("a.") + q(A::auf_nstatus);
        const QString mengeSp = QStringLiteral("d.") + q(D::adt_nmenge);
        QSqlQuery r = database.exec(
            QStringLiteral("SELECT d.%1, SUM(CASE WHEN %2 = 14 THEN %3 ELSE 0 END), SUM(CASE WHEN %2 = 13 THEN %3 ELSE 0 END), "
                           "SUM(CASE WHEN %2 = 51 AND d.%4 = %5 THEN %3 ELSE 0 END), SUM(CASE WHEN %2 = 114 THEN %3 ELSE 0 END), "
                           "SUM(CASE WHEN %2 = 11 THEN %3 ELSE 0 END) ")
                    .arg(q(link), art, mengeSp, q(D::adt_lgs), database.trueLiteral()) +
                QStringLiteral("FROM %1 d JOIN %2 a ON a.%3 = d.%4 WHERE d.%5 IN (%6) AND a.%7 IN (11, 13, 14, 51, 114) "
                               "AND a.%8 = %9 AND d.%10 = %9 AND d.\"row_deleted\" = %9 AND a.\"row_deleted\" = %9 GROUP BY d.%5")
                    .arg(q(D::kTable), q(A::kTable), q(A::auf_nid), q(D::adt_naufid), q(link), menge, q(A::auf_nstatus), q(A::auf_lstorno))
                    .arg(lebend, q(D::adt_lstorno)),
            params);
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
    for (bool ok = pos.first(); ok; ok = pos.next()) {
        const qint64 id = pos.id();
        const char* link = eigenerLink(belegArt.value(id));
        Decimal lief, ber, besch;
        if (link) {
            const Summen z = nachLink.value(n(link)).value(id);
            lief = z.geliefert;
            ber = *Decimal::sub(z.berechnet, z.gutgeschrieben);
            besch = z.beschichtet;
        }
        const std::pair<const char*, Decimal> werte[] = {
            {D::adt_ngeliefert, lief}, {D::adt_nberechnet, ber}, {D::adt_nbeschichtet, besch}, {D::adt_nabruf, abrufe.value(id).abruf}};
        for (const auto& [feld, wert] : werte)
            if (!(pos.value(n(feld)).toDecimal() == wert))
                pos.setValue(n(feld), db::Value(wert));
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

}  // namespace mivo::sales::followup
