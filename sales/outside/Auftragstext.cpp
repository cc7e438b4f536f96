/*
 * Turns an order held as INI text into positions, order value and address, and takes leading
 * numbers and dialable characters out of free text.
 */
#include "sales/outside/Auftragstext.h"

#include "platform/ini/IniFile.h"

#include <QRegularExpression>

namespace mivo::sales::outside {

std::optional<Auftragstext> auftragstextLesen(const QString& text) {
    const ini::IniFile ini = ini::IniFile::fromBytes(text.toUtf8());
    auto wert = [&ini](const QString& abschnitt, const char* schluessel) {
        return ini.value(abschnitt, QString::fromUtf8(schluessel), QString()).left(255);
    };
    const QString anzahl = wert(QStringLiteral("Summen"), "Anzahl Pos.");
    // The count marks the text as an order: without it there is no result, while "0" gives an
    // order without positions.
    if (anzahl.trimmed().isEmpty())
        return std::nullopt;
    Auftragstext t;
    // "3 Stk" gives 3 and "2,7" gives 2; a negative count or plain words give 0.
    const int n = fuehrendeZahl(anzahl).toDouble() > 0 ? int(fuehrendeZahl(anzahl).toDouble()) : 0;
    for (int i = 1; i <= n; ++i) {
        const QString abschnitt = QStringLiteral("Pos%1").arg(i);
        t.positionen.push_back({wert(abschnitt, "Artikel-Name"), wert(abschnitt, "Menge"), wert(abschnitt, "Preis")});
    }
    t.bestellwert = wert(QStringLiteral("Summen"), "Bestellwert");
    const QString a = QStringLiteral("Anschrift");
    t.anschrift = wert(a, "Name").trimmed() + QStringLiteral("\r\n") + wert(a, "Strasse").trimmed() + QStringLiteral("\r\n") +
                  wert(a, "PLZ").trimmed() + QLatin1Char(' ') + wert(a, "Ort").trimmed();
    return t;
}

QString fuehrendeZahl(const QString& text) {
    // Each part is optional, so the pattern matches any text, perhaps with an empty capture:
    // "12,50 EUR" gives "12.50", "abc" gives an empty capture and so "0".
    static const QRegularExpression zahl(QStringLiteral("^\\s*([-+]?\\d*(?:[.,]\\d+)?)"));
    QString z = zahl.match(text).captured(1).replace(QLatin1Char(','), QLatin1Char('.'));
    if (z.isEmpty() || z == u"-" || z == u"+" || z == u".")
        return QStringLiteral("0");
    return z;
}

QString faxSuchnummer(const QString& nummer) {
    QString n = nummer;
    // Blanks go first so that "+ 49" is recognised, and +49 goes before the bare plus: "+49 89
    // 123" becomes "089123", "+43 1 234" becomes "00431234".
    n.remove(QLatin1Char(' '));
    n.replace(QStringLiteral("+49"), QStringLiteral("0"));
    n.replace(QLatin1Char('+'), QStringLiteral("00"));
    QString waehlbar;
    for (QChar c : n)
        if (c.isDigit() || c == u'*' || c == u'+')
            waehlbar += c;
    return waehlbar;
}

}  // namespace mivo::sales::outside
