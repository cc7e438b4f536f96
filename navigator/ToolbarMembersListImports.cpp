// The import members: each runs the import of its subsystem by name and lists anew.
#include "navigator/ToolbarMembersListParts.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "navigator/EntryCommands.h"
#include "navigator/Hauptfrm.h"

#include <QDir>

namespace mivo::navigator {
namespace {

// Opens the import form, then the list and tree come back anew when the window is active again.
std::function<void(EntryCommands&)> importFormOnClick(const QString& form) {
    // The form name is captured by value, because the returned command runs at a click, long after
    // this function's argument is gone.
    return [form](EntryCommands& c) {
        // Both refresh calls come before the form opens, so the request already stands when the
        // main window is activated again.
        refreshOnReturn(c);
        requestRefresh(true);
        formByName(form);
    };
}

// Runs the import routine, then queries the list anew at once.
std::function<void(EntryCommands&)> importRoutineOnClick(const QString& routine, QVariantMap args = {}) {
    // Routine and arguments are copied into the command, so every click repeats the same call;
    // without arguments the routine gets an empty map.
    return [routine, args](EntryCommands& c) {
        routineByName(routine, args);
        // The result of routineByName is not looked at: the list is queried anew even when the
        // routine was not available.
        fullRefresh(c);
    };
}

}  // namespace

// The place numbers are shared with the other builders: 1 is the note search, 7 "Logikal Sync", 28
// the view group, 49 the labels. Look there too before taking a number that seems free here.
std::vector<PlacedMember> importMembers() {
    return {
        placed(3, "Basebutton22", "Quabex-Import", onTypes({11}, 60), true,
               [](EntryCommands& c) {
                   refreshOnReturn(c);
                   requestRefresh(true);
                   // The list stays out of reach only while the import runs.
                   c.window().haupt().setEnabled(false);
                   routineByName(QStringLiteral("import_csv"));
                   // The routine's result is not tested, so the window is enabled again after an
                   // unavailable import as well.
                   c.window().haupt().setEnabled(true);
                   // A reference to the shared refresh state: the flags set here are requests for
                   // a later refresh, while this command itself does not call fullRefresh.
                   frame::RefreshRequests& flags = frame::appContext().refresh;
                   flags.labfrageneu = true;
                   flags.laktualisieren = true;
                   flags.lneuereintrag = true;
               }),
        placed(9, "Basebutton2", "Sage-Import", onTypes({62}), true, importFormOnClick(QStringLiteral("khkimport"))),
        placed(31, "Basebutton16", "datanorm", onTypes({2, 62}), true, importFormOnClick(QStringLiteral("artikelimport2"))),
        placed(41, "Basebutton44", "SDF-Import", onTypes({2}), true,
               [](EntryCommands& c) {
                   refreshOnReturn(c);
                   requestRefresh(true);
                   // The question comes before the import because its answer travels with the
                   // call: Yes passes neuro = 1, another answer 0. The import runs either way.
                   const bool euro = frame::basemsgbox(QStringLiteral("Umrechnung von DM auf Euro durchführen?"),
                                                       frame::ButtonsYesNo + frame::IconQuestion, QStringLiteral("Umrechnung")) == frame::ResultYes;
                   routineByName(QStringLiteral("zteile"), {{QStringLiteral("neuro"), euro ? 1 : 0}});
               }),
        placed(42, "Basebutton59", "Dremholt Import", onTypes({2, 62}), true,
               [](EntryCommands&) { routineByName(QStringLiteral("import_dremholt_csv")); }),
        placed(43, "Basebutton61", "EDI XML", onTypes({11}), false, [](EntryCommands&) { formByName(QStringLiteral("zorder_auswahl")); }),
        placed(46, "Basebutton65", "TOS", onTypes({11}, 64), true, importRoutineOnClick(QStringLiteral("import_tos"))),
        placed(48, "Basebutton71", "CSV Import", onTypes({11, 10, 1234}, 64), true,
               [](EntryCommands& c) {
                   // The node type picks the routine: 1234 runs import_rohmaterial_csv, while 10
                   // and 11 run import_tos, for example with lcsv = true and ntyp = 10.
                   // Basebutton65 calls the same import_tos without arguments.
                   const int typ = c.node().typeCode;
                   if (typ == 1234)
                       routineByName(QStringLiteral("import_rohmaterial_csv"));
                   else
                       routineByName(QStringLiteral("import_tos"), {{QStringLiteral("lcsv"), true}, {QStringLiteral("ntyp"), typ}});
                   fullRefresh(c);
               }),
        placed(51, "Basebutton31", "Import Tobit", onTypes({27, 2027}), true, importRoutineOnClick(QStringLiteral("import_tobit"))),
        placed(52, "Basebutton32", "Ticket Import", onTypes({11}), true, importRoutineOnClick(QStringLiteral("import_tickets"))),
        placed(55, "Basebutton39", "Pro-E Import", onTypes({2, 62, 63}), true, importRoutineOnClick(QStringLiteral("import_quiltor"))),
        // Only while the scanner's folder is there in the program folder.
        placed(56, "Basebutton42", "Scanner XML",
               [types = onTypes({12, -2002, -3001, 7001})](const ToolbarContext& c) {
                   // The type rule is tested first, so the disk is asked only for the four types
                   // named. The folder is looked up at each evaluation, not once at start.
                   return types(c) && QDir(frame::appContext().paths.cdefpath).exists(QStringLiteral("xmlpath"));
               },
               true,
               [](EntryCommands& c) {
                   // One "nicht verfügbar" is enough.
                   if (routineByName(QStringLiteral("bestellxml2")))
                       routineByName(QStringLiteral("bestellxml"));
                   fullRefresh(c);
               }),
    };
}

}  // namespace mivo::navigator
