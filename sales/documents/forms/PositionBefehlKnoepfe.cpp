/*
 * Connects the captions of the position buttons with the editor commands that work on the
 * document. Each registered callback goes through ausfuehren, which runs the command and then
 * refreshes tree, totals and buttons of the form. The dialogs some commands need are handed to the
 * editor side as functions.
 */
#include "sales/documents/forms/PositionBefehlKnoepfe.h"

#include "frame/forms/LoeschenDialogs.h"
#include "sales/documents/editor/Baumwerkzeuge.h"
#include "sales/documents/editor/Kopieren.h"
#include "sales/documents/editor/PositionBefehle.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/forms/AuftragForm.h"
#include "sales/documents/forms/BelegKopfseite.h"
#include "sales/documents/forms/MehrfachbearbeitungDialog.h"
#include "sales/documents/forms/BelegWerte.h"

#include <QApplication>

namespace mivo::sales::forms {

namespace {

using Befehl = std::function<bool(SalesDocument&, const PositionBefehlUmgebung&)>;

// After a command the tree shows what it stored and the totals follow.
void ausfuehren(BelegSeitenKontext& k, const Befehl& befehl) {
    // The command's result is not looked at, so the refresh below also follows a command that
    // returned false.
    PositionBefehlUmgebung u = standardUmgebung();
    befehl(k.doc, u);
    // For another form type, or before the header page exists, the command still runs but nothing
    // is refreshed.
    if (auto* form = dynamic_cast<AuftragForm*>(&k.form); form && form->kopfseite()) {
        form->kopfseite()->baumAktualisieren();
        // The value block shows the sum with its gross; the gross must not lag behind the sum.
        if (BelegWerte* werte = form->werte())
            werte->zeigen();
        else
            form->kopfseite()->summenZeigen();
        form->kopfseite()->knoepfeAnwenden();
    }
}

}  // namespace

void registerPositionBefehle() {
    // The active window is asked for at the time of the call, so the list gets the window in front
    // at that moment as its parent.
    setPositionsListe([](db::DataSession& session, const QString& caption) {
        return frame::loeschen(session, caption, false, QApplication::activeWindow());
    });
    setMehrfachDialog(mehrfachbea);
    // Commands that take only the document are wrapped in lambdas to fit the common signature.
    const std::pair<const char*, Befehl> befehle[] = {
        {"Neue Position", neuePosition},
        {"Zwischenfügen", zwischenfuegen},
        {"123", [](SalesDocument& d, const PositionBefehlUmgebung&) { return neuordnen(d); }},
        {"Bearbeiten", bearbeiten},
        {"Löschen", loeschen},
        {"Wiederherst.", wiederherstellen},
        {"Schnellerfassung", schnellerfassung},
        {"aus Zeiterfassung", ausZeiterfassung},
        {"Hinzufügen", hinzufuegen},
        {"Kopieren", [](SalesDocument& d, const PositionBefehlUmgebung& u) { return kopieren(d, u); }},
        {"Neue Unterpos.", neueUnterposition},
        {"Musterpositionen", musterpositionen},
        {"Zeit schätzen", [](SalesDocument& d, const PositionBefehlUmgebung&) { return zeitSchaetzen(d); }},
        {"Suchen", [](SalesDocument& d, const PositionBefehlUmgebung&) { return suchen(d); }},
    };
    // Each callback captures its own copy of the command, because the table is local and ends with
    // this function.
    for (const auto& [name, befehl] : befehle)
        registerBelegBefehl(QString::fromUtf8(name), [befehl](BelegSeitenKontext& k) { ausfuehren(k, befehl); });
}

}  // namespace mivo::sales::forms
