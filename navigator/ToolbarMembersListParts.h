#pragma once
// What the members of ToolbarMembersList*.cpp share: their place in the bar, the phrases of
// their rules and what follows their commands.

#include "navigator/ToolbarMembers.h"

#include <QVariantList>
#include <initializer_list>
#include <vector>

namespace mivo::navigator {

// A member with its place among the list members (left to right).
struct PlacedMember {
    int place = 0;
    MemberCommand member;
};
std::vector<PlacedMember> importMembers();
std::vector<PlacedMember> handoverMembers();
std::vector<PlacedMember> noteMembers();
std::vector<PlacedMember> viewMembers();
std::vector<PlacedMember> outsideMembers();
std::vector<PlacedMember> labelMembers();
// One member: its place, name, caption, rule, whether it is enabled whenever shown, command.
PlacedMember placed(int place, const char* name, const char* caption, std::function<bool(const ToolbarContext&)> rule, bool always,
                    std::function<void(EntryCommands&)> click, const char* toolTip = "");

// Rules: shown on the list types named, with a right on the folder key (akt_ckey), or on the
// node key (rights 32 to 35).
std::function<bool(const ToolbarContext&)> onTypes(std::vector<int> types, int right = 0);
bool hasRight(const ToolbarContext& c, int right);

// Refresh on return: the main window refreshes on its next activation if asked to.
void refreshOnReturn(EntryCommands& c);
// Requests a refresh (with the folder tree).
void requestRefresh(bool tree);
// A full refresh at once: the list is queried anew.
void fullRefresh(EntryCommands& c);
// The marked ids (`aid`), and every row as a pair (marked, id) (`aartikel`).
QVariantList markedIds(const EntryCommands& c);
QVariantList allRowsMarked(const EntryCommands& c);
// A form or routine of another subsystem by its name ("… nicht verfügbar" when not there).
// Names are written as QStringLiteral at the call, so that the check of names left empty sees
// them (these helpers and the members' *OnClick ones are in its patterns).
bool formByName(const QString& name, const QVariantList& args = {}, bool modal = false);
bool routineByName(const QString& name, const QVariantMap& args = {});

}  // namespace mivo::navigator
