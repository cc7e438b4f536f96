#include "app/OfficeDocumentForms.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "office/documents/Anrufen.h"
#include "office/documents/Registration.h"
#include "office/documents/Telefongeraet.h"
#include "office/forms/JournalDialog.h"
#include "office/forms/StempelDialoge.h"
#include "office/forms/TapiEinstellungenDialog.h"
#include "office/forms/TelefonieDialog.h"
#include "frame/nav/EntryForms.h"
#include "masters/AdresseKleinmethoden.h"
#include "output/viewer/ViewerServices.h"
#include "purchase/BestellJournal.h"
#include "sales/documents/BelegJournal.h"

#include <QApplication>
#include <QProcess>

namespace mivo::app {

namespace {

// The program starts again with its arguments; this instance ends.
void neustart() {
    QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    QCoreApplication::quit();
}

}  // namespace

void registerOfficeDocumentForms() {
    office::documents::registerDocumentServices();
    office::documents::setAnrufFenster([](const QString& nummer) {
        office::forms::TelefonieDialog fenster(office::documents::telefongeraet(), nummer, QApplication::activeWindow());
        fenster.exec();
    });
    output::PicViewServices viewer = output::picViewServices();
    viewer.stempel1 = [] {
        frame::AppContext& app = frame::appContext();
        if (!app.tenant.database) {
            output::reportNotAvailable("stempel1", QStringLiteral("Stempel bearbeiten"));
            return;
        }
        office::forms::StempelListe liste(*app.tenant.database, app.user.nuserlogin, QApplication::activeWindow());
        liste.exec();
    };
    output::setPicViewServices(std::move(viewer));
    nav::registerEntryForm(QStringLiteral("atapi"), [](const nav::EntryFormCall&) {
        office::forms::TapiEinstellungenDialog dialog(office::documents::telefongeraet(), neustart, QApplication::activeWindow());
        if (!dialog.bereit())
            return false;
        dialog.exec();
        return true;
    });
    const auto begruendung = [](db::Cursor& journal) {
        office::forms::JournalDialog dialog(journal, true, QApplication::activeWindow());
        dialog.exec();
    };
    sales::setJournalBegruendung(begruendung);
    masters::setJournalBegruendung(begruendung);
    purchase::setBestellJournalBegruendung(begruendung);
}

}  // namespace mivo::app
