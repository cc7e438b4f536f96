#include "masters/catalogues/Waehrung.h"

#include <QRegularExpression>

namespace mivo::masters::catalogues {

QString waehrungFaktorFehler(const QString& eingabe) {
    QString text = eingabe.trimmed();
    if (text.isEmpty())
        return {};
    // German thousands points go; the comma (or a single point) separates the decimals.
    if (text.contains(QLatin1Char(',')))
        text = text.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression zahl(QStringLiteral("^[-+]?(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = zahl.match(text);
    if (!m.hasMatch())
        return QStringLiteral("Der Umrechnungsfaktor ist keine Zahl.");
    if (m.captured(2).size() > 6)
        return QStringLiteral("Der Umrechnungsfaktor darf höchstens 6 Nachkommastellen haben.");
    QString vorne = m.captured(1);
    while (vorne.size() > 1 && vorne.startsWith(QLatin1Char('0')))
        vorne.remove(0, 1);
    if (vorne.size() > 8)
        return QStringLiteral("Der Umrechnungsfaktor ist zu groß.");
    return {};
}

}  // namespace mivo::masters::catalogues
