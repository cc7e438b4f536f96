#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace mivo::db {
class Database;
}

namespace mivo::navigator {

// The cash-book folder of the year ("KAS_<year>" under "BU3", type 67), created by `user` when
// missing. Check and insert hold one counter row locked, so workstations starting at once
// create it once. True when the folder exists afterwards; `error` holds the German reason
// otherwise. `beforeCommit` runs between the check and the write.
bool ensureCashBookFolder(db::Database& db, int year, int user, QString* error = nullptr,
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

// The change documentation of a new program version: the form listing the changes since the
// date. It opens only when the shipped `dokumentation.dbf` has changes on or after the last
// start's date that are not internal (`dok_lint`); until it is registered such a start is
// answered with "nicht verfügbar".
using ChangeDocumentation = std::function<void(const QDate& since)>;
void setChangeDocumentation(ChangeDocumentation documentation);
int changeDocumentationRows(const QString& path, const QDate& from);

// The main window's notices for the logged-in user, in the order of its start: first the
// overdue deliveries (workstation setting "bestmeld" = "1"; handed to `overdueList` when there
// are any) and the cash-book folder of the year; after the group bar the due directives, then
// the change documentation, at most once per program start. A full refresh runs both again.
struct StartupNoticeWindows {
    std::function<void(const QVector<OverdueLine>&)> overdueList;  // the error list window, modeless
    std::function<void(const QString&)> status;                    // the status bar
};
void noticesBeforeGroups(db::Database& db, const QDate& today, const StartupNoticeWindows& windows);
void noticesAfterGroups(db::Database& db, const QDate& today, const StartupNoticeWindows& windows);

}  // namespace mivo::navigator
