#include "app/WorkplaceForms.h"

#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "production/workplace/Arbeitsplatzstueckliste.h"
#include "production/workplace/forms/St2ArbeitsplatzForm.h"

#include <QApplication>

namespace mivo::app {

void registerWorkplaceForms() {
    // No values (F9): the user's workplace, every line. (workplace, 2) (F7 passes 0 and 2): that
    // workplace, 0 the user's, and only the lines still open.
    nav::registerEntryForm(QStringLiteral("st2arbeitsplatz"), [](const nav::EntryFormCall& call) {
        db::Database* database = frame::appContext().tenant.database;
        if (!database)
            return false;
        qint64 platz = call.args.value(0).toLongLong();
        if (platz <= 0)
            platz = production::workplace::arbeitsplatzVon(*database, frame::appContext().user.nuserlogin);
        const bool nurOffene = call.args.value(1).toInt() == 2;
        auto* form = new production::workplace::forms::St2ArbeitsplatzForm(*database, platz, nurOffene, QDate::currentDate(),
                                                                              QApplication::activeWindow());
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        return true;
    });
}

}  // namespace mivo::app
