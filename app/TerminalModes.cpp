#include "app/TerminalModes.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/core/StartModes.h"
#include "frame/core/StartupSequence.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/KioskMode.h"
#include "frame/nav/EntryForms.h"
#include "masters/settings/SyseinstWerte.h"
#include "time/day/Terminalbuchung.h"
#include "time/devices/Stempel.h"
#include "time/imports/forms/TerminalForm.h"

namespace mivo::app {

namespace {

namespace tf = time::imports::forms;

const QString kTitel = QStringLiteral("Zeiterfassung");
const QString kScannerPort = QStringLiteral("terminalscanner");

tf::TerminalForm* terminalForm(tf::Terminalart art, int benutzer) {
    db::Database* db = frame::appContext().tenant.database;
    if (!db) {
        frame::basemsgbox(QStringLiteral("Die Zeiterfassung ist ohne geöffneten Mandanten nicht verfügbar."), frame::IconStop, kTitel);
        return nullptr;
    }
    tf::Terminalaufruf a;
    a.art = art;
    a.benutzer = benutzer;
    a.zahlencode = [](const QString& code) { return masters::settings::zahlencodeStimmt(code); };
    auto* form = new tf::TerminalForm(*db, std::move(a));
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    // A reader on a serial line is the workstation's own: its port in the local settings.
    const QString port = frame::getsetting(kScannerPort, QString()).toString().trimmed();
    if (!port.isEmpty())
        form->seriellAnschliessen(port);
    return form;
}

// A second value that the mode reads as the user must be a number when given.
bool benutzerwertGueltig(const frame::ModeRun& run) {
    const QString wert = run.arguments.s.trimmed();
    if (run.spec.user != frame::ModeUser::Value2Number || wert.isEmpty())
        return true;
    bool ok = false;
    wert.toInt(&ok);
    if (!ok)
        frame::basemsgbox(QStringLiteral("Der zweite Startwert „%1“ ist keine Benutzernummer; es wurde nichts gebucht.").arg(wert),
                          frame::IconStop, kTitel);
    return ok;
}

frame::ModeHandler terminalModus(tf::Terminalart art) {
    return frame::kioskMode([art](frame::ModeRun& run) -> QWidget* {
        if (!benutzerwertGueltig(run))
            return nullptr;
        tf::TerminalForm* form = terminalForm(art, run.context.user.nuserlogin);
        if (!form)
            return nullptr;
        // The barcode hand-over: the code given at the start is booked at once and the window
        // kept for the codes the automation entry brings later. The event loop runs as for
        // every terminal, so that a start from the command line keeps its window.
        const QString code = run.arguments.ctext.trimmed();
        if (art == tf::Terminalart::Anmeldung4 && !code.isEmpty())
            tf::Barcodeweiche::uebergeben([form] { return form; }, code);
        return form;
    });
}

}  // namespace

void registerTerminalModes() {
    // Stamps handed back by terminals and machines book as the terminals' own codes do.
    time::devices::stempelbuchung() = [](db::DataSession& session, const time::devices::Stempel& st) {
        const time::day::Terminalstempel r = time::day::codeStempeln(session, st.ausweis, st.zeit);
        return r.gebucht ? QString() : r.meldung;
    };
    frame::StartModes& modes = frame::StartModes::instance();
    modes.registerHandler(QStringLiteral("zeiterfassung"), terminalModus(tf::Terminalart::Terminal));
    modes.registerHandler(QStringLiteral("terminal"), terminalModus(tf::Terminalart::Anmeldung));
    modes.registerHandler(QStringLiteral("terminal5"), terminalModus(tf::Terminalart::Anmeldung5));
    modes.registerHandler(QStringLiteral("terminal2"), terminalModus(tf::Terminalart::Anmeldung4));
    modes.registerHandler(QStringLiteral("terminal3"), terminalModus(tf::Terminalart::Tag4b));
    // The automation entry's `zeiterfassung`: every code goes into the one kept window.
    nav::registerEntryForm(QStringLiteral("anmeldungterminal4"), [](const nav::EntryFormCall& call) {
        const QString code = call.args.value(0).toString().trimmed();
        return tf::Barcodeweiche::uebergeben([] { return terminalForm(tf::Terminalart::Anmeldung4, frame::appContext().user.nuserlogin); },
                                             code) != nullptr;
    });
}

}  // namespace mivo::app
