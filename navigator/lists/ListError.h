#pragma once

#include <stdexcept>
#include <QString>

namespace mivo::navigator::lists {

// A list that cannot be built as asked (a stored condition that does not parse or names an
// unknown field, a folder that is gone). The text is German and names the registry row or
// folder; the caller shows it and lists nothing.
class ListError : public std::runtime_error {
public:
    explicit ListError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

}  // namespace mivo::navigator::lists
