/*
 * Creates the yearly cash-book folder, lists a user's overdue purchase orders, and selects and
 * shows the directives that are due. userGroupTargets yields ids in the form dueDirectives expects
 * as `curpgr`; showDirective then passes one resulting directive to the callback stored by
 * setDirectiveWindow. The queries leave out rows marked deleted, through live(). Folder creation
 * is the one step that writes to the database: acknowledgements of directives are read here, not
 * recorded.
 */
#include "ui/main/services/StartupNotices.h"

#include "schema/Fields.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"

#include <QRegularExpression>
#include <QSet>

namespace mivo::nav {
namespace {

// Builds the condition for rows not marked deleted, with the false literal of the connected
// engine. The qualifier carries its own dot: "b." gives b."row_deleted" = ..., which a join needs
// because both tables have that column.
QString live(db::Database& db, const QString& qualifier = {}) {
    return QStringLiteral("%1\"row_deleted\" = %2").arg(qualifier, db.falseLiteral());
}
// A selected date: typed on PostgreSQL, the stored text on SQLite; the empty date is invalid.
QDate asDate(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
        // Year 1 or earlier stands for an empty date, so callers can test isValid() alone and fall
        // back to another date.
        const QDate d = v.toDate();
        return d.year() <= 1 ? QDate() : d;
    }
    // Ten characters cover the ISO date, so "2024-03-05 00:00:00" is read as 5 March 2024. Null or
    // empty text gives an invalid date.
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() && d.year() > 1 ? d : QDate();
}

DirectiveWindow& directiveWindow() {
    // The one callback shared by setDirectiveWindow and showDirective, created empty on first use.
    static DirectiveWindow window;
    return window;
}

}  // namespace

bool ensureCashBookFolder(db::Database& db, int year, QString* error, const std::function<void()>& beforeCommit) {
    namespace kat = fields::kategorien;
    // The year is padded to four digits in the key (987 gives KAS_0987), while the visible text
    // below uses the plain number.
    const QString key = QStringLiteral("KAS_%1").arg(year, 4, 10, QLatin1Char('0'));
    // A lambda because the same check runs twice: before the insert, and again after a refused
    // commit.
    auto exists = [&] {
        return db.scalar(db::sqlText(u"SELECT count(*) FROM {} WHERE {} = ? AND %1", tables::kategorien, kat::kat_ckey)
                             .arg(live(db)),
                         {key})
                   .toLongLong() > 0;
    };
    if (exists())
        return true;
    db::DataSession session(db);
    const QString alias = QString::fromLatin1(tables::kategorien);
    frame::neuer_datensatz(session, alias, QString::fromLatin1(kat::kat_nid));
    db::Cursor& c = *session.cursor(alias);
    c.setValue(QString::fromLatin1(kat::kat_ckey), db::Value(key));
    c.setValue(QString::fromLatin1(kat::kat_cparent), db::Value(QStringLiteral("BU3")));
    c.setValue(QString::fromLatin1(kat::kat_ctext), db::Value(QString::number(year)));
    c.setValue(QString::fromLatin1(kat::kat_ntyp), db::Value(67));
    // Runs with the new row filled in but not yet committed, so a folder written by the callback
    // collides with ours at commitAll.
    if (beforeCommit)
        beforeCommit();
    const db::CommitResult result = session.commitAll();
    if (result.ok)
        return true;
    // Another workstation created it in the meantime: its row stands, ours is dropped.
    if (result.errorKind == db::DbErrorKind::Constraint && exists())
        return true;
    if (error)
        *error = result.error;
    return false;
}

QVector<OverdueLine> overdueDeliveries(db::Database& db, int user, const QDate& today) {
    namespace bes = fields::bestell;
    namespace bdt = fields::bestelldetails;
    const QString f = db.falseLiteral();
    // Joins each order with its positions, so an order comes back once per open position. A
    // position is open while bdt_nmenge2 - bdt_nmenge3 is below bdt_nmenge: 8 - 1 < 10 stays in,
    // 10 - 0 < 10 does not. %1 is the false literal for three flags, %2 and %3 are the deleted
    // checks of both tables.
    const QString sql = db::sqlText(
                            u"SELECT b.{}, b.{}, b.{}, b.{}, d.{}, d.{} FROM {} b JOIN {} d ON d.{} = b.{} "
                            "WHERE b.{} = ? AND b.{} = %1 AND b.{} = 0 AND b.{} = %1 AND d.{} = %1 "
                            "AND d.{} - d.{} < d.{} AND %2 AND %3 ORDER BY b.{}",
                            bes::bes_nid, bes::bes_nextid, bes::bes_dldate, bes::bes_dldate3, bdt::bdt_dldate,
                            bdt::bdt_dldate4, tables::bestell, tables::bestelldetails, bdt::bdt_nbesid, bes::bes_nid,
                            bes::bes_nbearb2, bes::bes_lerledigt, bes::bes_nstatus, bes::bes_lohne, bdt::bdt_lstorno,
                            bdt::bdt_nmenge2, bdt::bdt_nmenge3, bdt::bdt_nmenge, bes::bes_nid)
                            .arg(f, live(db, QStringLiteral("b.")), live(db, QStringLiteral("d.")));
    QSqlQuery rows = db.exec(sql, {user});
    QVector<OverdueLine> out;
    QSet<qint64> listed;
    while (rows.next()) {
        const qint64 id = rows.value(0).toLongLong();
        // Falls through from the position's dates (columns 5, 4) to the order's dates (3, 2) and
        // stops at the first valid one. A later date in column 5 therefore wins over an earlier
        // one in column 4.
        QDate due = asDate(rows.value(5));
        if (!due.isValid())
            due = asDate(rows.value(4));
        if (!due.isValid())
            due = asDate(rows.value(3));
        if (!due.isValid())
            due = asDate(rows.value(2));
        // A date equal to today is not overdue. The id is remembered only once a line is written,
        // so a position still on time does not hide a late one of the same order.
        if (!due.isValid() || due >= today || listed.contains(id))
            continue;
        listed.insert(id);
        out.push_back({QStringLiteral("Bestellung %1 Liefertermin überschritten").arg(rows.value(1).toString().trimmed()), id});
    }
    return out;
}

bool directiveDue(int interval, const QDate& last, const QDate& today) {
    // Without an acknowledgement every known interval is due at once; an unknown interval stays
    // not due, as in the default branch below.
    if (!last.isValid())
        return interval >= 1 && interval <= 6;
    // The limit day itself counts: with today the 15th, interval 2 is due for an acknowledgement
    // on the 8th but not on the 9th. addMonths stops at the end of a shorter month, so on 31 March
    // the limit for interval 3 is the last day of February.
    switch (interval) {
    case 1: return last < today;
    case 2: return last <= today.addDays(-7);
    case 3: return last <= today.addMonths(-1);
    case 4: return last <= today.addMonths(-3);
    case 5: return last <= today.addMonths(-6);
    case 6: return last <= today.addMonths(-12);
    default: return false;
    }
}

QVector<qint64> userGroupTargets(db::Database& db, int user) {
    namespace akt = fields::katzuordnung;
    QVector<qint64> out;
    QSqlQuery rows =
        db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = 8 AND {} = ? AND %1 ORDER BY {}", akt::akt_nkatid,
                            tables::katzuordnung, akt::akt_nstatus, akt::akt_nzuord, akt::akt_nkatid)
                    .arg(live(db)),
                {user});
    // Group ids are negated to keep them apart from user ids in one list: user 5 in group 12 gives
    // -12, 5, 0.
    while (rows.next())
        out << -rows.value(0).toLongLong();
    out << user << 0;
    return out;
}

QVector<DueDirective> dueDirectives(db::Database& db, int user, const QVector<qint64>& curpgr, const QDate& today) {
    namespace ano = fields::anordnungen;
    namespace adf = fields::anorddf;
    const QSet<qint64> targets(curpgr.begin(), curpgr.end());
    QSqlQuery rows = db.exec(
        db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} <= ? AND %1 ORDER BY {}", ano::ano_nid, ano::ano_manhang,
                    ano::ano_nivall, ano::ano_nperid, tables::anordnungen, ano::ano_ddatum, ano::ano_nid)
            .arg(live(db)),
        {today});
    QVector<DueDirective> out;
    QSet<qint64> taken;
    // Built once and executed per candidate with the user and the directive id.
    const QString lastSql = db::sqlText(u"SELECT max({}) FROM {} WHERE {} = ? AND {} = ? AND %1", adf::adf_ddatum,
                                        tables::anorddf, adf::adf_nuser, adf::adf_nanoid)
                                .arg(live(db));
    struct Candidate { qint64 id; QString files; int interval; };
    std::vector<Candidate> candidates;  // read whole before the next statement runs
    while (rows.next()) {
        const qint64 id = rows.value(0).toLongLong();
        // ano_nperid has to match one of the targets, whether user id, negated group id or 0.
        if (taken.contains(id) || !targets.contains(rows.value(3).toLongLong()))
            continue;
        taken.insert(id);
        candidates.push_back({id, rows.value(1).toString(), rows.value(2).toInt()});
    }
    for (const Candidate& c : candidates) {
        // max() over no rows is null, which asDate turns into an invalid date, so directiveDue
        // treats it as never acknowledged.
        const QDate last = asDate(db.scalar(lastSql, {user, c.id}));
        if (!directiveDue(c.interval, last, today))
            continue;
        DueDirective d;
        d.ano_nid = c.id;
        // Accepts all three line endings. Blank lines are skipped, but kept lines are stored
        // untrimmed.
        for (const QString& line : c.files.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
            if (!line.trimmed().isEmpty())
                d.attachments << line;
        out.push_back(d);
    }
    return out;
}

void setDirectiveWindow(DirectiveWindow window) { directiveWindow() = std::move(window); }

void showDirective(const DueDirective& directive) {
    // Calling an empty std::function would throw, so the message takes its place until a window is
    // registered.
    if (!directiveWindow()) {
        frame::basemsgbox(QStringLiteral("nicht verfügbar"), 0, QStringLiteral("mivo"));
        return;
    }
    directiveWindow()(directive.ano_nid, directive.attachments);
}

}  // namespace mivo::nav
