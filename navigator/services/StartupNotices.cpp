/*
 * Runs the main window's start-up checks and hands their findings to callbacks: overdue purchase
 * orders, the cash-book folder of the year, due directives and the change documentation. The two
 * notices functions drive the others, which query or write the database or count rows of a DBF
 * file and can also be called on their own. The directive and documentation windows sit in static
 * slots filled by setters; while a slot is empty, a "nicht verfügbar" message takes the window's
 * place. A database error in one of the checks is turned into a message, so the checks after it
 * still run.
 */
#include "navigator/services/StartupNotices.h"

#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/CounterStore.h"
#include "frame/data/RecordAccess.h"
#include "frame/data/StandardHooks.h"
#include "frame/errors/UserError.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/dbf/DbfTable.h"
#include "platform/dbf/ShippedData.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace mivo::navigator {
namespace {

namespace F = mivo::fields;
// The queries here compare this column with the connection's false literal, so a row marked as
// deleted counts as absent. A cash-book folder deleted this way is therefore created again at the
// next check.
constexpr char kRowDeleted[] = "row_deleted";
// The counter row that serialises the creation of the cash-book folders.
const QString kCashBookCounter = QStringLiteral("KAS_");

// A selected date: typed on PostgreSQL, the stored text on SQLite; the empty date is invalid.
QDate asDate(const QVariant& v) {
    // Year 1 or lower stands for the empty date: 0001-01-01 becomes an invalid QDate, which lets
    // callers test for "no date" with isValid() alone.
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
        const QDate d = v.toDate();
        return d.year() <= 1 ? QDate() : d;
    }
    // The first ten characters are the ISO date, so "2024-03-05T08:00:00" yields 5 March 2024.
    // NULL and unreadable text both end as an invalid date.
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() && d.year() > 1 ? d : QDate();
}

// The slot is a function-local static, built on first use. A setter or the hook declaration below
// can thus reach it during static initialisation, whatever the order of the translation units.
DirectiveWindow& directiveWindow() {
    static DirectiveWindow window;
    return window;
}

ChangeDocumentation& changeDocumentation() {
    static ChangeDocumentation documentation;
    return documentation;
}

}  // namespace

bool ensureCashBookFolder(db::Database& db, int year, int user, QString* error, const std::function<void()>& beforeCommit) {
    // The year is padded to four digits with zeros, so 2025 gives "KAS_2025".
    const QString key = QStringLiteral("KAS_%1").arg(year, 4, 10, QLatin1Char('0'));
    const QString existsSql = db::sqlText(u"SELECT count(*) FROM {} WHERE {} = ? AND {} = %1", F::kategorien::kTable,
                                          F::kategorien::kat_ckey, kRowDeleted)
                                  .arg(db.falseLiteral());
    // Used twice, once without the lock and once under it. The folder's parent and type are not
    // part of the test; the key alone decides.
    auto exists = [&] { return db.scalar(existsSql, {key}).toLongLong() > 0; };
    try {
        if (exists())
            return true;
        // Folder keys are not unique (many folders have none), so the check and the insert run
        // under one locked counter row: a second workstation waits, then finds the folder.
        QString failure;
        // The check is repeated because another workstation may have created the folder between
        // the first check and the lock. Returning nullopt leaves the callback without inserting
        // anything.
        frame::withLockedCounter(db, kCashBookCounter, [&](qint64) -> std::optional<qint64> {
            if (exists())
                return std::nullopt;
            db::DataSession session(db);
            frame::attachStandardHooks(session, user);
            const QString alias = QString::fromLatin1(F::kategorien::kTable);
            frame::neuer_datensatz(session, alias, QString::fromLatin1(F::kategorien::kat_nid));
            db::Cursor& c = *session.cursor(alias);
            c.setValue(QString::fromLatin1(F::kategorien::kat_ckey), db::Value(key));
            c.setValue(QString::fromLatin1(F::kategorien::kat_cparent), db::Value(QStringLiteral("BU3")));
            c.setValue(QString::fromLatin1(F::kategorien::kat_ctext), db::Value(QString::number(year)));
            c.setValue(QString::fromLatin1(F::kategorien::kat_ntyp), db::Value(67));
            if (beforeCommit)
                beforeCommit();
            // The callback can only hand back a counter value, so the commit's error text leaves
            // it through `failure`. Errors thrown as DbError reach the catch below instead.
            const db::CommitResult result = session.commitAll();
            if (!result.ok)
                failure = result.error;
            return std::optional<qint64>(year);
        });
        if (!failure.isEmpty()) {
            if (error)
                *error = failure;
            return false;
        }
        return true;
    } catch (const db::DbError& e) {
        if (error)
            *error = frame::userErrorText(e).oneLine();
        return false;
    }
}

QVector<OverdueLine> overdueDeliveries(db::Database& db, int user, const QDate& today) {
    namespace bes = F::bestell;
    namespace bdt = F::bestelldetails;
    // A position is open while nmenge2 minus nmenge3 stays below nmenge: with nmenge 10, the
    // values 6 and 1 give 5 and keep the row, 10 and 0 drop it. A NULL in one of the three drops
    // it too, as the comparison is then not true. The column arguments fill the {} in order, so a
    // change to the text needs the same change in the list; the one arg() call replaces every %1.
    const QString sql =
        db::sqlText(u"SELECT b.{}, b.{}, b.{}, b.{}, d.{}, d.{} FROM {} b JOIN {} d ON d.{} = b.{} "
                    u"WHERE b.{} = ? AND b.{} = %1 AND b.{} = 0 AND b.{} = %1 AND d.{} = %1 "
                    u"AND d.{} - d.{} < d.{} AND b.{} = %1 AND d.{} = %1 ORDER BY b.{}",
                    bes::bes_nid, bes::bes_nextid, bes::bes_dldate, bes::bes_dldate3, bdt::bdt_dldate, bdt::bdt_dldate4,
                    bes::kTable, bdt::kTable, bdt::bdt_nbesid, bes::bes_nid, bes::bes_nbearb2, bes::bes_lerledigt,
                    bes::bes_nstatus, bes::bes_lohne, bdt::bdt_lstorno, bdt::bdt_nmenge2, bdt::bdt_nmenge3, bdt::bdt_nmenge,
                    kRowDeleted, kRowDeleted, bes::bes_nid)
            .arg(db.falseLiteral());
    QSqlQuery rows = db.exec(sql, {user});
    QVector<OverdueLine> out;
    QSet<qint64> listed;
    while (rows.next()) {
        const qint64 id = rows.value(0).toLongLong();
        // The first valid date decides and the later ones are not consulted. If bdt_dldate4 is
        // empty and bdt_dldate is 3 May, 3 May counts, even when the order itself carries an
        // earlier date.
        QDate due = asDate(rows.value(5));
        if (!due.isValid())
            due = asDate(rows.value(4));
        if (!due.isValid())
            due = asDate(rows.value(3));
        if (!due.isValid())
            due = asDate(rows.value(2));
        // A date equal to `today` is not overdue yet. An order is marked as listed only once a
        // position passes, so an order whose first position is still in time can be reported
        // through a later one.
        if (!due.isValid() || due >= today || listed.contains(id))
            continue;
        listed.insert(id);
        out.push_back({QStringLiteral("Bestellung %1 Liefertermin überschritten").arg(rows.value(1).toString().trimmed()), id});
    }
    return out;
}

bool directiveDue(int interval, const QDate& last, const QDate& today) {
    // Without an acknowledgement a directive is due at once, provided its interval is one of the
    // six known ones; any other interval is never due.
    if (!last.isValid())
        return interval >= 1 && interval <= 6;
    switch (interval) {
    case 1: return last < today;
    // The day on which the period ends already counts: acknowledged on 1 March, a weekly directive
    // is due again on 8 March.
    case 2: return last <= today.addDays(-7);
    // addMonths falls back to the last day of a shorter month. An acknowledgement of 31 January is
    // not due on 28 February (limit 28 January) but is on 1 March (limit 1 February).
    case 3: return last <= today.addMonths(-1);
    case 4: return last <= today.addMonths(-3);
    case 5: return last <= today.addMonths(-6);
    case 6: return last <= today.addMonths(-12);
    default: return false;
    }
}

QVector<qint64> userGroupTargets(db::Database& db, int user) {
    namespace akt = F::katzuordnung;
    QVector<qint64> out;
    QSqlQuery rows = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = 8 AND {} = ? AND {} = %1 ORDER BY {}", akt::akt_nkatid,
                                         akt::kTable, akt::akt_nstatus, akt::akt_nzuord, kRowDeleted, akt::akt_nkatid)
                                 .arg(db.falseLiteral()),
                             {user});
    // Groups are negated so that they share one number space with user ids. User 7 in groups 12
    // and 15 gets -12, -15, 7, 0.
    while (rows.next())
        out << -rows.value(0).toLongLong();
    out << user << 0;
    return out;
}

// Works in two passes: the first collects the directives that name one of the targets, the second
// asks for the user's last acknowledgement of each and keeps those that directiveDue accepts. The
// result is ordered by ano_nid.
QVector<DueDirective> dueDirectives(db::Database& db, int user, const QVector<qint64>& curpgr, const QDate& today) {
    namespace ano = F::anordnungen;
    namespace adf = F::anorddf;
    const QSet<qint64> targets(curpgr.begin(), curpgr.end());
    QSqlQuery rows = db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} <= ? AND {} = %1 ORDER BY {}", ano::ano_nid,
                                         ano::ano_manhang, ano::ano_nivall, ano::ano_nperid, ano::kTable, ano::ano_ddatum,
                                         kRowDeleted, ano::ano_nid)
                                 .arg(db.falseLiteral()),
                             {today});
    QVector<DueDirective> out;
    QSet<qint64> taken;
    const QString lastSql = db::sqlText(u"SELECT max({}) FROM {} WHERE {} = ? AND {} = ? AND {} = %1", adf::adf_ddatum,
                                        adf::kTable, adf::adf_nuser, adf::adf_nanoid, kRowDeleted)
                                .arg(db.falseLiteral());
    struct Candidate { qint64 id; QString files; int interval; };
    std::vector<Candidate> candidates;  // read whole before the next statement runs
    while (rows.next()) {
        const qint64 id = rows.value(0).toLongLong();
        // When several rows share an ano_nid, the first one that names a target supplies
        // attachments and interval. A row that misses does not mark the id, so a later row can
        // still match.
        if (taken.contains(id) || !targets.contains(rows.value(3).toLongLong()))
            continue;
        taken.insert(id);
        candidates.push_back({id, rows.value(1).toString(), rows.value(2).toInt()});
    }
    for (const Candidate& c : candidates) {
        // max() over no rows is NULL, which asDate turns into an invalid date, and directiveDue
        // reads that as never acknowledged.
        const QDate last = asDate(db.scalar(lastSql, {user, c.id}));
        if (!directiveDue(c.interval, last, today))
            continue;
        DueDirective d;
        d.ano_nid = c.id;
        // Accepts Windows, Unix and old Mac line ends. "a.pdf", a blank line and "b.pdf" give two
        // attachments; the lines kept are passed on untrimmed.
        for (const QString& line : c.files.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
            if (!line.trimmed().isEmpty())
                d.attachments << line;
        out.push_back(d);
    }
    return out;
}

void setDirectiveWindow(DirectiveWindow window) { directiveWindow() = std::move(window); }

void showDirective(const DueDirective& directive) {
    if (!directiveWindow()) {
        frame::nichtVerfuegbar("directiveWindow", QStringLiteral("Die Anzeige betrieblicher Anordnungen ist nicht verfügbar."), 0,
                               QStringLiteral("mivo"));
        return;
    }
    directiveWindow()(directive.ano_nid, directive.attachments);
}

void setChangeDocumentation(ChangeDocumentation documentation) { changeDocumentation() = std::move(documentation); }

namespace {
// The lambdas look at the slots when they are called, so a window registered later is still
// noticed. The names are the same ones passed to nichtVerfuegbar.
const hooks::Declaration kHooks("navigator", {{"directiveWindow", [] { return static_cast<bool>(directiveWindow()); }},
                                        {"changeDocumentation", [] { return static_cast<bool>(changeDocumentation()); }}});
}  // namespace

void noticesBeforeGroups(db::Database& db, const QDate& today, const StartupNoticeWindows& windows) {
    const int user = frame::appContext().user.nuserlogin;
    // The setting defaults to "0", so a workstation without it skips the query altogether.
    if (frame::getsetting(QStringLiteral("bestmeld"), QStringLiteral("0")).toString() == QLatin1String("1")) {
        try {
            const QVector<OverdueLine> lines = overdueDeliveries(db, user, today);
            if (!lines.isEmpty() && windows.overdueList)
                windows.overdueList(lines);
        } catch (const db::DbError&) {
            // current_exception() yields the caught error only inside the handler, so the report
            // has to be made here.
            frame::reportError(QStringLiteral("Die überschrittenen Liefertermine konnten nicht gelesen werden."),
                               std::current_exception(), QStringLiteral("bestmeld"));
        }
    }
    QString error;
    // No try block is needed for database errors: ensureCashBookFolder catches DbError itself and
    // returns the reason as text.
    if (!ensureCashBookFolder(db, today.year(), user, &error))
        frame::detailmsgbox(QStringLiteral("Der Kassenbuch-Ordner des Jahres %1 konnte nicht angelegt werden.").arg(today.year()),
                            error, frame::IconExclamation, QStringLiteral("mivo"));
}

int changeDocumentationRows(const QString& path, const QDate& from) {
    // A missing or unreadable file leaves the table empty and the count at 0, which the caller
    // takes as nothing to show.
    const std::optional<dbf::DbfTable> table = QFileInfo(path).isFile() ? dbf::DbfTable::read(path) : std::nullopt;
    int n = 0;
    // Deleted and internal records are skipped. An invalid QDate sorts before every valid one, so
    // a record without a readable date does not count against a valid `from`; with an invalid
    // `from` all remaining records count.
    for (int r = 0; table && r < table->count(); ++r)
        if (!table->deleted(r) && !table->value(r, QStringLiteral("dok_lint")).toBool() &&
            QDate::fromString(table->value(r, QStringLiteral("dok_ddate")).toString().trimmed(), QStringLiteral("yyyyMMdd")) >= from)
            ++n;
    return n;
}

void noticesAfterGroups(db::Database& db, const QDate& today, const StartupNoticeWindows& windows) {
    frame::AppContext& ctx = frame::appContext();
    if (windows.status)
        windows.status(QStringLiteral("Prüfung der betriebl. Anordnungen"));
    const int user = ctx.user.nuserlogin;
    try {
        // The list is complete before the first window opens, so nothing a window writes can alter
        // the run in progress. A DbError thrown while showing one directive ends the loop and
        // lands in the same handler.
        for (const DueDirective& directive : dueDirectives(db, user, userGroupTargets(db, user), today))
            showDirective(directive);
    } catch (const db::DbError&) {
        frame::reportError(QStringLiteral("Die betrieblichen Anordnungen konnten nicht geprüft werden."),
                           std::current_exception(), QStringLiteral("anordnungen"));
    }
    // Reached after a caught error as well, so the status bar does not keep the check's text.
    if (windows.status)
        windows.status(QString());
    if (!ctx.run.ldocumentation)
        return;
    // Cleared before the tests below, so a later full refresh stops at the check above even if
    // this pass had nothing to show or no window to show it in.
    ctx.run.ldocumentation = false;
    // Only a version that documents changes since the last start shows them.
    if (changeDocumentationRows(dbf::shippedFile(QStringLiteral("dokumentation.dbf")), ctx.run.dprogdatealt) == 0)
        return;
    if (!changeDocumentation()) {
        frame::nichtVerfuegbar("changeDocumentation",
                               QStringLiteral("Die Änderungsdokumentation dieser Programmversion ist nicht verfügbar."), 0,
                               QStringLiteral("mivo"));
        return;
    }
    changeDocumentation()(ctx.run.dprogdatealt);
}

}  // namespace mivo::navigator
