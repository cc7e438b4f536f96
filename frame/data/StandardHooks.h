#pragma once

namespace mivo::db {
class DataSession;
}

namespace mivo::frame {

// Registers the commit steps every tenant session of the program has (once each): the save
// stamps and first-line copies, then the change history; and makes `userId` (nuserlogin) the
// session's user for writes whose commit names none. What a single save adds (its user, the
// form's lchangedreally) travels with that commit's options, never through globals.
void attachStandardHooks(db::DataSession& session, int userId);

}  // namespace mivo::frame
