/*
 * Sets or clears one flag on the marked articles. A three-way question decides the value, then
 * each article is updated through a session with the standard hooks, all inside one transaction,
 * and the sum of updated rows is returned.
 */
#include "navigator/entries/Massen.h"

#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::navigator::entries {

namespace R = mivo::fields::artikel;

int lagerteilSetzen(const Massenlauf& lauf, const std::vector<qint64>& ids) {
    const QString mivo = QStringLiteral("mivo");
    if (ids.empty()) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie die Artikel aus, bei denen Sie die Einstellung \"Lagerteil\" ändern möchten!"),
                          frame::IconExclamation, mivo);
        return 0;
    }
    const int antwort = frame::basemsgbox(QStringLiteral("Soll bei den ausgewählten Datensätzen der Haken \"Lagerteil\" gesetzt werden?\n\n"
                                                         "Ja = Haken wird gesetzt\nNein = Haken wird entfernt\nAbbrechen = Vorgang wird abgebrochen"),
                                          frame::ButtonsYesNoCancel | frame::IconQuestion, mivo);
    // Tests for the two accepted answers rather than for Cancel, so any other result of the dialog
    // also leaves the articles unchanged.
    if (antwort != frame::ResultYes && antwort != frame::ResultNo)
        return 0;
    db::DataSession session(lauf.db);
    frame::attachStandardHooks(session, lauf.benutzer);
    int geschrieben = 0;
    try {
        db::Transaction tx(lauf.db, db::Database::TxMode::Immediate);
        for (std::size_t k = 0; k < ids.size(); ++k) {
            lauf.zeigen(QStringLiteral("Artikel %1 von %2").arg(k + 1).arg(ids.size()));
            // The answer itself is the value written: Yes stores true, No stores false. The count
            // adds up the rows reported by the update, so an id without a row adds nothing.
            geschrieben += session.updateWhere(QString::fromUtf8(R::kTable), {{QString::fromUtf8(R::art_llager), antwort == frame::ResultYes}},
                                               db::sqlText(u"{} = ?", R::art_nid), {ids[k]});
        }
        // An exception before this point skips the commit, which is why the handler can say
        // nothing was changed and return 0.
        tx.commit();
    } catch (const std::exception& e) {
        frame::basemsgbox(QStringLiteral("Es wurde nichts geändert: %1").arg(frame::userErrorMessage(e)), frame::IconStop, mivo);
        return 0;
    }
    lauf.zeigen({});
    return geschrieben;
}

}  // namespace mivo::navigator::entries
