/*
 * Reads and edits a path list held as one text. listenZeilen() splits it for search and removal,
 * and the line breaks added here are CRLF.
 */
#include "sales/outside/Anhangliste.h"

#include <QRegularExpression>

namespace mivo::sales::outside {

namespace {
const QString kZeilenende = QStringLiteral("\r\n");
}

QStringList listenZeilen(const QString& liste) {
    // CRLF must stand first, or each such break would count as two and yield an empty line
    // between.
    static const QRegularExpression ende(QStringLiteral("\r\n|\r|\n"));
    QStringList zeilen = liste.split(ende);
    // The final line break leaves an empty last part, which is dropped here; blank lines between
    // paths stay.
    while (!zeilen.isEmpty() && zeilen.last().trimmed().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

bool listeEnthaelt(const QString& liste, const QString& pfad) {
    const QString gesucht = pfad.trimmed();
    for (const QString& z : listenZeilen(liste))
        if (z.trimmed().compare(gesucht, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString zeileAnhaengen(const QString& liste, const QString& pfad) {
    QString neu = liste;
    if (!neu.isEmpty() && !neu.endsWith(QLatin1Char('\r')) && !neu.endsWith(QLatin1Char('\n')))
        neu += kZeilenende;
    return neu + pfad + kZeilenende;
}

QString zeileEntfernen(const QString& liste, const QString& pfad) {
    QStringList zeilen = listenZeilen(liste);
    for (int i = 0; i < zeilen.size(); ++i) {
        if (zeilen.at(i).trimmed().compare(pfad.trimmed(), Qt::CaseInsensitive) == 0) {
            zeilen.removeAt(i);
            break;
        }
    }
    // The rejoined list has CRLF throughout, even when no line matched.
    return zeilen.isEmpty() ? QString() : zeilen.join(kZeilenende) + kZeilenende;
}

PfadTeile pfadTeile(const QString& pfad) {
    const QString p = pfad.trimmed();
    // The later separator of either kind counts: in C:\Daten/a.pdf they stand at 2 and 8, so the
    // parts are "C:\Daten/" and "a.pdf". With neither present both are −1.
    const int schnitt = std::max(p.lastIndexOf(QLatin1Char('\\')), p.lastIndexOf(QLatin1Char('/')));
    if (schnitt < 0)
        return {{}, p};
    return {p.left(schnitt + 1), p.mid(schnitt + 1)};
}

}  // namespace mivo::sales::outside
