#pragma once

#include <QString>
#include <exception>
#include <string>

namespace mivo::expr {

// A failure to compile or evaluate an expression or to run a command. `position` is the
// 1-based character position in the source text (0 = not known); `message` is German and
// names what was wrong.
class ExprError : public std::exception {
public:
    explicit ExprError(QString message, int position = 0)
        : message_(std::move(message)), position_(position), what_(text().toStdString()) {}

    const QString& message() const { return message_; }
    int position() const { return position_; }
    // "Fehler in Formel an Position 7: Unbekannte Funktion: FOO"
    QString text() const {
        if (position_ > 0)
            return QStringLiteral("Fehler in Formel an Position %1: %2").arg(position_).arg(message_);
        return QStringLiteral("Fehler in Formel: %1").arg(message_);
    }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    QString message_;
    int position_;
    std::string what_;
};

}  // namespace mivo::expr
