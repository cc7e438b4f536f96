#pragma once

#include <QDate>
#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::frame {

// One documented change of a global setting (table `globdoku` of the tenant).
struct GlobDokuEntry {
    int user = 0;
    QString pc;    // workstation identification
    QDate date;
    QString doku;  // the user's reason, at most 45 characters
};

// Where documented changes go; the tenant provides it. append() throws on failure.
class GlobDokuSink {
public:
    virtual ~GlobDokuSink() = default;
    virtual void append(const GlobDokuEntry& entry) = 0;
};

// Writes into the tenant's `globdoku` table.
class DatabaseGlobDoku : public GlobDokuSink {
public:
    explicit DatabaseGlobDoku(db::Database& db) : db_(db) {}
    void append(const GlobDokuEntry& entry) override;

private:
    db::Database& db_;
};

inline constexpr int globDokuWidth = 45;

}  // namespace mivo::frame
