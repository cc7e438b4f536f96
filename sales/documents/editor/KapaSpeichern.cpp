#include "sales/documents/editor/KapaSpeichern.h"

#include "frame/procs/Kalenderwoche.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "schema/Fields.h"
#include "sales/documents/SqlWerte.h"

namespace mivo::sales {

namespace {
namespace K = mivo::fields::kapares;
QString n(const char* name) { return QString::fromLatin1(name); }
}  // namespace

Kapawoche kapawoche(const QDate& tag) {
    const frame::Kalenderwoche w = frame::kalenderwoche(tag);
    return {w.kw, w.jahr};
}

void kapaSpeichern(db::DataSession& session, qint64 naufid, db::Cursor& grid, const std::vector<Kapawoche>& wochen) {
    const int spalten = grid.fieldCount();
    if (spalten < 3 || grid.rowCount() == 0)
        return;
    db::Cursor& kapa = session.openTable(n(K::kTable), QStringLiteral("kapa_speichern"), db::OpenSpec::byKey(n(K::krs_naufid), naufid));
    struct Schliessen {
        db::DataSession& s;
        ~Schliessen() { s.close(QStringLiteral("kapa_speichern")); }
    } schliessen{session};
    const int zurueck = grid.position();
    const int gruppeSpalte = spalten - 1;
    for (int r = 0; r < grid.rowCount(); ++r) {
        if (!grid.isVisible(r))
            continue;
        const qint64 gruppe = grid.value(r, gruppeSpalte).toInt();
        for (int c = 1; c < gruppeSpalte && std::size_t(c - 1) < wochen.size(); ++c) {
            const db::Value zelle = grid.value(r, c);
            if (zelle.isNull())
                continue;
            const Kapawoche& w = wochen[std::size_t(c - 1)];
            const db::Decimal minuten = times(zelle.toDecimal(), db::Decimal(60));
            const bool da = kapa.locate([&](const db::Cursor& k) {
                return k.value(n(K::krs_nkgrid)).toInt() == gruppe && k.value(n(K::krs_nkw)).toInt() == w.kw &&
                       k.value(n(K::krs_njahr)).toInt() == w.jahr;
            });
            if (minuten.isZero()) {
                if (da)
                    kapa.markDeleted();
                continue;
            }
            if (!da) {
                kapa.appendWithDefaults(true);
                kapa.setValue(n(K::krs_naufid), db::Value(naufid));
                kapa.setValue(n(K::krs_nkgrid), db::Value(gruppe));
                kapa.setValue(n(K::krs_nkw), db::Value(qint64(w.kw)));
                kapa.setValue(n(K::krs_njahr), db::Value(qint64(w.jahr)));
            }
            kapa.setValue(n(K::krs_nzeit), db::Value::numeric(minuten, 2));
        }
    }
    const db::CommitResult ergebnis = session.commit(kapa);
    if (!ergebnis.ok)
        throw db::DbError(ergebnis.errorKind, ergebnis.error);
    if (!grid.go(zurueck))
        grid.first();
}

}  // namespace mivo::sales
