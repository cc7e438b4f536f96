/*
 * Links the six down-payment slots of a sales document to their reminder tasks and tells the page
 * which captions to show. Reading goes to the task table and writing goes through createwvl, and
 * both use the same mapping, task kind 190 plus slot number. The two visibility answers depend on
 * global settings, the first also on the kind of document.
 */
#include "sales/panels/Abschlagsseite.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/documents/editor/Abschlagswiedervorlage.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/receivables/Abschlaege.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales::panels {

namespace T = mivo::fields::aufgaben;

std::array<bool, kAbschlagSlots> erinnerungsMarken(db::Database& database, qint64 aufid) {
    std::array<bool, kAbschlagSlots> marken{};
    if (aufid <= 0)
        return marken;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT DISTINCT {} FROM {} WHERE {} = ? AND {} BETWEEN 190 AND 199 AND {} = ? AND ",
                                            T::auf_ntyp, T::kTable, T::auf_naufid, T::auf_ntyp, T::auf_lnotify) +
                                    db::liveRows(database),
                                {aufid, true});
    while (q.next()) {
        // Kind 193 becomes slot 3 and so index 2. Kinds 190 and 197 to 199 also pass the query's
        // range but name no slot, so the check drops them before they can index past the array.
        const int slot = q.value(0).toInt() - 190;
        if (slot >= 1 && slot <= kAbschlagSlots)
            marken[std::size_t(slot - 1)] = true;
    }
    return marken;
}

bool erinnerungAnlegen(SalesDocument& doc, int slot) {
    if (slot < 1 || slot > kAbschlagSlots)
        return false;
    const QDate faellig = doc.auftrag().value(QString::fromUtf8(abschlag::slot(slot).termin)).toDate();
    return createwvl(doc, abschlagWiedervorlageArt(slot), faellig);
}

bool abschlagssummeSichtbar(int belegart) {
    return belegart == belegart::kRechnung &&
           frame::getglobsetting(QStringLiteral("Abschlagsrechnungen nicht von Schlussrechnung abziehen"), QStringLiteral("0"))
                   .trimmed() != u"1";
}

bool abschlagstextBeschriftet() { return frame::getglobsetting(QStringLiteral("ar_kumuliert"), QStringLiteral("0")).trimmed() != u"1"; }

}  // namespace mivo::sales::panels
