#pragma once

#include "frame/core/AppContext.h"

namespace mivo::db {
class Database;
}

namespace mivo::frame {

// Makes the person the logged-in user: nuserlogin and the user's globals from the person
// record (login name, full name, short code, administrator, department and price flags,
// plant). False, with the session left unchanged, when no live person has that id.
bool user_anmelden(db::Database& db, int personId, UserSession& session);
bool user_anmelden(int personId);  // on appContext() and its tenant database

// "Vorname Nachname", trimmed; empty when the person has neither.
QString fullName(const QString& firstName, const QString& lastName);
// Full name, or the login name when the full name is empty (status bar).
QString displayName(const UserSession& session);

}  // namespace mivo::frame
