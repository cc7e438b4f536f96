/*
 * Merges delivery notes into one invoice in two passes over a sorted id list: the first only reads
 * and checks, the second writes through one take-over per note. The invoice id from the first
 * take-over is handed to the later ones, so the notes have to run in sequence. Refusals and the
 * outcome appear as message boxes, and the caller gets the invoice id and the count back.
 */
#include "sales/followup/LieferscheineZusammenfassen.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/followup/TakeOver.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace mivo::sales::followup {

namespace A = mivo::fields::auftrag;

namespace {

const QString kTitel = QStringLiteral("mivo");

QString nummer(db::Database& database, qint64 id) {
    return database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_cfaufnr, A::kTable, A::auf_nid), {id}).toString().trimmed();
}

}  // namespace

// Both result fields stay 0 on a refusal. Only distinct positive ids are counted, so uebernommen
// can be lower than the size of the vector passed in even after full success.
Zusammenfassung lieferscheineZusammenfassen(db::Database& database, std::vector<qint64> lieferscheine) {
    Zusammenfassung z;
    std::sort(lieferscheine.begin(), lieferscheine.end());
    // std::unique drops only neighbouring duplicates, so the sort has to come first: {7, 0, 5, 7}
    // becomes {0, 5, 7} here and {5, 7} after the next step.
    lieferscheine.erase(std::unique(lieferscheine.begin(), lieferscheine.end()), lieferscheine.end());
    lieferscheine.erase(std::remove_if(lieferscheine.begin(), lieferscheine.end(), [](qint64 id) { return id <= 0; }), lieferscheine.end());
    if (lieferscheine.empty()) {
        frame::basemsgbox(QStringLiteral("Keine Auswahl"), frame::IconExclamation, kTitel);
        return z;
    }
    // Every check before the first write.
    const QString sql = db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", A::auf_nstatus, A::auf_nadrid,
                                    A::kTable, A::auf_nid)
                            .arg(database.falseLiteral());
    QSet<qint64> kunden;
    for (const qint64 id : lieferscheine) {
        QSqlQuery q = database.exec(sql, {id});
        // An unknown or deleted id yields no row and is refused like a wrong kind.
        if (!q.next() || q.value(0).toInt() != art::kLieferschein) {
            frame::basemsgbox(QStringLiteral("Es können nur Lieferscheine zusammengefasst werden"), frame::IconStop,
                              QStringLiteral("Eingabefehler"));
            return z;
        }
        kunden.insert(q.value(1).toLongLong());
    }
    if (kunden.size() > 1) {
        frame::basemsgbox(QStringLiteral("Sie können nur Lieferscheine an denselben Kunden zusammenfassen"), frame::IconStop,
                          QStringLiteral("Eingabefehler"));
        return z;
    }

    for (const qint64 id : lieferscheine) {
        TakeOver lauf(database);
        Aufruf a;
        a.nid = id;
        // Still 0 for the first note, which asks for a new invoice; afterwards the id of that
        // invoice.
        a.nid2 = z.rechnung;
        a.nstatus = art::kRechnung;
        a.lalle = true;
        if (!lauf.starten(a) || !lauf.ergebnis().ok)
            break;
        if (z.rechnung == 0)
            z.rechnung = lauf.ergebnis().nauftrag;
        ++z.uebernommen;
    }
    const int alle = int(lieferscheine.size());
    // When not even the first note was taken, neither branch applies and no closing message
    // appears.
    if (z.uebernommen == alle)
        frame::basemsgbox(alle == 1 ? QStringLiteral("1 Lieferschein zusammengefasst") : QStringLiteral("%1 Lieferscheine zusammengefasst").arg(alle),
                          frame::IconInformation, QStringLiteral("Fertig"));
    else if (z.uebernommen > 0)
        // The take-over said why it stopped; the notes taken so far stay in the invoice.
        frame::basemsgbox(QStringLiteral("Nur %1 von %2 Lieferscheinen wurden in die Rechnung %3 übernommen.")
                              .arg(z.uebernommen)
                              .arg(alle)
                              .arg(nummer(database, z.rechnung)),
                          frame::IconExclamation, kTitel);
    return z;
}

}  // namespace mivo::sales::followup
