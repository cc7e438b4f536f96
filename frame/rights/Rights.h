#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

#include <map>
#include <tuple>

namespace mivo::db {
class Database;
}

namespace mivo::frame {

// One row of the menu registry as the rights check reads it.
struct MenuRegistryEntry {
    QString key;
    QString csystem;  // one character per edition: "1" belongs to it, "0" does not
    int nstatus = 0;  // entry type code
};

// Rights are stored as denials in `berechtigungen`; a row with right 0 grants everything back
// at its level. Levels apply in the order everybody (ber_nuserg -1), the user's groups, the
// user; the last level with a row for the key and right 0 or the asked right decides.
// The working sets are read once per user and kept until invalidate().
class RightsChecker {
public:
    explicit RightsChecker(db::Database& db);

    bool check(const QString& objectKey, int right, int user, bool notEverybody, int edition);
    // A numeric entry type code is mapped to its registry key by nstatus.
    bool checkType(int typeCode, int right, int user, bool notEverybody, int edition);

    void setMenuRegistry(const QVector<MenuRegistryEntry>& entries);
    // Rights rows or group memberships changed: every working set is read again.
    void invalidate();

private:
    struct Row {
        QString key;
        int right = 0;
        enum Level { Everybody, Group, User } level = Everybody;
    };
    struct WorkingSet {
        bool empty = true;
        // (key, level, right) present
        QSet<QString> rows;
    };
    const WorkingSet& workingSet(int user);
    static QString rowKey(const QString& key, int level, int right);

    db::Database& db_;
    QHash<int, WorkingSet> sets_;
    QHash<QString, QString> editions_;  // padded key -> csystem
    QHash<int, QString> typeKeys_;      // nstatus -> key
};

// The check for windows: the logged-in user (or the given one) on appContext()'s tenant.
// An empty key passes; user 1 passes everything but the edition test of right 8.
bool berechtigung(const QString& objectKey, int right, int user = 0);
bool berechtigung(int typeCode, int right, int user = 0);
// The process-wide checker of the tenant database (created on first use).
RightsChecker& rightsChecker();
void invalidateRights();
// The menu registry's keys and editions (loaded with the menu; empty until then).
void setMenuRegistryEntries(const QVector<MenuRegistryEntry>& entries);

}  // namespace mivo::frame
