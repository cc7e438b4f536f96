#include "stock/levels/forms/Eingabe.h"

#include <QLocale>

namespace mivo::stock::levels::forms {

QString zahlText(const db::Decimal& d, int stellen) {
    const std::optional<db::Decimal> r = d.rescaled(stellen);
    QString t = r ? r->toString() : d.toString();
    return t.replace(u'.', QLocale().decimalPoint());
}

std::optional<db::Decimal> zahlLesen(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty())
        return db::Decimal();
    // A comma is the decimal mark (points then group thousands); without one a point is.
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    return db::Decimal::parse(t);
}

QString datumText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

std::optional<QDate> datumLesen(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDate();
    for (const char* f : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) {
            if (d.year() < 1950)
                d = d.addYears(100);
            return d;
        }
    }
    return std::nullopt;
}

}  // namespace mivo::stock::levels::forms
