#include "frame/rights/Rights.h"

#include "frame/core/AppContext.h"
#include "platform/db/Database.h"
#include "platform/db/TextMatch.h"

#include <memory>

namespace mivo::frame {

namespace {
constexpr int kRegistryKeyWidth = 20;
}  // namespace

RightsChecker::RightsChecker(db::Database& db) : db_(db) {}

QString RightsChecker::rowKey(const QString& key, int level, int right) {
    return QString::number(level) + QLatin1Char('|') + QString::number(right) + QLatin1Char('|') + key;
}

void RightsChecker::setMenuRegistry(const QVector<MenuRegistryEntry>& entries) {
    editions_.clear();
    typeKeys_.clear();
    for (const MenuRegistryEntry& e : entries) {
        const QString key = db::rightTrimmed(e.key).leftJustified(kRegistryKeyWidth, QLatin1Char(' '), true);
        if (!editions_.contains(key))
            editions_.insert(key, e.csystem);
        if (e.nstatus != 0 && !typeKeys_.contains(e.nstatus))
            typeKeys_.insert(e.nstatus, db::rightTrimmed(e.key));
    }
}

void RightsChecker::invalidate() { sets_.clear(); }

const RightsChecker::WorkingSet& RightsChecker::workingSet(int user) {
    if (const auto it = sets_.constFind(user); it != sets_.constEnd())
        return it.value();
    WorkingSet set;
    const QString live = db_.falseLiteral();
    QSet<int> groups;
    QSqlQuery g = db_.exec(QStringLiteral("SELECT z.akt_nkatid FROM katzuordnung z JOIN kategorien k ON "
                                          "k.kat_nid = z.akt_nkatid WHERE z.akt_nstatus = 8 AND z.akt_nzuord = ? "
                                          "AND z.row_deleted = %1 AND k.row_deleted = %1")
                               .arg(live),
                           {user});
    while (g.next())
        groups.insert(g.value(0).toInt());
    QSqlQuery q = db_.exec(QStringLiteral("SELECT ber_cobjkey, ber_nuser, ber_nuserg, ber_nrecht FROM berechtigungen "
                                          "WHERE row_deleted = %1 AND (ber_nuser = ? OR ber_nuserg > 0 OR "
                                          "ber_nuserg = -1)")
                               .arg(live),
                           {user});
    while (q.next()) {
        set.empty = false;
        const QString key = db::rightTrimmed(q.value(0).toString());
        const int rowUser = q.value(1).toInt();
        const int rowGroup = q.value(2).toInt();
        const int right = q.value(3).toInt();
        if (rowGroup == -1)
            set.rows.insert(rowKey(key, Row::Everybody, right));
        else if (rowGroup > 0) {
            if (groups.contains(rowGroup))
                set.rows.insert(rowKey(key, Row::Group, right));
        } else if (rowUser == user)
            set.rows.insert(rowKey(key, Row::User, right));
    }
    return sets_.insert(user, set).value();
}

bool RightsChecker::check(const QString& objectKey, int right, int user, bool notEverybody, int edition) {
    const QString key = db::rightTrimmed(objectKey);
    if (key.isEmpty())
        return true;
    if (right == 8) {
        const auto it = editions_.constFind(key.leftJustified(kRegistryKeyWidth, QLatin1Char(' '), true));
        if (it != editions_.constEnd() && it.value().mid(edition, 1) == QLatin1String("0"))
            return false;
    }
    if (user == 1)
        return true;
    const WorkingSet& set = workingSet(user);
    if (set.empty)
        return true;
    const auto has = [&](int level, int r) { return set.rows.contains(rowKey(key, level, r)); };
    bool answer = !notEverybody;
    for (int level : {int(Row::Everybody), int(Row::Group), int(Row::User)}) {
        if (level == Row::Everybody && notEverybody)
            continue;
        if (has(level, 0))
            answer = true;
        if (has(level, right))
            answer = false;
    }
    return answer;
}

bool RightsChecker::checkType(int typeCode, int right, int user, bool notEverybody, int edition) {
    // An unknown type code has no key, and an empty key passes as any empty key does.
    return check(typeKeys_.value(typeCode), right, user, notEverybody, edition);
}

namespace {
struct CheckerSlot {
    db::Database* db = nullptr;
    std::unique_ptr<RightsChecker> checker;
    QVector<MenuRegistryEntry> registry;
};
CheckerSlot& slot() {
    static CheckerSlot s;
    return s;
}

bool notEverybodyOf(int user) {
    AppContext& ctx = appContext();
    if (user == ctx.user.nuserlogin)
        return ctx.user.lnotjeder;
    db::Database& db = *ctx.tenant.database;
    return db.scalar(QStringLiteral("SELECT per_lnotjeder FROM person WHERE per_nid = ?"), {user}).toBool();
}
}  // namespace

RightsChecker& rightsChecker() {
    CheckerSlot& s = slot();
    db::Database* db = appContext().tenant.database;
    if (!s.checker || s.db != db) {
        if (!db)
            throw std::logic_error("rights check without a tenant database");
        s.db = db;
        s.checker = std::make_unique<RightsChecker>(*db);
        s.checker->setMenuRegistry(s.registry);
    }
    return *s.checker;
}

void setMenuRegistryEntries(const QVector<MenuRegistryEntry>& entries) {
    slot().registry = entries;
    if (slot().checker)
        slot().checker->setMenuRegistry(entries);
}

void invalidateRights() {
    if (slot().checker)
        slot().checker->invalidate();
}

bool berechtigung(const QString& objectKey, int right, int user) {
    if (db::rightTrimmed(objectKey).isEmpty())
        return true;
    AppContext& ctx = appContext();
    const int who = user == 0 ? ctx.user.nuserlogin : user;
    return rightsChecker().check(objectKey, right, who, notEverybodyOf(who), ctx.run.nsystem);
}

bool berechtigung(int typeCode, int right, int user) {
    AppContext& ctx = appContext();
    const int who = user == 0 ? ctx.user.nuserlogin : user;
    return rightsChecker().checkType(typeCode, right, who, notEverybodyOf(who), ctx.run.nsystem);
}

}  // namespace mivo::frame
