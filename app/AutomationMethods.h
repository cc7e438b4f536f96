#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <functional>

namespace mivo::db {
class Database;
}
namespace mivo::expr {
class CommandRegistry;
}

namespace mivo::app {

// The answer to one automation call: a result, or the German reason nothing was done.
struct AutomationReply {
    bool ok = false;
    QString result;
    QString error;
    QJsonObject toJson() const;
    static AutomationReply fromJson(const QJsonObject& o);
};

// What the calls of other programs reach in the running program. The document take-over and
// the time terminal are started later from the event loop, so that the reply goes out first.
struct AutomationTarget {
    db::Database* database = nullptr;
    const expr::CommandRegistry* commands = nullptr;  // docmd runs only what is registered here
    std::function<void(std::function<void()>)> later = [](std::function<void()> f) { f(); };
};

// Class "app": umsatz(bereich, monat, jahr[, lrefresh]), schrott(bereich, jahr), docmd(text),
// inpmail(file, kind 1..7 or mode word), zeiterfassung(mode, code); class "test": hallo(database).
// Unknown classes, methods or arguments give an error reply and have no effect.
AutomationReply automationCall(const AutomationTarget& target, const QString& cls, const QString& method,
                               const QJsonArray& args);

// The turnover of the business unit whose short name is `bereich` (blanks around it ignored) in
// that month: 0 without a row; an unknown unit or two rows for the month are an error.
AutomationReply umsatz(db::Database& db, const QString& bereich, int monat, int jahr);
// The year's scrap of the first unit whose short name and `bereich` agree over the shorter of
// the two; an empty name names no unit.
AutomationReply schrott(db::Database& db, const QString& bereich, int jahr);
// The value of the open invoices (kind 13, not booked) of the open tenant; `datenbank` empty or
// naming that tenant (never another database: the call opens nothing).
AutomationReply hallo(db::Database& db, const QString& datenbank);

}  // namespace mivo::app
