#include "frame/rights/Rights.h"

#include "frame/core/AppContext.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "platform/db/TextMatch.h"

#include <memory>

namespace mivo::frame {

namespace {
constexpr int kRegistryKeyWidth = 20;
namespace Z = mivo::fields::katzuordnung;
namespace K = mivo::fields::kategorien;
namespace B = mivo::fields::berechtigungen;
namespace P = mivo::fields::person;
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
    QSqlQuery g = db_.exec(db::sqlText(u"SELECT z.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE z.{} = 8 AND z.{} = ? "
                                       "AND z.row_deleted = %1 AND k.row_deleted = %1",
                                       Z::akt_nkatid, Z::kTable, K::kTable, K::kat_nid, Z::akt_nkatid,
                                       Z::akt_nstatus, Z::akt_nzuord)
                               .arg(live),
                           {user});
    while (g.next())
        groups.insert(g.value(0).toInt());
    QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE row_deleted = %1 AND ({} = ? OR {} > 0 OR {} = -1)",
                                       B::ber_cobjkey, B::ber_nuser, B::ber_nuserg, B::ber_nrecht, B::kTable,
                                       B::ber_nuser, B::ber_nuserg, B::ber_nuserg)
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
    return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_lnotjeder, P::kTable, P::per_nid), {user}).toBool();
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
