#include "masters/exchange/Kundennummern.h"

#include "frame/data/HistorySwitches.h"
#include "frame/data/NumberRanges.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDate>

namespace mivo::masters::exchange {

namespace AD = mivo::fields::adresse;

int neueKundennummern(db::DataSession& session, const std::vector<qint64>& ids, const QString& key,
                      const std::function<bool(int, const QString&)>& weiter) {
    const frame::HistorySwitchScope still(session, frame::HistorySwitch::NoHistory);
    int erledigt = 0;
    for (qint64 id : ids) {
        // Number and address in one transaction: a failed save gives the number back.
        db::Transaction tx(session.database());
        frame::NeueNummer args;
        args.ckey = key;
        args.ddatum = QDate::currentDate();
        args.lentguelt = true;
        const QString nummer = frame::neue_nummer(session.database(), args);
        if (nummer.isEmpty())
            break;
        if (session.updateWhere(QString::fromLatin1(AD::kTable), {{QString::fromLatin1(AD::adr_ckdnr), nummer}},
                                db::sqlText(u"{} = ?", AD::adr_nid), {id}) == 0)
            continue;
        tx.commit();
        ++erledigt;
        if (weiter && !weiter(erledigt, nummer))
            break;
    }
    return erledigt;
}

}  // namespace mivo::masters::exchange
