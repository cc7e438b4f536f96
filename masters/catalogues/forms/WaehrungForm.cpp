/*
 * Edits one currency and guards its conversion factor while it is being typed. The constructor
 * opens the row, binds the fields and installs the form as event filter on the factor box;
 * eventFilter() then checks the text whenever the box is left or Enter is pressed. After a save,
 * afterSave() can start a price recalculation that uses the saved row's id and reports its own
 * errors.
 */
#include "masters/catalogues/forms/WaehrungForm.h"

#include "frame/dialogs/MessageService.h"
#include "masters/catalogues/Waehrung.h"
#include "masters/catalogues/forms/Katalogform.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "schema/Fields.h"
#include "ui/base/BaseTextBox.h"

#include <QEvent>
#include <QKeyEvent>

namespace mivo::masters::catalogues {

namespace {
namespace Wae = mivo::fields::waehrung;
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

WaehrungForm::WaehrungForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("waehrung"));
    setWindowTitle(QStringLiteral("Währung"));
    const QString alias = n(Wae::kTable);
    if (!openMainRecord(alias, n(Wae::wae_nid), nid, QStringLiteral("Nicht gefunden")))
        return;
    const qint64 id = session().cursor(alias)->id();

    Feldzeilen f(*this, alias);
    nummer = f.nummer(QStringLiteral("Nr."), Wae::wae_nid);
    kurzbezeichnung = f.box(QStringLiteral("Kurzbezeichnung"), Wae::wae_ckbez, 10);
    bezeichnung = f.box(QStringLiteral("Bezeichnung"), Wae::wae_cbez, 50);
    faktor = f.box(QStringLiteral("Umrechnungsfaktor"), Wae::wae_nfaktor);
    // The field keeps six decimals: a factor typed with more is refused, not rounded. The check
    // runs before the box takes the entry.
    faktor->installEventFilter(this);

    ordner = feldUndOrdner(*this, f.layout(), kTyp, id, nkat, std::move(rights));
    geoeffnet_ = init();
}

bool WaehrungForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == faktor) {
        const bool verlassen = event->type() == QEvent::FocusOut;
        // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter, so
        // both are tested.
        const bool bestaetigt = event->type() == QEvent::KeyPress &&
                                (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                 static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        if (verlassen || bestaetigt) {
            // An empty result means the factor is accepted. A text such as 1.1234567 has seven
            // decimals, one more than the column keeps, and is refused.
            const QString fehler = waehrungFaktorFehler(faktor->text());
            if (!fehler.isEmpty()) {
                // The box is reset before the message opens. The message takes the focus, and the
                // FocusOut this causes would otherwise check the refused text a second time.
                faktor->refreshFromCursor();
                frame::basemsgbox(fehler, frame::IconExclamation);
                // True swallows the Enter. For a FocusOut the result is false, so the box still
                // handles losing the focus.
                return bestaetigt;  // the refused Enter presses no button
            }
        }
    }
    return StandardForm2::eventFilter(watched, event);
}

void WaehrungForm::afterSave() {
    // Anything but Yes, including closing the question, leaves the prices as they are.
    if (frame::basemsgbox(kUmrechnenFrage, frame::ButtonsYesNo | frame::IconQuestion, kUmrechnenTitel) != frame::ResultYes)
        return;
    const qint64 id = session().cursor(n(Wae::kTable))->id();
    QString fehler;
    bool ok = false;
    try {
        // Failure arrives in two ways, as false with the reason in fehler or as a DbError. Both
        // end in the same message, since ok stays false when the call throws.
        ok = waehrungsPreiseNeuBerechnen(session().database(), id, fehler);
    } catch (const db::DbError& e) {
        fehler = e.message();
    }
    // The currency stays saved; the prices are all recomputed or none.
    if (!ok)
        frame::basemsgbox(QStringLiteral("Die Artikelpreise wurden nicht neu berechnet.\n%1").arg(fehler), frame::IconStop,
                          kUmrechnenTitel);
}

}  // namespace mivo::masters::catalogues
