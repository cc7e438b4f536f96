#include "sales/followup/PosPruefen.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "sales/documents/Belegstand.h"
#include "sales/followup/Namen.h"
#include "sales/followup/PosZaehlung.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>
#include <vector>

namespace mivo::sales::followup {

namespace D = mivo::fields::auftragdetail;

namespace {

// The headers of every document a checked position belongs to follow their positions, also when
// no quantity changed: the caller may have changed a quantity ordered or a cancel mark.
void koepfeNachziehen(db::DataSession& session, const PosAbweichungen& z) {
    if (z.leer)
        return;
    std::vector<qint64> belege;
    QSqlQuery r = session.database().exec(
        QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 IN (%4)").arg(q(D::adt_naufid), q(D::kTable), q(D::adt_nid), z.menge), z.params);
    while (r.next())
        belege.push_back(r.value(0).toLongLong());
    belegstandAktualisieren(session, belege);
}

// The positions of the documents (or the positions) `ids` name through `auswahlFeld`, and
// those they were made from. The full rows are buffered only when a quantity changes, and then
// only the rows that change.
int pruefen(db::DataSession& session, const char* auswahlFeld, const std::vector<qint64>& ids) {
    const PosAbweichungen z = zaehlen(session.database(), tabellenQuelle(), auswahlFeld, ids);
    if (z.neu.isEmpty()) {
        koepfeNachziehen(session, z);
        return 0;
    }
    db::Cursor& pos = session.openTable(n(D::kTable), QStringLiteral("pos_pruefen"), db::OpenSpec::none());
    db::OpenSpec spec;
    spec.where = QStringLiteral("%1 IN (%2)").arg(q(D::adt_nid), z.menge);
    spec.params = z.params;
    // Only the rows that change, while they are few key ranges; otherwise every row of the set.
    std::vector<qint64> anders(z.neu.keyBegin(), z.neu.keyEnd());
    std::sort(anders.begin(), anders.end());
    if (const QString nur = schluesselBereiche(q(D::adt_nid), anders); !nur.isEmpty()) {
        spec.where = nur;
        spec.params.clear();
    }
    pos.requery(spec);
    const auto& felder = mengenFelder();
    for (bool ok = pos.first(); ok; ok = pos.next()) {
        const auto it = z.neu.constFind(pos.id());
        if (it == z.neu.cend())
            continue;
        for (int i = 0; i < kMengen; ++i)
            if (!(pos.value(n(felder[std::size_t(i)])).toDecimal() == it.value()[std::size_t(i)]))
                pos.setValue(n(felder[std::size_t(i)]), db::Value(it.value()[std::size_t(i)]));
    }
    const int geschrieben = int(pos.modifiedRows().size());
    if (geschrieben > 0) {
        const db::CommitResult r = session.commit(pos);
        if (!r)
            throw db::DbError(r.errorKind, r.conflicts.empty() ? r.error : r.conflictText());
    }
    session.close(QStringLiteral("pos_pruefen"));
    koepfeNachziehen(session, z);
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
