// "Etikettendruck": the label layout over the marked articles, previewed and printed from there.
#include "navigator/ToolbarMembersList.h"
#include "navigator/ToolbarMembersListParts.h"

#include "articles/forms/ArtikelEtiketten.h"
#include "platform/db/DataSession.h"
#include "navigator/EntryCommands.h"
#include "navigator/Hauptfrm.h"

namespace mivo::navigator {

namespace {

void etikettendruck(EntryCommands& c) {
    db::DataSession session(c.window().haupt().database());
    articles::etikettenDrucken(articles::etikettenZeilen(session, c.marked()));
}

}  // namespace

std::vector<PlacedMember> labelMembers() { return {placed(49, "Basebutton72", "Etikettendruck", onTypes({2}), true, etikettendruck)}; }

}  // namespace mivo::navigator
