/*
 * Opens the absence form and the attendance booking list from whatever list is on screen, working
 * out from the marked rows which person and which days are meant. Both commands scan the rows in
 * list order and cope with a list that lacks the expected column. The absence command also leaves
 * refresh flags behind, while the attendance command changes no state.
 */
#include "navigator/ToolbarMembers.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "schema/Fields.h"
#include "navigator/EntryCommands.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/lists/ResultSet.h"

#include <algorithm>

namespace mivo::navigator {

void addFehlzeitMembers() {
    // The per-type switch shows it (persons, working days, a person's days for the personnel
    // department). A person's list of days books its marked days for the list's person.
    addMemberCommands({{QStringLiteral("fehlzeit"), QStringLiteral("Fehlzeiten"), {}, {}, false, 0, [](EntryCommands& c) {
                            frame::AppContext& app = frame::appContext();
                            if (c.node().typeCode == 26) {
                                const std::vector<qint64> markiert = c.marked();
                                const lists::ResultSet* rows = c.area().rows();
                                // Stays -1 without a result set or without the date column. The
                                // loop is then skipped and the form opens with an empty list of
                                // days.
                                const int datum = rows ? rows->column(QString::fromUtf8(mivo::fields::arbeitszeitist::azi_ddatum)) : -1;
                                QVariantList tage;
                                for (int r = 0; rows && datum >= 0 && r < rows->rowCount(); ++r)
                                    if (std::find(markiert.begin(), markiert.end(), rows->id(r)) != markiert.end())
                                        tage << rows->value(r, datum).toDate();
                                nav::openEntryForm({QStringLiteral("fehlzeiten2"), {qint64(app.nav.akt_nuser), QStringLiteral("curdata"), tage}, false, false});
                            } else {
                                // In all other lists no person is handed over; -1 stands in the
                                // place of the person's id.
                                nav::openEntryForm({QStringLiteral("fehlzeiten2"), {qint64(-1)}, false, false});
                            }
                            // Set after the form call and whatever it returned, for both branches
                            // alike.
                            app.refresh.laktualisieren = true;
                            c.window().haupt().refreshState().noactivate = false;
                        }},
                       // The attendance list: the booking list of the first ticked row's person.
                       {QStringLiteral("Basebutton66"), QStringLiteral("Anwesenheit"), {}, {}, false, 0, [](EntryCommands& c) {
                            const std::vector<qint64> markiert = c.marked();
                            const lists::ResultSet* rows = c.area().rows();
                            // Lists without an intern_perid column leave this at -1, and the row's
                            // own id is then taken as the person.
                            const int spalte = rows ? rows->column(QStringLiteral("intern_perid")) : -1;
                            qint64 person = 0;
                            // The search goes on while person is 0, so a marked row without a
                            // person is passed over: with intern_perid 0 in the first marked row
                            // and 17 in the second, 17 is used.
                            for (int r = 0; rows && r < rows->rowCount() && person == 0; ++r)
                                if (std::find(markiert.begin(), markiert.end(), rows->id(r)) != markiert.end())
                                    person = spalte >= 0 ? rows->value(r, spalte).toLongLong() : rows->id(r);
                            // Covers an empty selection, marked rows that yield no person, and a
                            // negative id, which ends the search above but is no valid person.
                            if (person <= 0) {
                                frame::basemsgbox(QStringLiteral("Keine Auswahl"), frame::IconExclamation, QStringLiteral("mivo"));
                                return;
                            }
                            nav::openEntryForm({QStringLiteral("istzeit"), {person}, false, false});
                        }}});
}

}  // namespace mivo::navigator
