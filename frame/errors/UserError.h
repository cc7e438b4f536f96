#pragma once

#include <QString>

#include <exception>

namespace mivo::frame {

// What the user is told about a caught error: a German lead sentence and the technical detail
// below it (a database engine's own text, kept for the support). Every place that shows a
// caught error builds its text here.
struct UserErrorText {
    QString lead;
    QString detail;
    // Lead and detail on one line, as the error log keeps them.
    QString oneLine() const;
};

// A database error: the lead of its kind, its own text as the detail. Any other exception
// carries the system's own text, which is the lead.
UserErrorText userErrorText(const std::exception& error);
// The same for whatever a catch (...) caught.
UserErrorText userErrorText(const std::exception_ptr& error);
// Lead and detail as one message text (the detail on its own line), for a text that is shown
// or handed on whole.
QString userErrorMessage(const std::exception& error);

// Shows the error below the sentence that says what failed (may be empty) and writes it to the
// error log under `routine`; in a catch block pass std::current_exception().
void reportError(const QString& situation, const std::exception_ptr& error, const QString& routine,
                 const QString& title = {});

}  // namespace mivo::frame
