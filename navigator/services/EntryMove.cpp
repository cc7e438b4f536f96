/*
 * Moves or copies list entries into another folder. Being filed in a folder is a row of the link
 * table that holds entry, folder and type, so a move adds a row for the target and deletes the one
 * for the folder shown, while a copy only adds. eintragVerschieben settles the target and the
 * options, asking the folder picker when the request names none, and checks them before anything
 * is written. EntryMover then writes entry by entry, each in its own transaction, with one more
 * around them all when the request wants all or nothing. Moving articles can also change their
 * kind.
 */
#include "navigator/services/EntryMove.h"

#include "frame/data/RecordAccess.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "frame/nav/Subsystems.h"

#include <QSet>
#include <QSqlQuery>

namespace mivo::navigator {

namespace F = mivo::fields;
namespace K = F::kategorien;
namespace Z = F::katzuordnung;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

// Class of the transaction locks that serialise moves of one entry (PostgreSQL's two-key
// advisory locks, apart from the process-lifetime record locks; SQLite's write lock does it there).
constexpr int kMoveLockClass = 0x6d6f7665;

// The flags start as false and only the picker's answer changes them, so a request that names its
// target is a plain move without contacts. A target of 0 stands for the root of an article type.
struct Options {
    qint64 target = 0;
    int targetType = 0;
    int sourceType = 0;
    bool combined = false;
    bool lkopie = false;
    bool lansprech = false;
    bool lnuransprech = false;
};

// One mover serves all entries of a request, but each move opens its own session, so no buffered
// rows pass from one entry to the next.
class EntryMover {
public:
    EntryMover(db::Database& db, const Options& o, qint64 shown, int user) : db_(db), o_(o), shown_(shown), user_(user) {}

    // Writes one entry; throws DbError, or returns the commit's German reason.
    QString move(const MoveEntry& e) {
        db::DataSession s(db_);
        frame::attachStandardHooks(s, user_);
        namespace A = F::adresse;
        QList<qint64> contacts;   // taken along under type 1, filed unless filed in the target (type 1)
        QList<qint64> relatives;  // filed unless filed in the target under any type
        const bool addresses = o_.sourceType == 1;
        if (addresses && o_.lansprech && o_.target != 0) {
            QSqlQuery q = db_.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", A::adr_nid,
                                               A::kTable, A::adr_nadrid, A::adr_nid)
                                       .arg(db_.falseLiteral()),
                                   {e.id});
            while (q.next())
                contacts << q.value(0).toLongLong();
            // The entry is itself a contact of a main address: the other contacts of that address
            // come along, without the entry itself.
            if (e.mainAddress != 0) {
                if (o_.lnuransprech)
                    relatives << e.mainAddress;
                QSqlQuery r = db_.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} <> ? AND \"row_deleted\" = %1 ORDER BY {}",
                                                   A::adr_nid, A::kTable, A::adr_nadrid, A::adr_nid, A::adr_nid)
                                           .arg(db_.falseLiteral()),
                                       {e.mainAddress, e.id});
                while (r.next())
                    relatives << r.value(0).toLongLong();
            }
        }
        QVariantList ids{e.id};
        for (qint64 c : contacts + relatives)
            ids << c;
        // One cursor holds the links of the entry and of all addresses taken along, so the helpers
        // below see each other's unsaved changes. The list contains at least the entry's id, so
        // the IN is never empty.
        db::Cursor& links = s.openTable(n(Z::kTable), {}, {db::sqlText(u"{} IN (", Z::akt_nzuord) + db::placeholders(int(ids.size())) + QLatin1Char(')'), ids});
        // Type 0 accepts a link of any type. Rows already marked deleted in this session don't
        // count as filed.
        auto filedIn = [&](qint64 entry, qint64 folder, int type) {
            return links.locate([&](const db::Cursor& c) {
                return !c.isDeleted() && c.value(n(Z::akt_nzuord)).toInt() == entry && c.value(n(Z::akt_nkatid)).toInt() == folder &&
                       (type == 0 || c.value(n(Z::akt_nstatus)).toInt() == type);
            });
        };
        // The values go to the cursor's current row, so neuer_datensatz has to come first and
        // leave links on the new one.
        auto file = [&](qint64 entry, int type) {
            frame::neuer_datensatz(s, n(Z::kTable), n(Z::akt_nid));
            links.setValue(n(Z::akt_nkatid), db::Value(o_.target));
            links.setValue(n(Z::akt_nzuord), db::Value(entry));
            links.setValue(n(Z::akt_nstatus), db::Value(qint64(type)));
        };
        // Nothing is removed for a copy, without a shown folder, or when the shown folder is the
        // target; in the last case the loop would delete the very link the entry should keep.
        auto leaveShown = [&](qint64 entry) {
            if (o_.lkopie || shown_ == 0 || shown_ == o_.target)
                return;
            for (int r = 0; r < links.rowCount(); ++r) {
                links.go(r);
                if (!links.isDeleted() && links.value(n(Z::akt_nzuord)).toInt() == entry && links.value(n(Z::akt_nkatid)).toInt() == shown_)
                    links.markDeleted();
            }
        };
        // With lnuransprech a main address itself is neither filed nor taken out of the shown
        // folder, though its contacts still move when lansprech is set.
        const bool mainOnlySkipped = addresses && o_.lnuransprech && e.mainAddress == 0;
        if (o_.target != 0 && !mainOnlySkipped) {
            if (!filedIn(e.id, o_.target, 0))
                file(e.id, o_.targetType);
            leaveShown(e.id);
        }
        // An article's kind follows the type of its new place: target type 63 sets art_nfert to 2.
        // At the root of a type, where target is 0, this is the only change written. A target type
        // that isn't an article type gives -1 and leaves the kind alone.
        if (o_.combined && !o_.lkopie) {
            const int kind = articleKindFor(o_.targetType);
            if (kind >= 0) {
                namespace R = F::artikel;
                db::Cursor& art = s.openTable(n(R::kTable), {}, db::OpenSpec::byKey(n(R::art_nid), e.id));
                if (art.first() && art.value(n(R::art_nfert)).toInt() != kind)
                    art.setValue(n(R::art_nfert), db::Value(qint64(kind)));
            }
        }
        for (qint64 c : contacts) {
            if (!filedIn(c, o_.target, 1))
                file(c, 1);
            leaveShown(c);
        }
        for (qint64 c : relatives) {
            if (!filedIn(c, o_.target, 0))
                file(c, 1);
            leaveShown(c);
        }
        db::CommitOptions options;
        options.changedReally = true;
        // Links and article go to the database together here; up to this point the changes exist
        // only in the session.
        const db::CommitResult r = s.commitAll(options);
        if (r.ok)
            return {};
        return r.conflicts.empty() ? r.error : r.conflictText();
    }

    // Holds the entry for the rest of the open transaction.
    void hold(qint64 entry) {
        // The lock ends with the transaction, so this must run after begin, and before move reads
        // the links that a parallel move could change.
        if (db_.engine() == db::Engine::PostgreSQL)
            db_.exec(QStringLiteral("SELECT pg_advisory_xact_lock(?, ?)"), {kMoveLockClass, int(entry)});
    }

private:
    db::Database& db_;
    Options o_;
    qint64 shown_;
    int user_;
};

}  // namespace

bool isArticleType(int type) { return type == 2 || type == 62 || type == 63 || type == 64; }

// Covers the same four types as isArticleType, so a new article type has to be added in both.
int articleKindFor(int targetType) {
    switch (targetType) {
    case 2: return 0;
    case 62: return 1;
    case 63: return 2;
    case 64: return 5;
    default: return -1;
    }
}

MoveOutcome eintragVerschieben(db::Database& db, const std::vector<nav::MenuBaumRow>& registry, const MoveRequest& request, int userId) {
    MoveOutcome out;
    // List type 41 is handed over completely to another subsystem; the false result stands
    // whatever that one answers.
    if (request.listType == 41) {
        QVariantMap answer;
        nav::runSubsystem(QStringLiteral("tagcopy"), {{QStringLiteral("modus"), QStringLiteral("Tagesplan verschieben")}}, answer);
        out.result = false;
        return out;
    }
    // Nothing ticked and no current row: the picker would choose a folder for nothing.
    if (request.entries.empty()) {
        frame::basemsgbox(kKeinEintragZumVerschieben, frame::IconExclamation, QStringLiteral("Verschieben"));
        out.result = false;
        out.ok = false;
        return out;
    }
    Options o;
    o.sourceType = request.listType;
    o.combined = isArticleType(request.listType);
    // The article lists share one folder picker, asked for by the common type 997 instead of their
    // own.
    const int type = o.combined ? 997 : request.listType;
    QString chosenKey;
    if (request.target != 0) {
        o.target = request.target;
    } else {
        QVariantMap answer;
        if (!nav::runSubsystem(QStringLiteral("ordner"), {{QStringLiteral("typ"), type}, {QStringLiteral("lverschieben"), true}}, answer)) {
            out.result = false;
            return out;
        }
        o.target = answer.value(QStringLiteral("nwohin")).toLongLong();
        chosenKey = answer.value(QStringLiteral("ckey")).toString().trimmed();
        o.lkopie = answer.value(QStringLiteral("lkopie"), true).toBool();
        o.lansprech = answer.value(QStringLiteral("lansprech"), true).toBool();
        o.lnuransprech = answer.value(QStringLiteral("lnuransprech"), false).toBool();
    }
    bool root = false;
    // A key that matches a registry row means the root of an article type was chosen, not a
    // folder. The type comes from that row, and the folder checks below are skipped.
    if (o.combined && !chosenKey.isEmpty()) {
        for (const nav::MenuBaumRow& r : registry)
            if (r.key == chosenKey) {
                o.targetType = r.nstatus;
                o.target = 0;
                root = true;
            }
    }
    if (!root && o.target == 0) {
        out.result = false;
        return out;
    }
    if (!root) {
        // The folder is read afresh, since it may have been deleted since it was picked; its type
        // decides the links and the article kind.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", K::kat_ntyp, K::kat_lohne,
                                          K::kat_ctext, K::kTable, K::kat_nid)
                                  .arg(db.falseLiteral()),
                              {o.target});
        if (!q.next()) {
            frame::basemsgbox(QStringLiteral("Kategorie ist weg"), frame::IconStop, QStringLiteral("Verschieben"));
            out.ok = false;
            return out;
        }
        o.targetType = q.value(0).toInt();
        if (q.value(1).toBool()) {
            frame::basemsgbox(QStringLiteral("Der Ordner „%1“ zeigt die Einträge ohne Ordner; in ihm kann nichts abgelegt werden.")
                                  .arg(q.value(2).toString().trimmed()),
                              frame::IconStop, QStringLiteral("Nicht zulässig"));
            out.ok = false;
            return out;
        }
    }
    // An article has a single kind, and move leaves it unchanged for a copy, so a copy from list
    // type 2 into a folder of type 62 is refused.
    if (o.lkopie && o.targetType != o.sourceType) {
        frame::basemsgbox(QStringLiteral("Kopie ist hier nicht zulässig"), frame::IconStop, QStringLiteral("Nicht zulässig"));
        out.ok = false;
        return out;
    }
    // Runs only once every check has passed and before the first transaction opens.
    if (request.beforeWrite)
        request.beforeWrite();

    EntryMover mover(db, o, request.shownFolder, userId);
    QString reason;
    try {
        // The outer transaction stays open around those of the single entries, so their commits
        // last only if it commits too.
        if (request.allOrNothing)
            db.begin(db::Database::TxMode::Immediate);
        for (const MoveEntry& e : request.entries) {
            db.begin(db::Database::TxMode::Immediate);
            try {
                mover.hold(e.id);
                reason = mover.move(e);
            } catch (...) {
                // Ends the entry's own transaction before the error goes on, so the outer handler
                // has only the surrounding one left to undo.
                db.rollback();
                throw;
            }
            // The first refusal stops the loop. Without allOrNothing, if the third of five entries
            // is refused, two stay moved and the last two aren't tried.
            if (!reason.isEmpty()) {
                db.rollback();
                break;
            }
            db.commit();
            ++out.moved;
        }
        if (request.allOrNothing) {
            if (reason.isEmpty())
                db.commit();
            else
                db.rollback();
        }
    } catch (const std::exception& error) {
        if (request.allOrNothing)
            db.rollback();
        reason = frame::userErrorMessage(error);
    }
    if (!reason.isEmpty()) {
        // The count was raised at each inner commit, which the outer rollback has undone.
        if (request.allOrNothing)
            out.moved = 0;
        out.ok = false;
        frame::detailmsgbox(request.allOrNothing ? QStringLiteral("Hierhin verschieben nicht möglich")
                                                 : QStringLiteral("Nicht alle Einträge wurden verschoben."),
                            reason, frame::IconStop, QStringLiteral("Nicht möglich"));
        return out;
    }
    out.refreshList = request.shownFolder != 0;
    return out;
}

}  // namespace mivo::navigator
