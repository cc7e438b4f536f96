// "Etikettendruck": the label layout over the marked articles, previewed and printed from there.
#include "ui/main/ToolbarMembersList.h"
#include "ui/main/ToolbarMembersListParts.h"

#include "articles/forms/ArtikelEtiketten.h"
#include "platform/db/DataSession.h"
#include "ui/main/EntryCommands.h"
#include "ui/main/Hauptfrm.h"

namespace mivo::nav {

namespace {

void etikettendruck(EntryCommands& c) {
    db::DataSession session(c.window().haupt().database());
    articles::etikettenDrucken(articles::etikettenZeilen(session, c.marked()));
}

}  // namespace

std::vector<PlacedMember> labelMembers() { return {placed(49, "Basebutton72", "Etikettendruck", onTypes({2}), true, etikettendruck)}; }

}  // namespace mivo::nav
