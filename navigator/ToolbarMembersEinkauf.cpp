/*
 * Registers the commands that turn marked list rows into purchase enquiries, orders and production
 * orders, merge documents, or group rows and undo the grouping. Most handlers follow one path:
 * they copy what they need from the list, do the work in a short-lived database session with the
 * standard hooks attached, and read the list again once that session is closed. The rules attached
 * at registration decide by list type, and for merging also by a setting or a right, where a
 * command appears.
 */
#include "navigator/ToolbarMembers.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/StandardHooks.h"
#include "frame/locks/RecordLocks.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/DataSession.h"
#include "production/listcommands/Produktionsauftrag.h"
#include "production/listcommands/Raffen.h"
#include "purchase/fromlist/Anfragen.h"
#include "purchase/fromlist/Zusammenfassen.h"
#include "navigator/EntryCommands.h"
#include "navigator/Hauptfrm.h"
#include "navigator/ListArea.h"

namespace mivo::navigator {
namespace {

// The marked rows of the list, each as its columns by name (one row per marked entry).
std::vector<QVariantMap> markierteZeilen(EntryCommands& c) {
    // Follows the order of the marks, not that of the list. A marked id without a row in the
    // current result set is skipped, so the result can be shorter than the selection.
    std::vector<QVariantMap> out;
    const lists::ResultSet* rows = c.area().rows();
    if (!rows)
        return out;
    for (qint64 id : c.marked()) {
        const int r = rows->rowOf(id);
        if (r < 0)
            continue;
        QVariantMap m;
        for (int k = 0; k < rows->names().size(); ++k)
            m.insert(rows->names().at(k), rows->value(r, k));
        out.push_back(std::move(m));
    }
    return out;
}

// The hooks are attached before fn sees the session, so they cover all it does. The session ends
// with this function, which means fn must not keep a reference to it, and a relist placed after
// the call runs without it.
template <class Fn>
void mitSitzung(EntryCommands& c, Fn fn) {
    db::DataSession session(c.window().haupt().database());
    frame::attachStandardHooks(session, frame::appContext().user.nuserlogin);
    fn(session);
}

void anfragen(EntryCommands& c, int ntyp) {
    c.window().haupt().refreshState().noactivate = false;
    const int liste = c.node().typeCode;
    // The rows are copied out before the session opens, so the work does not depend on the list
    // staying as it is.
    const std::vector<QVariantMap> zeilen = markierteZeilen(c);
    mitSitzung(c, [&](db::DataSession& s) { purchase::fromlist::anfragen(s, ntyp, liste, zeilen); });
    c.relist(false);
}

void zusammenfassen(EntryCommands& c) {
    // Delivery notes, type 14, go through a subsystem of their own that receives no marks from
    // here. The list is read again whatever it answers.
    if (c.node().typeCode == 14) {
        QVariantMap antwort;
        nav::runSubsystem(QStringLiteral("lieferschein_zusammenfassen"), {}, antwort);
        c.relist(true);
        return;
    }
    const std::vector<qint64> belege = c.marked();
    // Carries the outcome out of the session block. If neu is 0 no new document came about, and
    // the list with its marks is left alone.
    bool fertig = false;
    mitSitzung(c, [&](db::DataSession& s) {
        fertig = purchase::fromlist::zusammenfassen(s, belege, frame::processRecordLocks()).neu != 0;
    });
    if (fertig)
        c.relist(true);
}

void raffen(EntryCommands& c, bool aufheben) {
    const std::vector<QVariantMap> zeilen = markierteZeilen(c);
    mitSitzung(c, [&](db::DataSession& s) {
        if (aufheben)
            production::listcommands::aufheben(s, zeilen);
        else
            production::listcommands::raffen(s, zeilen);
    });
    c.relist(true);
}

void produktionsauftrag(EntryCommands& c) {
    c.window().haupt().refreshState().noactivate = false;
    const int liste = c.node().typeCode;
    const std::vector<QVariantMap> zeilen = markierteZeilen(c);
    mitSitzung(c, [&](db::DataSession& s) { production::listcommands::produktionsauftrag(s, liste, zeilen); });
    c.relist(false);
}

}  // namespace

void addEinkaufMembers() {
    MemberCommand bestellen;
    bestellen.name = QStringLiteral("bestellen");
    bestellen.caption = QStringLiteral("Bestellen");
    bestellen.click = [](EntryCommands& c) { anfragen(c, 12); };

    MemberCommand anfrage;
    anfrage.name = QStringLiteral("anfrage");
    anfrage.caption = QStringLiteral("Anfragen");
    anfrage.rule = [](const ToolbarContext& t) { return among(t.akt_typ, {-3001, 40}); };
    anfrage.click = [](EntryCommands& c) { anfragen(c, 19); };

    MemberCommand merge;
    merge.name = QStringLiteral("zusammenfassen");
    merge.caption = QStringLiteral("Zusammenfassen");
    merge.rule = [](const ToolbarContext& t) {
        // Decided by the setting alone: right 34 is not consulted for type 14, and anything but
        // "1" hides the command there.
        if (t.akt_typ == 14)
            return frame::gettestsetting(QStringLiteral("zusammenfassenFuerLieferscheine")).trimmed() == u"1";
        // The node's own right check goes before the general one. If neither is set, the command
        // is shown on the listed types; otherwise right 34 must be granted.
        const auto& recht = t.nodeRight ? t.nodeRight : t.right;
        return among(t.akt_typ, {12, 112, 19, 119, 4012, 1214}) && (!recht || recht(34));
    };
    merge.click = zusammenfassen;

    MemberCommand raffen1;
    raffen1.name = QStringLiteral("raffen");
    raffen1.caption = QStringLiteral("Raffen");
    raffen1.click = [](EntryCommands& c) { raffen(c, false); };

    MemberCommand raffen2;
    raffen2.name = QStringLiteral("raffen2");
    raffen2.caption = QStringLiteral("aufheben");
    raffen2.click = [](EntryCommands& c) { raffen(c, true); };

    MemberCommand produktion;
    produktion.name = QStringLiteral("Basebutton25");
    produktion.caption = QStringLiteral("Produktionsauftrag");
    produktion.rule = [](const ToolbarContext& t) { return among(t.akt_typ, {-3001, -3002, -1299}); };
    produktion.lAlwaysEnabled = true;
    produktion.click = produktionsauftrag;

    addMemberCommands({bestellen, anfrage, merge, raffen1, raffen2, produktion});
}

}  // namespace mivo::navigator
