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
    // Σ quantity of uncancelled successors of a kind by a link field, grouped by the linked position.
    auto summen = [&](const char* link, const QString& arten, const QString& zusatz) {
        QHash<qint64, Decimal> out;
        QSqlQuery r = database.exec(
            QStringLiteral("SELECT d.%1, SUM(d.%2) FROM %3 d JOIN %4 a ON a.%5 = d.%6 WHERE d.%1 IN (%7) AND a.%8 IN (%9) "
                           "AND a.%10 = %11 AND d.%12 = %11 AND d.\"row_deleted\" = %11 AND a.\"row_deleted\" = %11%13 GROUP BY d.%1")
                .arg(q(link), q(D::adt_nmenge), q(D::kTable), q(A::kTable), q(A::auf_nid), q(D::adt_naufid), menge,
                     q(A::auf_nstatus), arten)
                .arg(q(A::auf_lstorno), lebend, q(D::adt_lstorno), zusatz),
            params);
        while (r.next())
            out.insert(r.value(0).toLongLong(), db::storedDecimal(r.value(1)));
        return out;
    };
    QHash<QString, QHash<qint64, Decimal>> geliefert, berechnet, gutgeschrieben, beschichtet;
    for (const char* l : {D::adt_nadtid0, D::adt_nadtid1, D::adt_nadtid2, D::adt_nadtid3, D::adt_nadtid3a}) {
        geliefert.insert(n(l), summen(l, QStringLiteral("14"), {}));
        berechnet.insert(n(l), summen(l, QStringLiteral("13"), {}));
        gutgeschrieben.insert(n(l), summen(l, QStringLiteral("51"), QStringLiteral(" AND d.%1 = %2").arg(q(D::adt_lgs), database.trueLiteral())));
        beschichtet.insert(n(l), summen(l, QStringLiteral("114"), {}));
    }
    const QHash<qint64, Decimal> abrufe = summen(D::adt_nadtid5, QStringLiteral("11"), {});
    for (bool ok = pos.first(); ok; ok = pos.next()) {
        const qint64 id = pos.id();
        const char* link = eigenerLink(belegArt.value(id));
        Decimal lief, ber, besch;
        if (link) {
            const QString l = n(link);
            lief = geliefert.value(l).value(id);
            ber = *Decimal::sub(berechnet.value(l).value(id), gutgeschrieben.value(l).value(id));
            besch = beschichtet.value(l).value(id);
        }
        const std::pair<const char*, Decimal> werte[] = {
            {D::adt_ngeliefert, lief}, {D::adt_nberechnet, ber}, {D::adt_nbeschichtet, besch}, {D::adt_nabruf, abrufe.value(id)}};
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
