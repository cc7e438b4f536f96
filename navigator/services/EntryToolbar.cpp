/*
 * Gives toolbar members their visibility rules and widths by list type, supplies the texts of
 * their option groups, and picks the accounting form for a list. completeEntryMember stores its
 * rules as functions that run later against a ToolbarContext, so they see the list type and rights
 * of that moment. Some of those rules ask fibuSetting, whereas fibuTransfer expects the accounting
 * program to be handed in as a number. Nothing here keeps state between calls.
 */
#include "navigator/services/EntryToolbar.h"

#include "frame/core/GlobalSettings.h"

#include <algorithm>
#include <initializer_list>

namespace mivo::navigator {
namespace {

// A context without a rights function grants every right; with one, its answer for the number
// decides.
bool right(const ToolbarContext& c, int n) { return !c.right || c.right(n); }

const int kCalendarTypes[] = {21, 27, 1021, 2021, 2027};

}  // namespace

// The fallback goes in as the default text and comes back again when the text found is no whole
// number: with fallback 0, " 3 " gives 3 and "abc" gives 0.
int fibuSetting(int fallback) {
    bool ok = false;
    const int value = frame::getglobsetting(QStringLiteral("fibu"), QString::number(fallback)).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// Changes the member in place. A name that no branch knows keeps the rule, width and enabling it
// came with, so any member can be passed through.
void completeEntryMember(ToolbarMember& m) {
    // The branches compare against the lower-cased name, so a new branch must spell its name in
    // lower case or it never matches.
    const QString name = m.name.toLower();
    // Long captions get room; the others keep the bar's width.
    if (name == u"wiederherstellen" || name == u"nachkalk")
        m.width = 130;
    else if (name == u"basebutton8" || name == u"datev")
        m.width = 110;
    if (name == u"revision") {
        m.rule = [](const ToolbarContext& c) { return among(c.akt_typ, {2, 62, 63, 64, 10, 11, 1235}) && right(c, 46); };
    } else if (name == u"basebutton8") {
        m.rule = [](const ToolbarContext& c) { return c.akt_typ == 11 && right(c, 58); };
    } else if (name == u"basebutton9") {
        m.rule = [](const ToolbarContext& c) { return among(c.akt_typ, {2, 62, 63}); };
        m.lAlwaysEnabled = true;  // enabled likewise: whenever it is shown
    } else if (name == u"basebutton70") {
        m.rule = [](const ToolbarContext& c) { return among(c.akt_typ, {12, 112, 19, 119, 4012, 1234}); };
    } else if (name == u"nachkalk") {
        m.rule = [](const ToolbarContext& c) { return among(c.akt_typ, {11, 1111}) && right(c, 51); };
    } else if (name == u"datev") {
        m.rule = [](const ToolbarContext& c) {
            // Read each time the rule runs, not when it is assigned. An unset or non-numeric
            // setting counts as 0 and hides the member, as 6 does.
            const int fibu = fibuSetting(0);
            return among(c.akt_typ, {-68, -69, -65, -165, -71, -72, -1065, -1165}) && fibu != 0 && fibu != 6;
        };
    } else if (name == u"basebutton17") {
        // "Bezahlt": the invoice and credit-note lists, enabled whenever shown.
        m.rule = [](const ToolbarContext& c) { return among(c.akt_typ, {13, 32, 51, 1032}); };
        m.lAlwaysEnabled = true;
    } else if (name == u"wareneingang") {
        // The goods receipt of the current purchase order.
        m.rule = [](const ToolbarContext& c) { return c.akt_typ == 12 && right(c, 32); };
        m.lAlwaysEnabled = true;
    } else if (name == u"basebutton6") {
        // The invoice check of purchase orders and returns of the marked rows.
        m.rule = [](const ToolbarContext& c) { return among(c.akt_typ, {12, 3012}) && right(c, 33); };
        m.lAlwaysEnabled = true;
        m.width = 120;
    } else if (name == u"basebutton24") {
        m.rule = [](const ToolbarContext& c) { return c.akt_typ == 2012 && right(c, 35); };
        m.lAlwaysEnabled = true;
        m.width = 130;
    } else if (name == u"basebutton38") {
        // "Einkauf": the purchasing launcher of the current order.
        m.rule = [](const ToolbarContext& c) { return c.akt_typ == 11 && right(c, 52); };
    } else if (name == u"materialanfargen" || name == u"basebutton12" || name == u"brennanfrage" || name == u"brennauftrag") {
        // Requests and burn documents from the marked order bills of material.
        m.rule = [](const ToolbarContext& c) { return c.akt_typ == 9500; };
        m.lAlwaysEnabled = true;
        m.width = name == u"basebutton12" ? 150 : 120;
    } else if (name == u"basebutton47") {
        // The fallback 0 is not 1, so without the setting this member stays hidden.
        m.rule = [](const ToolbarContext& c) { return c.akt_typ == 32 && fibuSetting(0) == 1; };
    } else if (name == u"basebutton35") {
        m.rule = [](const ToolbarContext& c) { return c.akt_typ == 65 && fibuSetting(0) == 1; };
    } else if (name == u"papierkorb") {
        // Entry lists only: the computed lists (negative codes) have no bin of their own.
        m.rule = [](const ToolbarContext& c) { return c.akt_typ > 0 && right(c, 47); };
    } else if (name == u"kalender") {
        m.rule = [](const ToolbarContext& c) {
            for (int t : kCalendarTypes)
                if (t == c.akt_typ)
                    return true;
            return false;
        };
        // Five options of 80 each, 400 in total; the count has to follow the captions in
        // optionGroupCaptions.
        m.width = 5 * 80;
    } else if (name == u"basebutton5") {
        m.rule = [](const ToolbarContext& c) { return c.akt_typ == -2002; };
        m.width = 110;
    } else if (name == u"preise") {
        m.rule = [](const ToolbarContext& c) { return c.akt_typ == -2002; };
    } else if (name == u"basebutton3") {
        m.rule = [](const ToolbarContext& c) { return c.akt_typ == -2002; };
        // A wider incoming width is kept: 90 becomes 120, but 150 stays 150.
        m.width = std::max(m.width, 120);  // "Bestände erfassen" whole
    } else if (name == u"umbuchung") {
        m.rule = [](const ToolbarContext& c) { return among(c.akt_typ, {-3001, -3002}); };
        m.lAlwaysEnabled = true;  // enabled likewise: whenever it is shown
    } else if (name == u"planung") {
        m.rule = [](const ToolbarContext& c) { return c.akt_typ == -43; };
        // Three options of 90 each, 270 in total, again matching the number of captions.
        m.width = 3 * 90;
    }
}

// The position in the list stands for the option's value: in "kalender", "Woche" is value 3, so
// reordering changes what a choice means. Names are compared as given, without the lower-casing of
// completeEntryMember, and an unknown one gives an empty list.
QStringList optionGroupCaptions(const QString& member) {
    if (member == u"kalender")
        return {QStringLiteral("Tagesansicht"), QStringLiteral("Arbeitswoche"), QStringLiteral("Woche"), QStringLiteral("Monat"),
                QStringLiteral("Liste")};
    if (member == u"planung")
        return {QStringLiteral("Tagesansicht"), QStringLiteral("Woche"), QStringLiteral("Wochenansicht")};
    if (member == u"commandgroup1")
        return {QStringLiteral("Standardansicht"), QStringLiteral("Positionsansicht")};
    return {};
}

// Runs parallel to optionGroupCaptions: both need the same count and order for each member.
QStringList optionGroupTips(const QString& member) {
    if (member == u"kalender")
        return {QStringLiteral("Tagesansicht"), QStringLiteral("Arbeitswochenansicht"), QStringLiteral("Wochenansicht"),
                QStringLiteral("Monatsansicht"), QStringLiteral("Listenansicht")};
    // The empty third tip holds its place so that the list is as long as the three captions.
    if (member == u"planung")
        return {QStringLiteral("Tagesansicht"), QStringLiteral("Arbeitswochenansicht"), QString()};
    if (member == u"commandgroup1")
        return {QStringLiteral("Tagesansicht"), QStringLiteral("Arbeitswochenansicht")};
    return {};
}

// Sorts the list type into a group first, then lets the accounting program choose the form. A
// program without a case, such as 0 or 6, returns the empty result, which opens nothing.
FibuTransfer fibuTransfer(int fibu, int t) {
    const bool outgoing = t == -68 || t == -69;
    const bool incoming = t == -71 || t == -72;
    const bool special = t == -1065 || t == -1165;
    FibuTransfer out;
    switch (fibu) {
    case 1:
        // Types in none of the three groups, such as -65 and -165, end at "datev2".
        out.form = outgoing ? QStringLiteral("datev") : incoming ? QStringLiteral("datev3") : special ? QStringLiteral("datev4") : QStringLiteral("datev2");
        break;
    case 2:
    case 5: {
        // Outgoing and incoming per program, named whole so that a check of the called names
        // sees them.
        static const char* const kBuchenFormNames[2][2] = {{"reg_buchen_khk", "erg_buchen_khk"},
                                                           {"reg_buchen_simba", "erg_buchen_simba"}};
        // The row stands for the program and the column for the direction: program 5 with type -71
        // reads [1][1], "erg_buchen_simba". Special types leave the form empty and set notYet.
        if (special)
            out.notYet = true;
        else
            out.form = QString::fromLatin1(kBuchenFormNames[fibu == 2 ? 0 : 1][incoming ? 1 : 0]);
        break;
    }
    case 3: {
        // One form serves these lists, told apart by its arguments: -72 gives "eingangsrechnungen"
        // with true, -71 the same word with false.
        const bool cancelled = t == -69 || t == -72 || t == -165;
        if (outgoing)
            out.args = {QStringLiteral("ausgangsrechnungen"), cancelled};
        else if (incoming)
            out.args = {QStringLiteral("eingangsrechnungen"), cancelled};
        else if (t == -65 || t == -165)
            out.args = {QStringLiteral("zahlungen"), cancelled};
        // A type such as -1065 has set no arguments, so the form stays empty too and nothing
        // opens.
        if (!out.args.isEmpty())
            out.form = QStringLiteral("gdi");
        break;
    }
    default: break;
    }
    return out;
}

}  // namespace mivo::navigator
