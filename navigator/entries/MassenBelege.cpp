/*
 * Changes single fields on marked sales documents. The dunning level and the release for invoicing
 * check or confirm the input first and then share setzen(), which writes one value to all ids in
 * one transaction. Marking a document as paid works on a single id and is stricter: it locks the
 * row, reads the flag, writes flag and journal entry, and commits the session before the
 * transaction.
 */
#include "navigator/entries/Massen.h"

#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/documents/BelegJournal.h"
#include "schema/Fields.h"

#include <QRegularExpression>

namespace mivo::navigator::entries {

namespace A = mivo::fields::auftrag;

namespace {

QString n(const char* f) { return QString::fromUtf8(f); }

// One field of the documents written in one transaction; each row through the save pipeline.
int setzen(const Massenlauf& lauf, const std::vector<qint64>& ids, const char* feld, const QVariant& wert, const QString& text) {
    // `feld` is one of the order table's field constants and `text` the prefix of the progress
    // line, for example "Lieferscheine freigeben 2 von 5".
    db::DataSession session(lauf.db);
    frame::attachStandardHooks(session, lauf.benutzer);
    int geschrieben = 0;
    try {
        db::Transaction tx(lauf.db, db::Database::TxMode::Immediate);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            lauf.zeigen(QStringLiteral("%1 %2 von %3").arg(text).arg(i + 1).arg(ids.size()));
            // Counts the rows really updated, so the result can be lower than the number of ids.
            geschrieben += session.updateWhere(n(A::kTable), {{n(feld), wert}}, db::sqlText(u"{} = ?", A::auf_nid), {ids[i]});
        }
        // One failing document ends the loop before this commit, so the others are not changed
        // either.
        tx.commit();
    } catch (const std::exception& e) {
        frame::basemsgbox(QStringLiteral("Es wurde nichts geändert: %1").arg(frame::userErrorMessage(e)), frame::IconStop);
        return 0;
    }
    return geschrieben;
}

}  // namespace

int mahnstufeAendern(const Massenlauf& lauf, const std::vector<qint64>& ids) {
    if (ids.empty())
        return 0;
    // Cancel arrives as an empty optional, a cleared field as an empty text; both end without a
    // message.
    const std::optional<QString> antwort = frame::inputOrCancel(QStringLiteral("Mahnstufe ändern"), QStringLiteral("Neue Mahnstufe"), QStringLiteral("0"));
    if (!antwort || antwort->trimmed().isEmpty())
        return 0;
    // A typing slip must not reset every marked invoice to level 0.
    static const QRegularExpression zahl(QStringLiteral("^\\d{1,2}$"));
    // One or two digits allow 0 to 99. "-1", "1,5" and "100" are refused, while "07" passes and is
    // stored as 7.
    if (!zahl.match(antwort->trimmed()).hasMatch()) {
        frame::basemsgbox(QStringLiteral("„%1“ ist keine Mahnstufe. Bitte geben Sie eine ganze Zahl ein; es wurde nichts geändert.")
                              .arg(antwort->trimmed()),
                          frame::IconExclamation, QStringLiteral("Mahnstufe ändern"));
        return 0;
    }
    return setzen(lauf, ids, A::auf_nmahn, antwort->trimmed().toInt(), QStringLiteral("Mahnstufe ändern"));
}

int lieferscheineFreigeben(const Massenlauf& lauf, const std::vector<qint64>& ids) {
    if (ids.empty())
        return 0;
    if (frame::basemsgbox(QStringLiteral("Wirklich %1 Lieferscheine für die Rechnungserstellung freigeben ?").arg(ids.size()),
                          frame::ButtonsYesNo | frame::IconQuestion) != frame::ResultYes)
        return 0;
    return setzen(lauf, ids, A::auf_lfrei, true, QStringLiteral("Lieferscheine freigeben"));
}

bool belegBezahlt(const Massenlauf& lauf, qint64 naufid) {
    db::DataSession session(lauf.db);
    frame::attachStandardHooks(session, lauf.benutzer);
    try {
        db::Transaction tx(lauf.db, db::Database::TxMode::Immediate);
        // Read under the row's lock: two workstations marking it at once journal it once.
        lauf.db.holdRow(n(A::kTable), n(A::auf_nid), naufid);
        // The read has to come after holdRow; read earlier, the flag could be set by another
        // workstation in between and the entry journalled twice.
        const QVariant erledigt = lauf.db.scalar(
            db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", A::auf_lber, A::kTable, A::auf_nid) + lauf.db.falseLiteral(),
            {naufid});
        // An invalid value means the document is missing or deleted. In that case, and when the
        // flag is already set, nothing has been written yet and no message appears.
        if (!erledigt.isValid() || erledigt.toBool())
            return false;
        session.updateWhere(n(A::kTable), {{n(A::auf_lber), true}}, db::sqlText(u"{} = ?", A::auf_nid), {naufid});
        sales::SaveChangeIntoJournal(session, naufid, QStringLiteral("Erledigt"), QStringLiteral("Erledigt"));
        // The session's changes must have gone through before the transaction is committed. If
        // they are refused, the early return leaves the transaction uncommitted, so flag and
        // journal entry stand or fall together.
        const db::CommitResult r = session.commitAll();
        if (!r.ok) {
            frame::basemsgbox(QStringLiteral("Der Beleg wurde nicht auf bezahlt gesetzt: %1").arg(r.conflicts.empty() ? r.error : r.conflictText()),
                              frame::IconStop);
            return false;
        }
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        frame::basemsgbox(QStringLiteral("Der Beleg wurde nicht auf bezahlt gesetzt: %1").arg(frame::userErrorMessage(e)), frame::IconStop);
        return false;
    }
}

}  // namespace mivo::navigator::entries
