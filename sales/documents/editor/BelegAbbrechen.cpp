#include "sales/documents/editor/BelegAbbrechen.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/errors/UserError.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/documents/Belegnummer.h"
#include "sales/documents/editor/BelegLoeschen.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/positions/editor/PositionDienste.h"
#include "schema/Fields.h"

#include <QCoreApplication>

namespace mivo::sales {

namespace A = mivo::fields::auftrag;

namespace {

// A new document the form stored only for its position editors, still without a position: an
// empty row in the list that nobody confirmed. An invoice or credit note keeps a number drawn.
bool leererNeuerBeleg(SalesDocument& doc, db::Database& database, qint64 id, int kind) {
    namespace D = mivo::fields::auftragdetail;
    if (!doc.lneuerdatensatz || !doc.stand.lsaved || id == 0)
        return false;
    const QString nummer =
        database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_cfaufnr, A::kTable, A::auf_nid), {id}).toString().trimmed();
    if ((kind == belegart::kRechnung || kind == belegart::kGutschrift) && !nummer.isEmpty() && nummer != kNeueNummer)
        return false;
    return database
               .scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", D::kTable, D::adt_naufid)
                           .arg(database.falseLiteral()),
                       {id})
               .toInt() == 0;
}

}  // namespace

bool nachAbbrechen(SalesDocument& doc) {
    const qint64 id = doc.aufnid;
    db::Database& database = doc.database();
    const int kind = doc.nstatus;
    bool geloescht = false;
    if (leererNeuerBeleg(doc, database, id, kind)) {
        try {
            belegLoeschen(doc.session(), id, kind);
            geloescht = true;
        } catch (const std::exception&) {
            frame::reportError(QStringLiteral("Der leere neue Vorgang konnte nicht entfernt werden; er bleibt gespeichert."),
                               std::current_exception(), QStringLiteral("nachAbbrechen"));
        }
    } else if (doc.lneuerdatensatz && doc.stand.lsaved && id != 0 &&
        frame::getglobsetting(QStringLiteral("VorgangAbbruchDelete"), QStringLiteral("0")).trimmed() == u"1" &&
        frame::basemsgbox(QStringLiteral("Der neue Vorgang wurde bereits gespeichert. Wollen Sie den gespeicherten Datensatz löschen?"),
                          frame::ButtonsYesNo) == frame::ResultYes) {
        try {
            belegLoeschen(doc.session(), id, kind);
            geloescht = true;
        } catch (const std::exception&) {
            frame::reportError(QStringLiteral("Der Vorgang konnte nicht gelöscht werden; er bleibt gespeichert."), std::current_exception(),
                               QStringLiteral("nachAbbrechen"));
        }
    }
    // A document never stored, or removed just now, has no positions whose state could change.
    const bool gespeichert = (doc.stand.nid != 0 || doc.stand.lsaved) && !geloescht;
    if (doc.changed && id != 0 && gespeichert) {
        // The state routine of the positions: a document's positions and their sources; cancel
        // changed no quantity itself.
        if (const auto& pruefen = positionDienste().posPruefen) {
            try {
                pruefen(doc.session(), id, 0, kind, false);
            } catch (const std::exception&) {
                frame::reportError(QStringLiteral("Der Liefer- und Rechnungsstand konnte nicht aktualisiert werden."),
                                   std::current_exception(), QStringLiteral("nachAbbrechen"));
            }
        } else {
            frame::nichtVerfuegbar("posPruefen", QStringLiteral("Die Prüfung der Positionen ist nicht verfügbar."), frame::IconInformation);
        }
    }
    if (id != 0 &&
        database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", A::auf_lsperre, A::kTable, A::auf_nid)
                            .arg(database.falseLiteral()),
                        {id})
            .toBool())
        frame::appContext().refresh.laktualisieren = true;
    // What the form saved on the way, or the cancel removed, the list shows only after a full
    // read: the activation after a save that refreshed it is not enough.
    if (id != 0 && doc.stand.lsaved) {
        frame::RefreshRequests& flags = frame::appContext().refresh;
        flags.laktualisieren = true;
        flags.labfrageneu = true;
        emit frame::appEvents().listRefreshRequested();
    }
    frame::appContext().nav.lreadonly = false;
    // The program was started for this document only: it ends with the form.
    if (frame::appContext().run.lbeenden)
        QCoreApplication::quit();
    return true;
}

}  // namespace mivo::sales
