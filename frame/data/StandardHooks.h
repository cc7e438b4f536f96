#pragma once

#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::frame {

// Registers the commit steps every tenant session of the program has (once each): the save
// stamps and first-line copies, then the change history; and makes `userId` (nuserlogin) the
// session's user for writes whose commit names none. What a single save adds (its user, the
// form's lchangedreally) travels with that commit's options, never through globals.
void attachStandardHooks(db::DataSession& session, int userId);

// From now on every new session gets the standard hooks, for the user `currentUser` names when
// the session is made (the logged-in user; 0 before the login).
void attachStandardHooksToEverySession(std::function<int()> currentUser);

}  // namespace mivo::frame
