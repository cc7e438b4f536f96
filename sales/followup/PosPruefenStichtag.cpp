/*
 * Recounts the state quantities of order positions inside a run's copied tables and writes the
 * differing ones back there. Counting is left to zaehlen, which only reads; its map of deviations
 * then decides which rows the batched UPDATE statements touch. All batches share one transaction,
 * so the copy holds either the full result or its former state. The last function pairs this check
 * with the one on the real tables for the open-orders list.
 */
#include "sales/followup/PosPruefenStichtag.h"

#include "platform/db/Database.h"
#include "sales/followup/Namen.h"
#include "sales/followup/PosPruefen.h"
#include "schema/Fields.h"

#include <QStringList>
#include <algorithm>

namespace mivo::sales::followup {

namespace D = mivo::fields::auftragdetail;

namespace {

// Rows per UPDATE: each carries its key and the four quantities as bound values.
constexpr int kZeilenJeSchritt = 200;

}  // namespace

int pos_pruefen_stichtag(db::Database& database, const PosQuelle& kopien, const std::vector<qint64>& auftraege) {
    // Without orders zaehlen would build an empty IN list.
    if (auftraege.empty())
        return 0;
    const PosAbweichungen z = zaehlen(database, kopien, D::adt_naufid, auftraege);
    if (z.neu.isEmpty())
        return 0;
    std::vector<qint64> anders(z.neu.keyBegin(), z.neu.keyEnd());
    std::sort(anders.begin(), anders.end());
    // The copy is the run's own scratch table: written directly, a few hundred rows per
    // statement, each quantity chosen by the row's key.
    const auto& felder = mengenFelder();
    const QString tabelle = db::Database::quote(kopien.positionen);
    const QString schluessel = q(D::adt_nid);
    database.begin();
    try {
        // With 450 changed positions the steps cover the indexes 0 to 199, 200 to 399 and 400 to
        // 449.
        for (std::size_t von = 0; von < anders.size(); von += kZeilenJeSchritt) {
            const std::size_t bis = std::min(anders.size(), von + kZeilenJeSchritt);
            QStringList setzen;
            QVariantList werte;
            for (int f = 0; f < kMengen; ++f) {
                // The CASE has no ELSE, so a row without a matching key would be set to NULL. The
                // WHERE clause below must therefore name exactly the keys of this step.
                QString fall = QStringLiteral("%1 = CASE %2").arg(q(felder[std::size_t(f)]), schluessel);
                for (std::size_t i = von; i < bis; ++i) {
                    fall += QStringLiteral(" WHEN ? THEN CAST(? AS NUMERIC)");
                    // Placeholders are bound by position: key and quantity in turn for each field,
                    // then the keys of the WHERE clause. A full step binds 4 * 2 * 200 + 200 =
                    // 1800 values.
                    werte << anders[i] << z.neu.value(anders[i])[std::size_t(f)].toString();
                }
                setzen << fall + QStringLiteral(" END");
            }
            QStringList keys;
            for (std::size_t i = von; i < bis; ++i) {
                keys << QStringLiteral("?");
                werte << anders[i];
            }
            database.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 IN (%4)").arg(tabelle, setzen.join(QStringLiteral(", ")), schluessel,
                                                                                  keys.join(u',')),
                          werte);
        }
        database.commit();
    } catch (...) {
        database.rollback();
        throw;
    }
    return int(anders.size());
}

int pos_pruefen_stichtag(db::Database& database, const PosQuelle& kopien, qint64 aufid) {
    return pos_pruefen_stichtag(database, kopien, std::vector<qint64>{aufid});
}

offene::Positionspruefung positionspruefungFuerListen() {
    return {[](db::DataSession& session, qint64 auftrag) { return pos_pruefen(session, auftrag, 0); },
            [](db::Database& database, const offene::Kopien& kopien, const std::vector<qint64>& auftraege) {
                return pos_pruefen_stichtag(database, {kopien.belege, kopien.positionen}, auftraege);
            }};
}

}  // namespace mivo::sales::followup
