/*
 * Registers the position commands and the complaint subsystem, then fills one entry each in the
 * document form's and the position editor's service tables. Both tables are copied, changed and
 * set back, which keeps the entries that other registrations made earlier. The two local functions
 * adapt a copy routine and a dialog to the signatures those registries call.
 */
#include "app/PositionCommandForms.h"

#include "frame/nav/Subsystems.h"
#include "platform/db/DbError.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/Stammauftrag.h"
#include "sales/documents/forms/PositionBefehlKnoepfe.h"
#include "sales/positions/PositionKopieren.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/forms/ReklamationDialog.h"

#include <QApplication>

namespace mivo::app {

namespace {

// The callers roll back on a throw; the reason was shown by the copy already.
void kopierenOderWerfen(db::DataSession& session, qint64 neu, qint64 quelle, bool kalkulation, bool nummer) {
    // Turns the routine's false into an exception, because the service entry returns nothing and a
    // failed copy would otherwise look like a finished one.
    if (!sales::pos_kopieren(session, neu, quelle, kalkulation, nummer))
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Die Position wurde nicht kopiert."));
}

// reklamation(text): the caller's presets "nmenge" and "cgrund" come back as entered; "Abbrechen"
// answers false, so the caller writes nothing.
bool reklamation(const QVariantMap& args, QVariantMap& answer) {
    // answer is read here as input: without a preset "nmenge" the dialog starts at 1, with a
    // preset of 5 it starts at 5. A missing "cgrund" starts as an empty reason.
    sales::forms::ReklamationDialog dialog(args.value(QStringLiteral("text")).toString(), answer.value(QStringLiteral("nmenge"), 1).toDouble(),
                                           answer.value(QStringLiteral("cgrund")).toString(), QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Written only after acceptance, so a cancelled dialog leaves the caller's presets in the map
    // unchanged.
    answer.insert(QStringLiteral("nmenge"), dialog.nmenge());
    answer.insert(QStringLiteral("cgrund"), dialog.cgrund());
    return true;
}

}  // namespace

void registerPositionCommandForms() {
    sales::forms::registerPositionBefehle();
    nav::registerSubsystem(QStringLiteral("reklamation"), reklamation);

    sales::BelegformDienste beleg = sales::belegformDienste();
    beleg.createstammauftrag = [](sales::SalesDocument& doc) { sales::createstammauftrag(doc); };
    sales::setBelegformDienste(std::move(beleg));

    sales::PositionDienste position = sales::positionDienste();
    position.posKopieren = kopierenOderWerfen;
    sales::setPositionDienste(std::move(position));
}

}  // namespace mivo::app
