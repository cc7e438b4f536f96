#include "masters/exchange/Wiedervorlagen.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::masters::exchange {

namespace AF = mivo::fields::aufgaben;
namespace ER = mivo::fields::auferinner;
namespace AD = mivo::fields::adresse;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
constexpr int kWiedervorlage = 101;
}  // namespace

int wiedervorlagenAnlegen(db::DataSession& session, const std::vector<qint64>& ids, const Wiedervorlage& w) {
    if (!w.lnotify || ids.empty())
        return 0;
    db::Database& db = session.database();
    const db::DataSession::ServerTimeScope zeit(session);
    const QDateTime jetzt = session.serverTime();
    db::Transaction tx(db);
    int angelegt = 0;
    for (qint64 adr : ids) {
        const qint64 aufgabe = session.insertRow(n(AF::kTable), {{n(AF::auf_nadrid), adr},
                                                                 {n(AF::auf_ddate), jetzt.date()},
                                                                 {n(AF::auf_nprio), 2},
                                                                 {n(AF::auf_ntyp), kWiedervorlage},
                                                                 {n(AF::auf_ctime), jetzt.toString(QStringLiteral("HH:mm"))},
                                                                 {n(AF::auf_cbetreff), w.cbetreff},
                                                                 {n(AF::auf_mmemo), QString()},
                                                                 {n(AF::auf_manhang), w.manhang},
                                                                 {n(AF::auf_nuser), w.nuser},
                                                                 {n(AF::auf_lnotify), w.lnotify},
                                                                 {n(AF::auf_tnotify), w.tnotify}});
        session.insertRow(n(ER::kTable), {{n(ER::eri_nperid), w.nuser}, {n(ER::eri_naufid), aufgabe}, {n(ER::eri_tnotify), w.tnotify}});
        session.updateWhere(n(AD::kTable), {{n(AD::adr_dwvl), w.tnotify.date()}}, db::sqlText(u"{} = ?", AD::adr_nid), {adr});
        ++angelegt;
    }
    tx.commit();
    return angelegt;
}

}  // namespace mivo::masters::exchange
