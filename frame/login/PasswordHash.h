#pragma once

#include <QString>

namespace mivo::frame {

// Passwords are compared trimmed and upper-cased, as they always were.
QString normalizedPassword(const QString& entry);

// Salted PBKDF2-HMAC-SHA256 of the normalised entry, stored with its parameters:
// "$pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>" (fits per_cpass C(100)).
QString hashPassword(const QString& entry);
bool isPasswordHash(const QString& stored);

struct PasswordCheck {
    bool ok = false;
    // The stored value is plain text or a hash with weaker parameters: store hashPassword()
    // of the entry after the login succeeded.
    bool needsRehash = false;
};
// A hash verifies when the entry's hash with the stored salt and iterations matches; a plain
// value when its trimmed, upper-cased text equals the normalised entry.
PasswordCheck verifyPassword(const QString& entry, const QString& stored);

// Iterations of new hashes. Tests lower it to stay quick; hashes made with fewer iterations
// than the current count are renewed at the next login.
int passwordHashIterations();
void setPasswordHashIterations(int iterations);

}  // namespace mivo::frame
