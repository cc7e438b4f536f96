/*
 * Registers the import and posting forms and tells the navigator afterwards what to reload. The
 * two file imports settle the file first, then pass a function holding it to a shared import form,
 * which supplies session and progress callback when it runs. Posting and account assignment build
 * their own forms. All of them block until closed, and the refresh flags in the application
 * context are set only after that, so the lists reload with the new data.
 */
#include "app/KhkImportForms.h"

#include "app/EntryFormSetup.h"
#include "exchange/accounting/KhkAdressImport.h"
#include "exchange/accounting/KhkArtikelImport.h"
#include "exchange/accounting/KhkEingang.h"
#include "exchange/forms/KhkEingangForm.h"
#include "exchange/forms/KhkImportForm.h"
#include "exchange/forms/KontierungForm.h"
#include "frame/core/AppContext.h"
#include "frame/errors/UserError.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/DataSession.h"
#include "navigator/services/Hauptliste.h"

#include <QApplication>

namespace mivo::app {

namespace {

namespace A = exchange::accounting;
namespace W = exchange::forms;

// Shared end of both file imports. `lauf` is the import itself, handed to the form to run. The
// three flags are set whatever showEntryForm returns, so an opening that ended with false also
// causes a reload.
bool zeigeImport(const QString& name, W::KhkImportForm::Lauf lauf) {
    frame::RefreshRequests& flags = frame::appContext().refresh;
    const bool ok = showEntryForm(std::make_unique<W::KhkImportForm>(listDialogSetup(name, W::KhkImportForm::kTyp), std::move(lauf)), true);
    flags.laktualisieren = true;
    flags.labfrageneu = true;
    flags.lbaumaktualisieren = true;
    return ok;
}

}  // namespace

void registerKhkImportForms() {
    // erg_buchen_khk (lists -71, -72 with fibu 2): the ticked incoming invoices of the main list.
    nav::registerEntryForm(QStringLiteral("erg_buchen_khk"), [](const nav::EntryFormCall&) {
        frame::AppContext& ctx = frame::appContext();
        // List -72 means reversal, any other list normal posting. The same value goes to the query
        // and to the form, so both work in the same direction.
        const bool storno = ctx.nav.akt_ntyp == -72;
        const QVector<qint64> markiert = navigator::hauptlisteMarkiert();
        A::KhkEingangsListe liste;
        {
            // The inner block ends the session before the first message box, so it is not held
            // while the user reads or works in the form; `liste` is declared outside to survive
            // it.
            db::DataSession session(*ctx.tenant.database);
            liste = A::khkEingangsListe(session.database(), std::vector<qint64>(markiert.begin(), markiert.end()), storno);
        }
        // Only a notice: the invoices that were found still go on to the form. If none is left,
        // the second message follows this one.
        if (!liste.fehlend.isEmpty())
            frame::basemsgbox(liste.fehlend, frame::IconExclamation, QStringLiteral("Buchen"));
        if (liste.rechnungen.empty()) {
            frame::basemsgbox(QStringLiteral("Keine zu buchenden Vorgänge gefunden"), frame::IconExclamation, QStringLiteral("Buchen"));
            return false;
        }
        auto form = std::make_unique<W::KhkEingangForm>(listDialogSetup(QStringLiteral("erg_buchen_khk"), W::KhkEingangForm::kTyp),
                                                        std::move(liste.rechnungen), storno, ctx.paths.cdefpath);
        // Run directly instead of through showEntryForm, which would take over the form; its
        // result is still read below.
        form->exec();
        if (form->ergebnis().geschlossen) {
            frame::RefreshRequests& flags = ctx.refresh;
            flags.laktualisieren = flags.lneuereintrag = flags.labfrageneu = flags.lformunload = true;
        }
        return true;
    });
    // khkimport: asks for the export itself; no file, nothing happens.
    nav::registerEntryForm(QStringLiteral("khkimport"), [](const nav::EntryFormCall&) {
        const QString datei = frame::dateiOeffnen(QApplication::activeWindow(), QStringLiteral("Import KHK"), QString(),
                                                  QStringLiteral("CSV, XLS, XLSX (*.csv *.xls *.xlsx)"));
        if (datei.isEmpty())
            return false;
        return zeigeImport(QStringLiteral("khkimport"), [datei](db::DataSession& s, const A::KhkFortschritt& f) {
            return A::khkArtikelImportDatei(s, datei, f);
        });
    });
    // khkkundenimport([file]): into the folder open in the navigator.
    nav::registerEntryForm(QStringLiteral("khkkundenimport"), [](const nav::EntryFormCall& c) {
        // A file given by the caller skips the dialog; cancelling the dialog ends the call without
        // an import.
        QString datei = c.args.value(0).toString();
        if (datei.isEmpty())
            datei = frame::dateiOeffnen(QApplication::activeWindow(), QStringLiteral("Import-Datei"), QString(),
                                        QStringLiteral("Import-Dateien (*.vcf *.csv *.xls *.xlsx *.dbf)"));
        if (datei.isEmpty())
            return false;
        // The folder shown in the navigator, its type code and its key (the number range), as the
        // address list hands them over; without them the navigator's type and key, filed nowhere.
        const frame::NavContext& nav = frame::appContext().nav;
        // The count of arguments decides, not their value, so a type of 0 that was passed is kept.
        // With the file alone, the folder is 0 and type and key come from the navigator; with
        // (file, 55, 3, "K") the folder is 55, the type 3 and the key "K".
        const A::KhkAdressOrdner ordner{c.args.value(1).toLongLong(), c.args.size() > 2 ? c.args.value(2).toInt() : nav.akt_ntyp,
                                        c.args.size() > 3 ? c.args.value(3).toString() : nav.akt_ckey};
        return zeigeImport(QStringLiteral("khkkundenimport"), [datei, ordner](db::DataSession& s, const A::KhkFortschritt& f) {
            return A::khkKundenImport(s, datei, ordner, f);
        });
    });
    // kontierung(erg_nid): a missing invoice goes to the error handler.
    nav::registerEntryForm(QStringLiteral("kontierung"), [](const nav::EntryFormCall& c) {
        std::unique_ptr<W::KontierungForm> form;
        // Only the construction is guarded. If it throws, the error is reported, nothing opens and
        // the refresh flag stays as it was.
        try {
            form = std::make_unique<W::KontierungForm>(listDialogSetup(QStringLiteral("kontierung"), W::KontierungForm::kTyp), c.args.value(0).toLongLong());
        } catch (const std::exception&) {
            frame::reportError(QString(), std::current_exception(), QStringLiteral("kontierung"));
            return false;
        }
        const bool ok = showEntryForm(std::move(form), true);
        frame::appContext().refresh.laktualisieren = true;
        return ok;
    });
}

}  // namespace mivo::app
