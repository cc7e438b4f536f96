/*
 * Turns a failed operation into a log entry, a message to the user and a decision to repeat or
 * give up. runOperation runs the work, catches what it throws, has errorInfoFrom translate it and
 * passes the result to errhand, whose answer decides whether the loop runs the work again. errhand
 * logs first and then picks a dialog by error number, so the entry exists before anyone is asked.
 * The settings and the data layer plug in through one shared set of optional hooks, which has to
 * be filled before the handler can reconnect, raise lock retries or enter development mode.
 */
#include "frame/errors/ErrorHandler.h"
#include "platform/os/Workstation.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/hooks/HookCatalog.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QUrl>

namespace mivo::frame {

namespace {
Q_LOGGING_CATEGORY(lcErrors, "mivo.errors")

ErrorHandlerHooks& hooks() {
    // Created on the first call, so kHooks below can already use it during static initialisation,
    // whatever the order of the other statics.
    static ErrorHandlerHooks value;
    return value;
}

const QString nl = QStringLiteral("\n");
constexpr int retryCancelWarning = ButtonsRetryCancel + IconExclamation;

// The lock retries were raised quietly for this error; the next lock error asks.
bool raiseLockRetriesQuietly() {
    // Each hook is tested before it is called, because calling an empty std::function throws.
    const ErrorHandlerHooks& h = hooks();
    if (!h.quietLockRetry || !h.lockRetrySeconds || !h.setLockRetrySeconds || !h.quietLockRetry())
        return false;
    // This comparison ends the quiet phase. With 3 seconds set, the first lock error sets 10 and
    // returns true; the next one reads 10, returns false and the user is asked. Nothing here sets
    // the old value back, so later operations ask at once too.
    if (h.lockRetrySeconds() == lockRetryTarget)
        return false;
    h.setLockRetrySeconds(lockRetryTarget);
    return true;
}

// Any answer other than Retry, such as closing the dialog, counts as Abort.
ErrorReaction askRetry(const QString& text, const QString& caption, const QString& detail = {}) {
    return detailmsgbox(text, detail, retryCancelWarning, caption) == ResultRetry
               ? ErrorReaction::Retry
               : ErrorReaction::Abort;
}

// The message with its detail, as the error log and the development details keep it.
QString loggedMessage(const ErrorInfo& error) { return UserErrorText{error.message, error.detail}.oneLine(); }

// firstLine is the first half of a sentence that the next line completes, so it has to end in
// "durch einen anderen".
QString lockMessage(const ErrorInfo& error, const QString& firstLine) {
    return firstLine + nl + QStringLiteral("Teilnehmer im Netzwerk gesperrt.") + nl +
           QStringLiteral("Fehler: ") + QString::number(error.number) + QLatin1Char(' ') +
           error.message.trimmed() + nl + QStringLiteral("Modul: ") + error.routine + nl +
           QStringLiteral("Zeile: ") + QString::number(error.line);
}

// Returns an empty text for an unset or throwing hook. The text hooks run while another error is
// being reported, and an exception from here would replace that error and leave runOperation.
QString hookText(const std::function<QString()>& hook) {
    try {
        return hook ? hook() : QString();
    } catch (...) {
        return {};
    }
}

// Uses CR LF throughout because the same text goes into the file and the mail; the dialog converts
// it to plain line feeds. The message is squeezed onto one line so that each label keeps its own
// line.
QString developmentText(const ErrorInfo& error) {
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("--") + crlf + os::workstationIdentification() + crlf +
                   QStringLiteral("Fehler : ") + QString::number(error.number) + QLatin1Char(' ') +
                   loggedMessage(error) + crlf + QStringLiteral("Modul : ") + error.programFile +
                   crlf + QStringLiteral("Form : ") + hookText(hooks().activeForm) + crlf +
                   QStringLiteral("Control:") + hookText(hooks().activeControl) + crlf +
                   QStringLiteral("Zeile : ") + QString::number(error.line) + crlf +
                   QStringLiteral("Aktuelle Tabelle :") + error.currentTable + crlf +
                   QStringLiteral("Datum/Zeit:") +
                   QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) +
                   crlf;
    // The report line appears only while a report is being printed.
    const QString report = hookText(hooks().currentReport);
    if (!report.isEmpty())
        text += QStringLiteral("Report:") + report + crlf;
    return text;
}

// The developer sees the details, may mail them, and decides whether to repeat the step.
ErrorReaction developmentDialog(const ErrorInfo& error) {
    const QString text = developmentText(error);
    // Written before the first question, so the details are kept whatever the user answers. A file
    // that cannot be opened is passed over, since errhand has already made its own log entry.
    QFile log(QDir(errorLogFolder()).filePath(QStringLiteral("mivoerror.log")));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(text.toUtf8());

    const QString shown = QString(text).replace(QStringLiteral("\r\n"), nl);
    // Yes or No here only concerns the mail; the reaction comes from the second dialog.
    if (basemsgbox(shown + nl + QStringLiteral("Möchten Sie diese Fehlermeldung an Tessavorn senden ?"),
                   ButtonsYesNo + IconStop, QStringLiteral("Fehlermeldung")) == ResultYes) {
        const QString address = hookText(hooks().supportAddress);
        if (hooks().openMail && !hooks().openMail(supportMailUrl(address, text)))
            qCWarning(lcErrors) << "Mailprogramm konnte nicht geöffnet werden";
    }
    return askRetry(
        QStringLiteral("Sie haben jetzt folgende Möglichkeiten:") + nl + nl +
            QStringLiteral("Den letzten Befehl wiederholen (falls der Fehler durch eine "
                           "Dateisperrung verursacht wurde, die jetzt behoben wurde") + nl +
            QStringLiteral("Den Vorgang abbrechen (der Vorgang wird nicht ausgeführt") + nl,
        QStringLiteral("Fehler"));
}

// A hook that is unset or throws counts as switched off, so the user gets the ordinary abort
// message.
bool developmentMode() {
    try {
        return hooks().developmentMode && hooks().developmentMode();
    } catch (...) {
        return false;
    }
}

// Tells the user that the operation ended and offers no choice. With routine "Druck" the first
// line reads "Es ist ein unerwarteter Fehler aufgetreten (Druck):"; without a routine the brackets
// are dropped.
ErrorReaction reportAborted(const ErrorInfo& error) {
    QString text = QStringLiteral("Es ist ein unerwarteter Fehler aufgetreten");
    if (!error.routine.isEmpty())
        text += QStringLiteral(" (") + error.routine + QLatin1Char(')');
    text += QStringLiteral(":") + nl + error.message.trimmed() + nl + nl +
            QStringLiteral("Der Vorgang wurde abgebrochen und nicht ausgeführt.");
    detailmsgbox(text, error.detail, ButtonsOk + IconStop, QStringLiteral("Fehler"));
    return ErrorReaction::Abort;
}
}  // namespace

void setErrorHandlerHooks(ErrorHandlerHooks value) { hooks() = std::move(value); }
const ErrorHandlerHooks& errorHandlerHooks() { return hooks(); }

namespace {
// Names all ten members of ErrorHandlerHooks; a hook added to the struct needs its own entry here
// as well.
const hooks::Declaration kHooks("frame::errorHandlerHooks",
                                {MIVO_HOOK(hooks(), quietLockRetry), MIVO_HOOK(hooks(), lockRetrySeconds),
                                 MIVO_HOOK(hooks(), setLockRetrySeconds), MIVO_HOOK(hooks(), reconnect),
                                 MIVO_HOOK(hooks(), developmentMode), MIVO_HOOK(hooks(), activeForm),
                                 MIVO_HOOK(hooks(), activeControl), MIVO_HOOK(hooks(), currentReport),
                                 MIVO_HOOK(hooks(), supportAddress), MIVO_HOOK(hooks(), openMail)});
}  // namespace

// The reaction is only advice: errhand repeats nothing itself, the caller has to run the step
// again.
ErrorReaction errhand(const ErrorInfo& error) {
    ErrorLogEntry entry;
    entry.number = error.number;
    entry.message = loggedMessage(error);
    entry.programFile = error.programFile;
    entry.line = error.line;
    entry.currentTable = error.currentTable;
    // A log that cannot be written must not hide the error, so this only warns and the user is
    // still told.
    if (!appendErrorLog(entry, error.logName))
        qCWarning(lcErrors).noquote() << "Fehlerprotokoll nicht schreibbar:"
                                      << errorLogPath(entry.when.date().year(), error.logName)
                                      << error.number << error.message;

    // Comes before the switch, so a final error triggers neither a quiet retry nor a reconnect nor
    // the development dialog.
    if (!error.retryAllowed)
        return reportAborted(error);
    switch (error.number) {
    case ErrorNetwork: {
        const ErrorReaction reaction =
            askRetry(QStringLiteral("Es trat ein Fehler beim Zugriff auf die Datenbank auf !") + nl +
                         QStringLiteral("Bitte prüfen Sie die Netzwerkverbindung!") + nl +
                         error.message.trimmed(),
                     QStringLiteral("Fehler beim Datenbankzugriff"), error.detail);
        // The connection is reopened only once the user wants to repeat. If that fails the answer
        // is still Retry: the next attempt fails again and brings the question back, until
        // runOperation has used up its attempts.
        if (reaction == ErrorReaction::Retry && hooks().reconnect && !hooks().reconnect())
            qCWarning(lcErrors) << "Verbindung konnte nicht wiederhergestellt werden";
        return reaction;
    }
    case ErrorFileInUse:
        // On the three lock branches a quiet raise answers Retry without a dialog; runOperation
        // counts that attempt like any other.
        if (raiseLockRetriesQuietly())
            return ErrorReaction::Retry;
        return askRetry(QStringLiteral("Speichern schlug fehl, wiederholen ?"),
                        QStringLiteral("Sperre"));
    case ErrorRecordLocked:
        if (raiseLockRetriesQuietly())
            return ErrorReaction::Retry;
        return askRetry(lockMessage(error, QStringLiteral("Der Datensatz ist durch einen anderen")),
                        QStringLiteral("Sperre"), error.detail);
    case ErrorTableLocked:
    case ErrorAccessDenied:
        if (raiseLockRetriesQuietly())
            return ErrorReaction::Retry;
        return askRetry(lockMessage(error, QStringLiteral("Die Tabelle ist durch einen anderen")),
                        QStringLiteral("Sperre"), error.detail);
    case ErrorComponentMissing:
        return askRetry(
            QStringLiteral("Ein erforderliches Programm oder Modul ist nicht installiert") + nl +
                QStringLiteral("Erforderlich :") + error.message.trimmed(),
            QString());
    default:
        // Unlisted numbers, ErrorUnknown among them, can be repeated only in development mode.
        return developmentMode() ? developmentDialog(error) : reportAborted(error);
    }
}

// Both parts are percent-encoded so that characters of the text cannot end the body early: "A & B"
// becomes "A%20%26%20B". The @ of the address is left readable.
QString supportMailUrl(const QString& address, const QString& text) {
    QString body = QString::fromUtf8(QUrl::toPercentEncoding(text));  // CR LF -> %0D%0A
    return QStringLiteral("mailto:") + QString::fromUtf8(QUrl::toPercentEncoding(address, "@")) +
           QStringLiteral("?subject=Fehlermeldung&body=") + body;
}

// Yields ErrorRecordLocked, ErrorNetwork or ErrorUnknown, and no other number. Lock and connection
// errors thereby reach the branches of errhand that offer a retry.
ErrorInfo errorInfoFrom(const std::exception& error) {
    ErrorInfo info;
    const UserErrorText text = userErrorText(error);
    info.message = text.lead;
    info.detail = text.detail;
    if (const auto* db = dynamic_cast<const db::DbError*>(&error)) {
        switch (db->kind()) {
        case db::DbErrorKind::Lock: info.number = ErrorRecordLocked; break;
        case db::DbErrorKind::Connection: info.number = ErrorNetwork; break;
        // Repeating cannot mend a damaged, foreign or write-protected file.
        case db::DbErrorKind::ReadOnly:
        case db::DbErrorKind::Corrupt:
        case db::DbErrorKind::NotADatabase: info.retryAllowed = false; break;
        // These kinds keep ErrorUnknown with retryAllowed still true, so errhand takes its default
        // branch.
        case db::DbErrorKind::Constraint:
        case db::DbErrorKind::Conflict:
        case db::DbErrorKind::Other: break;
        }
    }
    return info;
}

bool runOperation(const QString& name, const std::function<void()>& operation) {
    // Has no end condition of its own: it ends by success, by Abort, or at the attempt limit,
    // where errhand can only answer Abort.
    for (int attempt = 1;; ++attempt) {
        // Fresh for each attempt, so no number or text of an earlier failure is carried over.
        ErrorInfo info;
        try {
            operation();
            return true;
        } catch (const std::exception& error) {
            info = errorInfoFrom(error);
        } catch (...) {
            info.message = userErrorText(std::current_exception()).lead;
        }
        info.routine = name;
        info.programFile = name;
        // The tenth failure is final: the message becomes "Nach 10 vergeblichen Versuchen: " plus
        // the error text. That text is added after arg(), so a percent sign in it is not taken for
        // a placeholder.
        if (attempt >= maxOperationAttempts) {
            info.retryAllowed = false;
            info.message = QStringLiteral("Nach %1 vergeblichen Versuchen: ")
                               .arg(maxOperationAttempts) + info.message;
        }
        // Called after the catch blocks, when the operation's stack is already unwound. In the
        // database overload the Transaction object is therefore gone before a dialog waits for the
        // user.
        if (errhand(info) != ErrorReaction::Retry)
            return false;
    }
}

bool runOperation(const QString& name, db::Database& db, const std::function<void()>& operation) {
    return runOperation(name, [&] {
        // Constructed inside the lambda so that every attempt gets a new one. A throw from
        // operation() skips commit().
        db::Transaction transaction(db);
        operation();
        transaction.commit();
    });
}

EscapeReaction eschandler() {
    const int answer =
        basemsgbox(QStringLiteral("Sie haben das Programm mit der 'ESCAPE'-Taste unterbrochen"),
                   ButtonsAbortRetryIgnore + IconExclamation, QStringLiteral("Escape"));
    // Anything but Retry or Ignore, including a dialog closed without a choice, ends as Abort.
    switch (answer) {
    case ResultRetry: return EscapeReaction::Retry;
    case ResultIgnore: return EscapeReaction::Ignore;
    default: return EscapeReaction::Abort;
    }
}

}  // namespace mivo::frame
