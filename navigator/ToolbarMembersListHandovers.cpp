// The members that hand the list's rows to a form or routine of another subsystem by its name.
#include "navigator/ToolbarMembersListParts.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "schema/Fields.h"
#include "navigator/EntryCommands.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"
#include "navigator/UserFilter.h"
#include "navigator/entries/Reklamation.h"

#include <QPushButton>

namespace mivo::navigator {
namespace {

const QString kMivo = QStringLiteral("mivo");

std::function<void(EntryCommands&)> formOnClick(const QString& name) {
    return [name](EntryCommands&) { formByName(name); };
}

// The form with an object whose array property (`property`) holds the marked ids.
std::function<void(EntryCommands&)> formWithMarkedIds(const QString& name, const char* property, QVariantList before = {}) {
    // The name and the leading arguments are copied into the handler, but property is kept as a
    // bare pointer, so it must be a string literal or something else that outlives the handler.
    // The marks are read at the click, not when the member is built.
    return [name, property, before](EntryCommands& c) {
        QVariantList args = before;
        args << QVariant(QVariantMap{{QString::fromUtf8(property), markedIds(c)}});
        formByName(name, args);
    };
}

// "Neue Pos.": a new position in the sales document of the current row. A click from a key
// while the button is hidden or disabled does nothing.
void neuePosition(EntryCommands& c) {
    QPushButton* b = c.window().toolbar().button(QStringLiteral("neuepos"));
    if (!b || b->isHidden() || !b->isEnabled())
        return;
    // Works on the current row, not on the marks; 0 means there is no current row.
    const qint64 id = c.currentId();
    if (id == 0)
        return;
    formByName(QStringLiteral("position"), {0, id});
    // Set after the form call without looking at its result, so a refresh is requested even if no
    // position was added.
    frame::appContext().refresh.lneuereintrag = true;
    requestRefresh(false);
    refreshOnReturn(c);
}

// Three groups of sales documents with a right each: 36 for types 9, 10 and 11, 37 for 13, 14 and
// 114, and 38 for 51. These lie outside 32 to 35, so hasRight asks the general check and not the
// node's.
bool neuePositionShown(const ToolbarContext& c) {
    return (among(c.akt_typ, {9, 10, 11}) && hasRight(c, 36)) || (among(c.akt_typ, {13, 14, 114}) && hasRight(c, 37)) ||
           (c.akt_typ == 51 && hasRight(c, 38));
}

// "Reklamation": the rework copy of the current row's production order, filed in the list's
// folder; the list comes back on the copy.
void reklamieren(EntryCommands& c) {
    // Key, folder and type are all taken from this one node, so the copy is filed consistently in
    // the list it was started from.
    const EntryCommands::Node n = c.node();
    entries::ReklamationRequest r;
    r.productionOrder = c.currentId();
    if (r.productionOrder == 0)
        return;
    r.listKey = n.key;
    r.listFolder = n.folder;
    r.listType = n.typeCode;
    const entries::ReklamationOutcome out = entries::reklamation(c.window().haupt().database(), r, frame::appContext().user.nuserlogin);
    // On failure neither the current id nor the refresh flags change, and the list stays on the
    // original order.
    if (!out.ok)
        return;
    // Must be set before fullRefresh, otherwise the list would be read again while the old order
    // is still the current one.
    frame::appContext().nav.akt_nid = out.newOrder;
    frame::appContext().refresh.lneuereintrag = true;
    fullRefresh(c);
}

}  // namespace

// The first number of each entry is its place in the whole bar, not in this list. The gaps are
// open to the other parts, whose members addListMembers sorts in between.
std::vector<PlacedMember> handoverMembers() {
    return {
        // The type switch shows it on 1, 2, 9, 10 and 11; without right 53 its own rule hides it.
        placed(2, "xml", "XML", onTypes({1, 2, 9, 10, 11}, 53), true,
               [](EntryCommands& c) {
                   // The form learns which table, id field and list type it is dealing with, but
                   // gets no marked ids.
                   const EntryCommands::Node n = c.node();
                   formByName(QStringLiteral("xml"), {n.table, n.idField, n.typeCode});
               }),
        placed(4, "Basebutton50", "Reklamation", onTypes({9501}), false, reklamieren),
        // The type switch shows it; the export filters work on the list as shown, the planning
        // list −43 has an export of its own.
        placed(5, "export", "Export Excel", {}, false,
               [](EntryCommands& c) {
                   if (c.node().typeCode == -43)
                       formByName(QStringLiteral("export_pemdal"), {QStringLiteral("export_planung")});
                   else
                       formByName(QStringLiteral("exfilter"), {c.node().typeCode});
               }),
        placed(6, "wscad", "WS-Cad", {}, false, formOnClick(QStringLiteral("wscad"))),
        placed(11, "Basebutton48", "SEPA", onTypes({32}, 57), false, formOnClick(QStringLiteral("sepa")),
               "Use of the SEPA mark is under licence from the European Payments Council"),
        placed(25, "Basebutton14", "NC-Dateien", [](const ToolbarContext& c) { return c.akt_typ == 2 && c.nuserlogin == 1; }, false,
               formOnClick(QStringLiteral("dstv-nc"))),
        placed(26, "Basebutton15", "MT940", onTypes({13}, 55), false, formOnClick(QStringLiteral("kauszug"))),
        placed(27, "Basebutton13", "DTAUS", onTypes({32}, 56), false, formOnClick(QStringLiteral("dtaus"))),
        placed(29, "dataline", "dataline", onTypes({8}), false,
               [](EntryCommands& c) { formByName(QStringLiteral("dataline"), QVariantList{QVariant(markedIds(c))}); }),
        placed(34, "Basebutton19", "Werkstoffe", onTypes({2}), false,
               [](EntryCommands& c) {
                   // Cleared before the form opens, so the main window is already set for the
                   // return when the form closes.
                   refreshOnReturn(c);
                   // The whole row list travels as one argument. The explicit QVariant ensures
                   // this; without it the braces could be read as a copy of the list, and each row
                   // would become an argument of its own.
                   formByName(QStringLiteral("wksanpassung"), QVariantList{QVariant(allRowsMarked(c))});
               }),
        placed(35, "neuepos", "Neue Pos.", neuePositionShown, false, neuePosition),
        placed(36, "Basebutton27", "TruTops Export", onTypes({11}), false, [](EntryCommands&) { routineByName(QStringLiteral("ExportXML")); }),
        placed(37, "Basebutton30", "auftragsb.Zeiten", onTypes({26}, 62), false,
               [](EntryCommands& c) {
                   // Without a user filter the person is passed as 0. The date comes from the
                   // current row, not from the marked ones.
                   const qint64 nuser = c.window().haupt().userFilter() ? c.window().haupt().userFilter()->nuser() : 0;
                   formByName(QStringLiteral("azist4"), {nuser, c.currentRow().value(QString::fromUtf8(fields::arbeitszeitist::azi_ddatum))});
               }),
        placed(40, "Basebutton26", "Legende", onTypes({8, 28, 9, 10, 11, 13, 14, 114, 51, 12, 19, 112, 119}, 54), true,
               [](EntryCommands& c) {
                   // The eight-series lists, 8 and 28, share one legend; the document types in the
                   // rule get the other.
                   const int typ = c.node().typeCode;
                   if (typ == 8 || typ == 28)
                       formByName(QStringLiteral("legende"));
                   else
                       formByName(QStringLiteral("legende2"));
               }),
        placed(44, "Basebutton64", "Lagerort umbuchen", onTypes({-2002}), false,
               [](EntryCommands& c) {
                   // Same order as for the materials: first the flag, then the form with all rows,
                   // each with its tick.
                   refreshOnReturn(c);
                   formByName(QStringLiteral("lagerumbuch"), QVariantList{QVariant(allRowsMarked(c))});
               }),
        placed(45, "Basebutton67", "Export Mandant", onTypes({2, 7001, 62, 63}), false,
               [](EntryCommands& c) {
                   // Checked here because formWithMarkedIds would open the form with an empty
                   // array as well.
                   if (c.marked().empty()) {
                       frame::basemsgbox(QStringLiteral("Bitte wählen Sie die Artikel aus, die an einen anderen Mandaten übertragen werden sollen!"),
                                         frame::IconExclamation, kMivo);
                       return;
                   }
                   // Builds the handler and calls it at once with the same c, which reuses the
                   // argument layout of the other exports.
                   formWithMarkedIds(QStringLiteral("exportarticlesintoclient"), "aArticleID")(c);
               }),
        placed(47, "Basebutton69", "EDI XML", onTypes({14}), false, formWithMarkedIds(QStringLiteral("zorder_export"), "aLieferscheine")),
        placed(50, "Basebutton74", "PPS", onTypes({2011}), true, formOnClick(QStringLiteral("fertigungsplanung"))),
        placed(53, "Basebutton36", "Bystronic PMC", onTypes({11}, 59), true,
               [](EntryCommands& c) {
                   // The setting selects one of two routes. With "1" an import form opens and the
                   // list is read again afterwards. Otherwise the marked ids go out with a 1 in
                   // front, so the arguments are 1 and {aID: ids}; that route needs a result set
                   // and does not read the list again.
                   if (frame::getglobsetting(QStringLiteral("pmcbysoft"), QStringLiteral("0")).trimmed() == u"1") {
                       formByName(QStringLiteral("import_bystronic"));
                       fullRefresh(c);
                   } else if (c.area().rows()) {
                       formWithMarkedIds(QStringLiteral("bystronic_pmc"), "aID", {1})(c);
                   }
               }),
        placed(54, "Basebutton37", "Export SBS", onTypes({8}), true,
               [](EntryCommands& c) {
                   // The routine's result is not evaluated, so the list is read again even if the
                   // export did not run.
                   routineByName(QStringLiteral("export_sbs"), {{QStringLiteral("ids"), markedIds(c)}});
                   fullRefresh(c);
               }),
        placed(57, "Basebutton45", "Berechnen", onTypes({13}), true, formOnClick(QStringLiteral("zeitenberechnen"))),
        placed(59, "Basebutton49", "Bystronic", onTypes({2011}), true,
               [](EntryCommands& c) {
                   // Takes nothing from the list, neither marks nor type; the reread afterwards
                   // picks up what may have changed meanwhile.
                   formByName(QStringLiteral("bystronic"));
                   fullRefresh(c);
               }),
    };
}

}  // namespace mivo::navigator
