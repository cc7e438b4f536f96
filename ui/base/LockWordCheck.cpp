/*
 * Checks an entered lock word against the stored hash and counts wrong entries. The store is a
 * pair of functions, so confirm() needs no knowledge of where the hash is kept; either function
 * may be unset.
 */
#include "ui/base/LockWordCheck.h"

#include "frame/core/GlobalSettings.h"
#include "frame/login/PasswordHash.h"

namespace mivo::ui {

LockWordStore LockWordStore::globalSetting() {
    const QString key = QStringLiteral("Administratorsperre");
    // Both functions hold their own copy of the key, as they outlive this call.
    return {[key] { return frame::getglobsetting(key); },
            [key](const QString& hash) { frame::saveglobsetting(key, hash, {}, false, true); }};
}

LockWordCheck::Outcome LockWordCheck::confirm(const QString& entry) {
    if (entry.trimmed().isEmpty())
        return Empty;
    const QString stored = store_.load ? store_.load() : QString();
    const frame::PasswordCheck check = stored.trimmed().isEmpty() ? frame::PasswordCheck{}
                                                                   : frame::verifyPassword(entry, stored);
    if (check.ok) {
        // A stored value can be renewed only here, while the correct word is at hand in plain
        // text.
        if (check.needsRehash && store_.save)
            store_.save(frame::hashPassword(entry));
        attempts_ = 0;
        return Correct;
    }
    ++attempts_;
    // The count stays up after the third wrong word: a fourth is again ThirdStrike, until a
    // correct word resets it.
    return attempts_ >= 3 ? ThirdStrike : Wrong;
}

void LockWordCheck::setLockWord(LockWordStore& store, const QString& word) {
    if (store.save)
        store.save(frame::hashPassword(word));
}

QString LockWordCheck::message(Outcome outcome) {
    switch (outcome) {
    case Empty: return QStringLiteral("Bitte geben Sie ein Passwort ein!");
    case Wrong: return QStringLiteral("Falsches Passwort!");
    case ThirdStrike: return QStringLiteral("Sie haben die Zugangsberechtigung zum dritten Male verletzt!");
    case Correct: break;
    }
    return {};
}

QString LockWordCheck::title(Outcome outcome) {
    switch (outcome) {
    case Empty: return QStringLiteral("Tessavorn");
    case Wrong: return QStringLiteral("Sicherheitsverletztung");
    case ThirdStrike: return QStringLiteral("Sicherheitsverletzung");
    case Correct: break;
    }
    return {};
}

}  // namespace mivo::ui
