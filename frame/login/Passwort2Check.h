#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::frame {

// The administrator password prompt's decisions, without widgets. Normal mode accepts the
// password of the person named "Admin" or of any administrator (per_ladmin); system mode
// accepts the caller's access word (or the word of its hash), both compared without case. Two wrong entries are
// allowed; the third confirmation closes the prompt refused.
class Passwort2Check {
public:
    Passwort2Check(db::Database* db, bool systemMode, const QString& accessWord = {});

    enum class Step {
        Accepted,     // lpasswd true, close
        TryAgain,     // a message was shown, the prompt stays
        ClearAndTry,  // as TryAgain, and the field is emptied
        Closed,       // refused for good, close with lpasswd false
    };
    Step confirm(const QString& entry);
    bool lpasswd() const { return lpasswd_; }

private:
    bool adminPasswordMatches(const QString& entry);
    db::Database* db_;
    bool systemMode_;
    QString accessWord_;
    int attempts_ = 0;
    bool lpasswd_ = false;
};

}  // namespace mivo::frame
