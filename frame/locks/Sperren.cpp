#include "frame/locks/Sperren.h"

#include "frame/core/AppContext.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlRecord>

namespace mivo::frame {

namespace P = mivo::fields::person;

namespace {
QDateTime readStamp(const QVariant& v) {
    QDateTime t = v.typeId() == QMetaType::QDateTime ? v.toDateTime() : QDateTime();
    if (!t.isValid() && v.typeId() == QMetaType::QDate)
        t = QDateTime(v.toDate(), QTime(0, 0));
    if (!t.isValid()) {
        const QString s = v.toString();
        t = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!t.isValid())
            t = QDateTime(QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    }
    // The empty date sorts first and is shown as nothing.
    return t.isValid() && t.date().year() > 1 ? t : QDateTime();
}

QVariant personNameOf(db::Database& db, int id) {
    return db.scalar(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND row_deleted = %1", P::per_cname, P::kTable, P::per_nid)
            .arg(db.falseLiteral()),
        {id});
}

QString personName(db::Database& db, int id) {
    if (id == 0)
        return {};
    const QVariant name = personNameOf(db, id);
    return name.isValid() ? name.toString().trimmed() : QString();
}

QString stampPart(db::Database& db, const QSqlRecord& rec, const QString& label, const QString& timeField,
                  const QString& userField) {
    if (rec.indexOf(timeField) < 0)
        return {};
    const QDateTime t = readStamp(rec.value(timeField));
    if (!t.isValid())
        return {};
    QString part = label + t.toString(appContext().session.dateTimeFormat);
    if (rec.indexOf(userField) >= 0) {
        const QString name = personName(db, rec.value(userField).toInt());
        if (!name.isEmpty())
            part += QStringLiteral(" durch ") + name;
    }
    return part;
}
}  // namespace

QString lockLostMessage() {
    return QStringLiteral("Die Sperre dieses Datensatzes ist verloren gegangen: die Verbindung zur Datenbank war "
                          "unterbrochen, und inzwischen hat ein anderer Arbeitsplatz den Datensatz gesperrt (oder "
                          "die Datenbank ist nicht erreichbar).\n"
                          "Ihre Änderungen können nicht gespeichert werden; der Datensatz ist jetzt schreibgeschützt. "
                          "Bitte schließen Sie das Fenster und öffnen Sie den Datensatz erneut.");
}

QString lockHolderMessage(db::Database& db, int holderUser, int currentUser) {
    if (holderUser == currentUser)
        return QStringLiteral("Der Datensatz wird bereits von Ihnen benutzt");
    const QVariant name = personNameOf(db, holderUser);
    if (name.isValid())
        return QStringLiteral("Datensatz ist von User ") + name.toString().trimmed() + QStringLiteral(" gesperrt");
    return QStringLiteral("Datensatz ist von einem anderen User gesperrt");
}

QString lockStatusText(db::Database& db, const QString& table, const QString& keyField, qint64 recordId) {
    const QString prefix = keyField.left(keyField.indexOf(QLatin1Char('_')) + 1);
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(db::Database::quote(table),
                                                                              db::Database::quote(keyField)),
                          {recordId});
    if (!q.next())
        return {};
    const QSqlRecord rec = q.record();
    const QString created = stampPart(db, rec, QStringLiteral("Erstellt :"), prefix + QStringLiteral("derst"),
                                      prefix + QStringLiteral("nerstuser"));
    const QString changed = stampPart(db, rec, QStringLiteral("Zuletzt geändert :"), prefix + QStringLiteral("dlaen"),
                                      prefix + QStringLiteral("nuser"));
    const QString name = table.trimmed().toLower();
    const QString alias = name.left(1).toUpper() + name.mid(1);
    const QString id = QString::number(recordId);
    return created + QStringLiteral(" - ") + changed + QStringLiteral(" - #") + id + QLatin1Char('/') + id +
           QLatin1Char(' ') + alias;
}

SperrenResult sperren(RecordLocks& locks, const SperrenRequest& request, SperreDialogRunner& dialog) {
    SperrenResult result;
    AppContext& ctx = appContext();
    db::Database* db = ctx.tenant.database;
    if (request.table.isEmpty() || !db || ctx.options.plnolocking || request.readOnly || request.recordId <= 0)
        return result;
    const int user = ctx.user.nuserlogin;
    const auto now = [db] { return db->serverTime(); };
    RecordLocks::Claim claim = locks.claim(request.table, request.recordId, user, now());
    if (claim.status != RecordLocks::Status::Held) {
        const bool own = claim.status == RecordLocks::Status::HeldByMe || claim.holderUser == user;
        SperreContext context;
        context.text = own ? lockHolderMessage(*db, user, user) : lockHolderMessage(*db, claim.holderUser, user);
        context.waitAllowed = !own;
        context.poll = [&] {
            return locks.claim(request.table, request.recordId, user, now()).status == RecordLocks::Status::Held;
        };
        context.stoppedWaiting = &result.aborted;
        const int answer = dialog.run(context);
        switch (answer) {
        case SperreReadOnly:
            result.readOnly = true;
            return result;
        case SperreOverride:
            result.overridden = true;
            break;
        case SperreAcquired:
            if (!locks.holds(request.table, request.recordId)) {  // a dialog that did not poll
                result.open = false;
                return result;
            }
            result.locked = true;
            break;
        default:
            result.open = false;
            return result;
        }
    } else {
        result.locked = true;
    }
    try {
        result.statusText = lockStatusText(*db, request.table, request.keyField, request.recordId);
    } catch (...) {
        // The status bar is a courtesy; a failure to read the stamps changes nothing.
    }
    return result;
}

}  // namespace mivo::frame
