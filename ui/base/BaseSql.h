#pragma once

#include <QString>
#include <QVariantHash>

namespace mivo::db {
class DataSession;
}

namespace mivo::ui {

// A connection to an outside data source over ODBC (Qt's ODBC driver on unixODBC). Statements
// name their parameters as ?name; the values come from the caller's variables and are always
// bound. Results land in a local cursor of the caller's session.
class BaseSql {
public:
    explicit BaseSql(db::DataSession& session);
    ~BaseSql();
    BaseSql(const BaseSql&) = delete;
    BaseSql& operator=(const BaseSql&) = delete;

    // Connects with the ODBC connection string (a DSN or "Driver=...;..."). On failure
    // `lasterror` holds the driver's message (never the string itself, it may hold a password)
    // and nothing is shown: the caller says what failed, with lasterror as the detail.
    bool setCdsn(const QString& connectionString);
    bool connected() const;
    // Runs one statement into the cursor (default "curresult"), sets `ncount` to its rows (0 for
    // a statement without a result set). Its ?name values are bound checked (db::prepareNamed).
    // A failure is shown with the statement and leaves the cursor as it was.
    bool exec(const QString& statement, const QVariantHash& variables = {},
              const QString& cursor = QStringLiteral("curresult"));
    void disconnect();
    // The connection's own transaction: autocommit is off from begin() to commit() or
    // rollback(), so statements of the outside database's driver are undone together.
    bool begin();
    bool commit();
    void rollback();

    QString lasterror;  // empty after a success
    int ncount = 0;

private:
    bool fail(const QString& lead, const QString& detail);
    db::DataSession& session_;
    QString connection_;
};

}  // namespace mivo::ui
