/*
 * Formats and parses numbers and dates by describing them as database fields and passing these to
 * the shared field text functions; date output is formatted directly.
 */
#include "stock/levels/forms/Eingabe.h"

#include "ui/base/FieldText.h"

namespace mivo::stock::levels::forms {

namespace {
// The boxes read and show as the bound boxes of every form do.
db::FieldMeta zahlFeld(int stellen) {
    db::FieldMeta f;
    f.name = QStringLiteral("zahl");
    f.type = db::FieldType::Numeric;
    f.width = 20;
    f.decimals = stellen;
    return f;
}
db::FieldMeta datumFeld() {
    db::FieldMeta f;
    f.name = QStringLiteral("datum");
    f.type = db::FieldType::Date;
    return f;
}
}  // namespace

QString zahlText(const db::Decimal& d, int stellen) { return ui::formatFieldValue(zahlFeld(stellen), db::Value(d)); }

std::optional<db::Decimal> zahlLesen(const QString& text) {
    if (text.trimmed().isEmpty())
        return db::Decimal();
    // Parsing allows six decimals whatever the box displays, so one function serves quantities and
    // prices alike.
    const ui::ParsedText p = ui::parseFieldText(zahlFeld(6), text);
    if (!p.ok)
        return std::nullopt;
    return p.value.toDecimal();
}

QString datumText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

std::optional<QDate> datumLesen(const QString& text) {
    if (text.trimmed().isEmpty())
        return QDate();
    const ui::ParsedText p = ui::parseFieldText(datumFeld(), text);
    // A parsed but invalid date is refused as well. An invalid QDate in the result therefore means
    // an empty box and not a typing error.
    if (!p.ok || !p.value.toDate().isValid())
        return std::nullopt;
    return p.value.toDate();
}

}  // namespace mivo::stock::levels::forms
