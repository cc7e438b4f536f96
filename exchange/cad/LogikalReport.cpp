/*
 * Files the construction program's last report with an order, as a copied file plus a task row
 * that points to it. `addreport` reads the order, asks the program for the report, lets
 * `addreportZiel` work out the target, copies, and inserts the row last. File and row do not share
 * a transaction, so a failed insert is undone by deleting the copy.
 */
#include "exchange/cad/LogikalReport.h"

#include "articles/costing/Konstruktionsprogramm.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

namespace mivo::exchange::cad {

namespace {
namespace A = fields::auftrag;
namespace T = fields::aufgaben;
QString n(const char* feld) { return QString::fromLatin1(feld); }
}  // namespace

QString addreportZiel(const QString& bericht, const QString& auftragsnummer, qint64 aufid, const Berichtsablage& ablage) {
    const QFileInfo r(bericht);
    // The time stamp goes between base name and extension: "Liste.pdf" becomes "Liste", 14 digits,
    // ".pdf". It keeps later copies of the same report apart, down to the second.
    const QString name = r.completeBaseName() + ablage.jetzt.toString(QStringLiteral("yyyyMMddHHmmss")) + QLatin1Char('.') + r.suffix();
    QString ordner = ablage.ausdrucke.trimmed();
    if (ordner.isEmpty())
        ordner = ablage.documentpath.trimmed();
    if (ordner.isEmpty())
        return QDir(ablage.programmordner).filePath(QStringLiteral("Anhänge/AU%1/%2").arg(aufid).arg(name));
    static const QRegularExpression weg(QStringLiteral(R"(['"!:;\\/?*+\-])"));
    // The number becomes a folder name, so separators and wildcards are removed, not replaced:
    // "12/34-5" gives "12345", one folder instead of two levels.
    const QString nummer = auftragsnummer.trimmed().remove(weg);
    return QDir(QDir(QDir::fromNativeSeparators(ordner)).filePath(nummer)).filePath(name);
}

bool addreport(db::DataSession& session, qint64 aufid, const QString& betreff, const Berichtsablage& ablage, QString* ziel) {
    db::Database& database = session.database();
    QSqlQuery q = database.exec(
        db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND ", A::auf_cfaufnr, A::auf_nadrid, A::kTable, A::auf_nid) +
            db::liveRows(database),
        {aufid});
    // A missing order ends the run before the program is asked and without a message.
    if (!q.next())
        return false;
    const QString nummer = q.value(0).toString();
    const qint64 adresse = q.value(1).toLongLong();
    articles::costing::Konstruktionsprogramm* programm = articles::costing::konstruktionsprogramm();
    if (!programm) {
        articles::costing::konstruktionsprogrammFehltMelden();
        return false;
    }
    const QString bericht = QDir::fromNativeSeparators(programm->getreport().trimmed());
    // An empty name is tested along with the file, because a report may be named that no longer
    // exists; the caller learns of it only through the return value.
    if (bericht.isEmpty() || !QFileInfo(bericht).isFile())
        return false;
    const QString kopie = addreportZiel(bericht, nummer, aufid, ablage);
    // `QFile::copy` neither creates folders nor overwrites, so the path is made first, and an
    // existing target counts as a failure.
    if (!QDir().mkpath(QFileInfo(kopie).absolutePath()) || !QFile::copy(bericht, kopie)) {
        frame::basemsgbox(QStringLiteral("Der Bericht %1 konnte nicht nach %2 kopiert werden; er wurde nicht abgelegt.")
                              .arg(QDir::toNativeSeparators(bericht), QDir::toNativeSeparators(kopie)),
                          frame::IconExclamation);
        return false;
    }
    try {
        // Date and time come from the same `jetzt` as the file name, so task and copy carry the
        // same moment. The subject is cut to 80 characters here, while the memo keeps it whole.
        session.insertRow(n(T::kTable), {{n(T::auf_ntyp), 0},
                                         {n(T::auf_nprio), 2},
                                         {n(T::auf_ddate), ablage.jetzt.date()},
                                         {n(T::auf_ctime), ablage.jetzt.toString(QStringLiteral("HH:mm:ss"))},
                                         {n(T::auf_cbetreff), betreff.left(80)},
                                         {n(T::auf_mmemo), betreff},
                                         {n(T::auf_manhang), QDir::toNativeSeparators(kopie)},
                                         {n(T::auf_nadrid), adresse},
                                         {n(T::auf_naufid), aufid},
                                         {n(T::auf_nuser), ablage.benutzer},
                                         {n(T::auf_nuser2), ablage.benutzer}});
    } catch (const db::DbError& e) {
        QFile::remove(kopie);  // a copy without its task would be found by nobody
        frame::detailmsgbox(QStringLiteral("Der Bericht konnte nicht als Aufgabe des Auftrags abgelegt werden."), e.message(),
                            frame::IconExclamation);
        return false;
    }
    // The target is handed out only after the insert, so the caller never receives the path of a
    // copy that was removed again.
    if (ziel)
        *ziel = kopie;
    return true;
}

}  // namespace mivo::exchange::cad
