/*
 * Builds the wording for caught errors, which the dialogs and the error log share. Both
 * userErrorText overloads end in the same lead and detail pair, and the other functions only join
 * or show that pair.
 */
#include "frame/errors/UserError.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorLog.h"
#include "platform/db/DbError.h"

namespace mivo::frame {

namespace {
QString singleLine(QString text) {
    // Pairs go first: "a\r\nb" becomes "a b", while replacing the single characters first would
    // leave two spaces.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text.trimmed();
}
}  // namespace

QString UserErrorText::oneLine() const {
    if (detail.isEmpty())
        return singleLine(lead);
    return singleLine(lead) + QStringLiteral(" -- ") + singleLine(detail);
}

UserErrorText userErrorText(const std::exception& error) {
    // Tested first, because a DbError is also a std::exception and would otherwise lose its German
    // lead.
    if (const auto* db = dynamic_cast<const db::DbError*>(&error))
        return {db::leadSentence(db->kind()), db->message().trimmed()};
    return {QString::fromUtf8(error.what()).trimmed(), {}};
}

QString userErrorMessage(const std::exception& error) {
    const UserErrorText text = userErrorText(error);
    return text.detail.isEmpty() ? text.lead : text.lead + QLatin1Char('\n') + text.detail;
}

// Rethrows to learn the type. A null pointer and a thrown non-exception both end at the fixed
// sentence at the bottom.
UserErrorText userErrorText(const std::exception_ptr& error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return userErrorText(e);
    } catch (...) {
    }
    return {QStringLiteral("Unbekannter Fehler (ohne Beschreibung)."), {}};
}

void reportError(const QString& situation, const std::exception_ptr& error, const QString& routine,
                 const QString& title) {
    const UserErrorText text = userErrorText(error);
    const QString shown = situation.isEmpty() ? text.lead : situation + QLatin1Char('\n') + text.lead;
    ErrorLogEntry entry;
    entry.message = UserErrorText{shown, text.detail}.oneLine();
    entry.programFile = routine;
    // Logged before the dialog, which may stay open for long. A failed write is ignored, so the
    // user still gets the message.
    appendErrorLog(entry);
    detailmsgbox(shown, text.detail, IconStop, title.isEmpty() ? QStringLiteral("Fehler") : title);
}

}  // namespace mivo::frame
