#include "office/projects/ProjektIni.h"

#include "platform/ini/IniFile.h"

#include <QRegularExpression>

namespace mivo::office::projects {

QString getini(const QString& abschnitt, const QString& schluessel, const QString& datei) {
    const ini::IniFile ini = ini::IniFile::load(datei);
    QString wert = ini.value(abschnitt, schluessel, QString());
    const qsizetype nul = wert.indexOf(QChar(0));
    if (nul >= 0)
        wert.truncate(nul);
    return wert.left(254);
}

QStringList fehlerhafteBestellzeilen(const QString& text) {
    static const QRegularExpression bestellAbschnitt(QStringLiteral("^(summen|anschrift|pos\\d+)$"),
                                                     QRegularExpression::CaseInsensitiveOption);
    QStringList fehler;
    bool imAuftrag = false;
    const QStringList zeilen = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (int i = 0; i < zeilen.size(); ++i) {
        const QString z = zeilen[i].trimmed();
        if (z.startsWith(QLatin1Char('['))) {
            if (!z.endsWith(QLatin1Char(']'))) {
                if (imAuftrag)
                    fehler << QStringLiteral("Zeile %1: %2").arg(i + 1).arg(z);
                continue;
            }
            imAuftrag = bestellAbschnitt.match(z.mid(1, z.size() - 2).trimmed()).hasMatch();
            continue;
        }
        if (!imAuftrag || z.isEmpty() || z.startsWith(QLatin1Char(';')))
            continue;
        if (z.indexOf(QLatin1Char('=')) <= 0)
            fehler << QStringLiteral("Zeile %1: %2").arg(i + 1).arg(z);
    }
    return fehler;
}

}  // namespace mivo::office::projects
