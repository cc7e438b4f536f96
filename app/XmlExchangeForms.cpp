/*
 * Opens the XML exchange form for a list described by its table, id field and type code. The form
 * receives this description together with callbacks for the marked rows, the file dialogs and the
 * type names, so the link to the navigator is made here.
 */
#include "app/XmlExchangeForms.h"

#include "frame/core/AppContext.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/nav/EntryForms.h"
#include "office/forms/XmlForm.h"
#include "navigator/services/Hauptliste.h"
#include "navigator/services/ProgramRegistry.h"

#include <QApplication>

namespace mivo::app {

void registerXmlExchangeForms() {
    // Arguments: the navigator's current table, id field and type code.
    nav::registerEntryForm(QStringLiteral("xml"), [](const nav::EntryFormCall& call) {
        db::Database* tenant = frame::appContext().tenant.database;
        // All three arguments are needed; with fewer, or without a tenant database, no form opens.
        if (!tenant || call.args.size() < 3)
            return false;
        office::documents::XmlListe liste{call.args.value(0).toString(), call.args.value(1).toString(), call.args.value(2).toInt(), {}};
        // A type code the registry does not know is no obstacle: `weitere` then stays empty.
        if (const nav::MenuBaumRow* row = nav::findType(navigator::programRegistry(), liste.typ))
            liste.weitere = row->weitere;
        office::forms::XmlFormDienste d;
        // Reads the marks when the form asks for them and copies the ids into the container type
        // the callback returns.
        d.markiert = [] {
            const QVector<qint64> ids = navigator::hauptlisteMarkiert();
            return std::vector<qint64>(ids.begin(), ids.end());
        };
        d.exportDatei = [] {
            return frame::dateiSpeichern(QApplication::activeWindow(), QStringLiteral("XML-Datei speichern"),
                                         QStringLiteral("export.xml"), QStringLiteral("XML (*.xml)"));
        };
        d.importDatei = [] {
            return frame::dateiOeffnen(QApplication::activeWindow(), QStringLiteral("XML-Datei öffnen"), {},
                                       QStringLiteral("XML (*.xml)"));
        };
        // An unknown type gives an empty text.
        d.typText = [](int typ) {
            const nav::MenuBaumRow* row = nav::findType(navigator::programRegistry(), typ);
            return row ? row->text : QString();
        };
        // `liste` and `d` are moved away and must not be used afterwards. `exec` blocks until the
        // dialog closes, so the form can live on the stack.
        office::forms::XmlForm form(*tenant, std::move(liste), std::move(d), QApplication::activeWindow());
        form.exec();
        return true;
    });
}

}  // namespace mivo::app
