#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace mivo::db {
class Database;
}

namespace mivo::nav {

// The cash-book folder of the year ("KAS_<year>" under "BU3", type 67), created when missing.
// A refused commit whose folder another workstation wrote meanwhile counts as success. True
// when the folder exists afterwards; `error` holds the German reason otherwise.
// `beforeCommit` runs between the check and the write (where another workstation may write).
bool ensureCashBookFolder(db::Database& db, int year, QString* error = nullptr,
                          const std::function<void()>& beforeCommit = {});

// One line per purchase order of the user with an open position whose delivery date
// (confirmed date, first date, the order's dates, in this order) lies before `today`.
struct OverdueLine {
    QString text;  // "Bestellung <nr> Liefertermin überschritten"
    qint64 bes_nid = 0;
};
QVector<OverdueLine> overdueDeliveries(db::Database& db, int user, const QDate& today);

// Whether a directive with the interval (1 daily .. 6 yearly) is due, given the user's last
// acknowledgement (invalid = never).
bool directiveDue(int interval, const QDate& lastAcknowledged, const QDate& today);

struct DueDirective {
    qint64 ano_nid = 0;
    QStringList attachments;  // empty lines removed
};
// Directives valid from today or earlier, addressed to one of the ids of `curpgr` (the user,
// the negated ids of the user's groups, 0), due by their interval; each once.
QVector<DueDirective> dueDirectives(db::Database& db, int user, const QVector<qint64>& curpgr,
                                    const QDate& today);

// The user and the negated folder ids of the user's groups (folders of type 8 the user is
// filed into), then 0: the targets a directive may name.
QVector<qint64> userGroupTargets(db::Database& db, int user);

// The directive window; until it is registered, a due directive is answered with
// "nicht verfügbar" and nothing is recorded.
using DirectiveWindow = std::function<void(qint64 ano_nid, const QStringList& attachments)>;
void setDirectiveWindow(DirectiveWindow window);
void showDirective(const DueDirective& directive);

}  // namespace mivo::nav
