/*
 * Links position deletion and two document tools to the modules that call them. The navigator's
 * delete hook runs the deletion, which in turn reaches the position editor's check through the
 * function set first; a LoeschFehler thrown on that path comes back to the navigator as text. The
 * two tools join the document form's service table, and each opens a session of its own on the
 * document's database.
 */
#include "app/PositionToolForms.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/positions/Loeschlauf.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/forms/MusterposDialog.h"
#include "sales/positions/forms/PosausfertDialog.h"
#include "schema/Fields.h"
#include "navigator/entries/EntryDeleteHooks.h"

#include <QApplication>

namespace mivo::app {

namespace {

qint64 belegId(sales::SalesDocument& beleg) {
    return beleg.auftrag().value(QString::fromUtf8(fields::auftrag::auf_nid)).toInt();
}

}  // namespace

void registerPositionToolForms() {
    // The deletion rechecks the source positions through the position editor's `pos_pruefen`.
    sales::setPositionPruefung([](db::DataSession& session, qint64 aufid, qint64 adtid, int art) {
        // Looked up at each check and not at registration, so an entry set later is still found.
        // An empty entry is reported as a LoeschFehler, which the delete hook below can turn into
        // its message.
        const auto& pruefen = sales::positionDienste().posPruefen;
        if (!pruefen)
            throw sales::LoeschFehler(frame::nichtVerfuegbarText("posPruefen", QStringLiteral("Die Prüfung der Positionen ist nicht verfügbar.")));
        pruefen(session, aufid, adtid, art, true);
    });
    navigator::registerPositionDelete([](db::DataSession& session, qint64 document, std::vector<navigator::MarkedRow>& marked) -> QString {
        try {
            // The deletion runs to its end before the first row is added, so a failure in it
            // leaves marked as it was. Binding the loop to the member zeilen keeps the temporary
            // result alive until the loop ends.
            for (const sales::GeloeschteZeile& z : sales::belegPositionenLoeschen(session, document).zeilen)
                marked.push_back({z.tabelle, z.id});
        } catch (const sales::LoeschFehler& f) {
            // Only LoeschFehler becomes text; other exceptions pass on to the navigator. Success
            // returns an empty text.
            return f.text;
        }
        return {};
    });
    sales::BelegformDienste dienste = sales::belegformDienste();
    dienste.posausfert = [](sales::SalesDocument& beleg) {
        // Declared before the dialog that uses it, so it is destroyed after it.
        db::DataSession session(beleg.database());
        sales::forms::PosausfertDialog dialog(session, belegId(beleg), QApplication::activeWindow());
        dialog.exec();
        // True only if the dialog created something, however it was closed.
        return !dialog.angelegt().empty();
    };
    dienste.musterpos = [](sales::SalesDocument& beleg) {
        db::DataSession session(beleg.database());
        sales::forms::MusterposDialog dialog(session, belegId(beleg), QApplication::activeWindow());
        dialog.exec();
        return true;  // the editor may have made positions
    };
    sales::setBelegformDienste(std::move(dienste));
}

}  // namespace mivo::app
