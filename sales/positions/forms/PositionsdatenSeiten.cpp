/*
 * Hooks three pages and six commands into the registries of the position form, each under a name
 * of its own. Pages come from factories that build a new widget for the context and parent they
 * are given; commands pass through one wrapper that reports errors and shows the form again. None
 * of the commands runs at registration: the lambdas act on the context handed in with the later
 * call.
 */
#include "sales/positions/forms/PositionsdatenSeiten.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "sales/positions/editor/Editorbefehle.h"
#include "sales/positions/editor/Herkunftslink.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/Positionsdaten.h"
#include "sales/positions/forms/MerkmaleDialog.h"
#include "sales/positions/forms/OberflaechenSeite.h"
#include "sales/positions/forms/PositionSeite.h"
#include "sales/positions/forms/ReklamationSeite.h"
#include "sales/positions/forms/ZeugnisSeite.h"
#include "schema/Fields.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

namespace mivo::sales::forms {

namespace {

// Runs a command and shows the form's rows again; an unexpected error is said, not thrown on.
void befehl(const char* name, std::function<void(PositionSeitenKontext&)> ausfuehren) {
    registerPositionBefehl(QString::fromUtf8(name), [ausfuehren](PositionSeitenKontext& k) {
        try {
            ausfuehren(k);
        } catch (const std::exception& e) {
            frame::basemsgbox(frame::userErrorMessage(e), frame::IconExclamation);
        }
        // Stands behind the try block and so runs after a failure too: fields a command changed
        // before it threw are shown as they now are.
        k.form.binder().refresh();
    });
}

QString linkText(PositionSeitenKontext& k) {
    return k.edit.position().value(QString::fromUtf8(mivo::fields::auftragdetail::adt_crnr)).toString();
}

}  // namespace

void registerPositionsdatenSeiten() {
    registerPositionSeite(QStringLiteral("zeugnis"), [](PositionSeitenKontext& k, QWidget* parent) -> PositionSeite* {
        return new ZeugnisSeite(k, parent);
    });
    registerPositionSeite(QStringLiteral("oberflaechen"), [](PositionSeitenKontext& k, QWidget* parent) -> PositionSeite* {
        return new OberflaechenSeite(k, parent);
    });
    // ReklamationSeite keeps k as a reference, so the context must outlive the page.
    registerPositionSeite(QStringLiteral("reklamation"), [](PositionSeitenKontext& k, QWidget* parent) -> PositionSeite* {
        return new ReklamationSeite(k, parent);
    });
    befehl("Drucken", [](PositionSeitenKontext& k) { positionDrucken(k.edit); });
    befehl("Quoten", [](PositionSeitenKontext& k) { quotenOeffnen(k.edit); });
    befehl("Position verknüpfen", [](PositionSeitenKontext& k) { herkunftWaehlen(k.edit); });
    // The link text is read when the command runs, so it comes from the position as it is then.
    befehl("Position öffnen", [](PositionSeitenKontext& k) { herkunftOeffnen(k.edit, linkText(k)); });
    befehl("Neu berechnen", [](PositionSeitenKontext& k) { fertigungstermineBerechnen(k.edit); });
    befehl("Parameter bearbeiten", [](PositionSeitenKontext& k) { MerkmaleDialog::bearbeiten(k.edit, &k.form); });
}

}  // namespace mivo::sales::forms
