#include "frame/login/Passwort2Check.h"

#include "frame/dialogs/MessageService.h"
#include "frame/login/PasswordHash.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::frame {

namespace P = mivo::fields::person;

Passwort2Check::Passwort2Check(db::Database* db, bool systemMode, const QString& accessWord)
    : db_(db), systemMode_(systemMode), accessWord_(accessWord) {}

bool Passwort2Check::adminPasswordMatches(const QString& entry) {
    if (!db_)
        return false;
    QSqlQuery q = db_->exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE row_deleted = %1 ORDER BY {}", P::per_cname,
                                        P::per_cpass, P::per_ladmin, P::kTable, P::per_nid)
                                .arg(db_->falseLiteral()));
    while (q.next()) {
        const bool admin = q.value(0).toString().trimmed().compare(QLatin1String("Admin"), Qt::CaseInsensitive) == 0 ||
                           q.value(2).toBool();
        if (admin && verifyPassword(entry, q.value(1).toString()).ok)
            return true;
    }
    return false;
}

Passwort2Check::Step Passwort2Check::confirm(const QString& entry) {
    lpasswd_ = false;
    if (attempts_ >= 2) {
        basemsgbox(QStringLiteral("Sie haben die Zugangsberechtigung zum dritten Male verletzt"), IconStop,
                   QStringLiteral("Sicherheitsverletzung"));
        return Step::Closed;
    }
    const QString e = entry.trimmed();
    if (e.isEmpty()) {
        basemsgbox(QStringLiteral("Bitte geben Sie ein Passwort ein"), IconStop, QStringLiteral("Passwort?"));
        return Step::TryAgain;
    }
    ++attempts_;
    if (systemMode_) {
        // The installation's lock word is kept as a hash; an older plain word still counts.
        const QString word = accessWord_.trimmed();
        const bool matches = isPasswordHash(word) ? verifyPassword(e, word).ok
                                                  : !word.isEmpty() && e.compare(word, Qt::CaseInsensitive) == 0;
        if (matches) {
            lpasswd_ = true;
            return Step::Accepted;
        }
        basemsgbox(QStringLiteral("Bitte geben Sie das Passwort erneut ein"), IconStop, QStringLiteral("Passwort?"));
        return Step::ClearAndTry;
    }
    if (adminPasswordMatches(e)) {
        lpasswd_ = true;
        return Step::Accepted;
    }
    basemsgbox(QStringLiteral("Sie haben keine Berechtigung"), IconStop, QStringLiteral("Sicherheitsverletztung"));
    return Step::TryAgain;
}

}  // namespace mivo::frame
