#include "app/ExportForms.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/nav/EntryForms.h"
#include "office/documents/ExcelExport.h"
#include "office/forms/ExfilterDialog.h"
#include "office/forms/ExternForm.h"
#include "platform/db/DataSession.h"
#include "navigator/services/Hauptliste.h"

#include <QApplication>

namespace mivo::app {

void registerExportForms() {
    // Callers that pass no file: the save dialog with the default name; an ".xls" choice is
    // written as ".xlsx" by the export itself.
    office::documents::excelDienste().speicherDialog = [](const QString& titel, const QString& vorschlag) {
        return frame::dateiSpeichern(QApplication::activeWindow(), titel, vorschlag,
                                     QStringLiteral("Excel-Dateien (*.xlsx *.xls)"));
    };
    // exfilter(typ): the main list as shown, with its details when they are shown.
    nav::registerEntryForm(QStringLiteral("exfilter"), [](const nav::EntryFormCall& call) {
        db::Database* db = frame::appContext().tenant.database;
        if (!db)
            return false;
        db::DataSession session(*db);
        if (!navigator::listenKopieren(session) || !session.cursor(QStringLiteral("curerg"))) {
            frame::basemsgbox(QStringLiteral("Es ist keine Liste zum Exportieren geöffnet."), frame::IconExclamation,
                              QStringLiteral("Exportfilter"));
            return false;
        }
        office::forms::ExfilterDialog d(*db, call.args.value(0).toInt(), *session.cursor(QStringLiteral("curerg")),
                                        session.cursor(QStringLiteral("curadt")), QApplication::activeWindow());
        d.exec();
        return true;
    });
    // extern(cview, nstatus); from the menu without arguments the name is typed in the form.
    nav::registerEntryForm(QStringLiteral("extern"), [](const nav::EntryFormCall& call) {
        db::Database* db = frame::appContext().tenant.database;
        if (!db)
            return false;
        office::forms::ExternForm f(*db, call.args.value(0).toString(), call.args.value(1).toInt(), QApplication::activeWindow());
        f.exec();
        return true;
    });
}

}  // namespace mivo::app
