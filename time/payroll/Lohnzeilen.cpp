#include "time/payroll/Lohnzeilen.h"

#include "time/Zeittext.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace mivo::time::payroll {

namespace {

// "8,00" for 8, never "-0,00".
QString zweiStellen(double wert) {
    const double r = runden2(wert) + 0.0;
    return QString::number(r == 0 ? 0.0 : r, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

void setzen(QString& zeile, int position, const QString& text) { zeile.replace(position - 1, text.size(), text); }

}  // namespace

Zeitraum monatszeitraum(const QDate& gewaehlt, const QString& letztmonat, const QString& letzttag) {
    const QDate erster(gewaehlt.year(), gewaehlt.month(), 1);
    const int stichtag = letzttag.trimmed().toInt();
    if (letztmonat.trimmed().toInt() == 1 || stichtag <= 0)
        return {erster, erster.addMonths(1).addDays(-1)};
    const QDate vormonat = erster.addMonths(-1);
    const QDate von = QDate(vormonat.year(), vormonat.month(), std::min(stichtag, vormonat.daysInMonth())).addDays(1);
    return {von, QDate(erster.year(), erster.month(), std::min(stichtag, erster.daysInMonth()))};
}

Zeitraum wochenweise(const Zeitraum& z) {
    return {z.von.addDays(1 - z.von.dayOfWeek()), z.bis.addDays(-(z.bis.dayOfWeek() % 7))};
}

QDate startmonat(const QDate& heute, const QString& aktCkey) {
    if (aktCkey.startsWith(QLatin1Char('_'))) {
        bool jahrOk = false, monatOk = false;
        const int jahr = aktCkey.mid(1, 4).toInt(&jahrOk);
        const int monat = aktCkey.mid(5, 2).toInt(&monatOk);
        if (jahrOk && monatOk && jahr >= 1900 && jahr <= 3000 && monat >= 1 && monat <= 12)
            return QDate(jahr, monat, 1);
    }
    return heute.addDays(-10);
}

std::optional<QString> stundenform(double stunden) {
    const QString s = zweiStellen(stunden);
    if (s.size() > 5)
        return std::nullopt;
    return s.rightJustified(5, QLatin1Char(' '));
}

std::optional<QString> nullform(double stunden) {
    QString s = zweiStellen(stunden);
    if (s.startsWith(QLatin1Char('-')))
        s = QLatin1Char('-') + s.mid(1).rightJustified(4, QLatin1Char('0'));
    else
        s = s.rightJustified(5, QLatin1Char('0'));
    if (s.size() > 5)
        return std::nullopt;
    return s;
}

QString zeitform(int stunde, int minute) {
    const int hundertstel = int(std::lround(minute * 100.0 / 60.0));
    return QString::number(stunde).rightJustified(2, QLatin1Char(' ')) + QLatin1Char(',') +
           QString::number(hundertstel).rightJustified(2, QLatin1Char('0'));
}

QString startzeile(const QString& nummer, const QString& name) {
    const QChar tab(9);
    return QStringLiteral("@START@") + tab + nummer + tab + name + tab + nummer + tab;
}

QString titelzeile(const QString& name, const QDate& letzterTag) {
    static const QStringList monate = {
        QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mär"), QStringLiteral("Apr"),
        QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
        QStringLiteral("Sep"), QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez")};
    return QStringLiteral("MITARB.-NAME:") + name.left(38).leftJustified(38, QLatin1Char(' ')) +
           QStringLiteral("ABRECHN.-MONAT :  ") + monate.value(letzterTag.month() - 1) + QStringLiteral("  ") +
           QString::number(letzterTag.year()).rightJustified(4, QLatin1Char('0'));
}

const QString& kopfzeile() {
    static const QString kopf = QStringLiteral(
        "DA TG GESAM SOLL  DIFF. P-ST  UP-ST URL.  SCHUL KRANK FEIER S-URLAUB KOMMT GEHT   GLEIT  ÜBER  ANW.AP. ABW.AP. Bemerkung");
    return kopf;
}

QString tageszeile(const Tageswerte& w, QString* spalte, double* wert) {
    static const QStringList tage = {QStringLiteral("MO"), QStringLiteral("DI"), QStringLiteral("MI"), QStringLiteral("DO"),
                                     QStringLiteral("FR"), QStringLiteral("SA"), QStringLiteral("SO")};
    QString zeile(102, QLatin1Char(' '));
    setzen(zeile, 1, QString::number(w.tag.day()).rightJustified(2, QLatin1Char(' ')));
    setzen(zeile, 4, tage.value(w.tag.dayOfWeek() - 1));
    const double diff = runden2(w.gesam - w.soll);
    struct Feld {
        int position;
        const char* titel;
        double wert;
        bool nullen;
    };
    for (const Feld& f : {Feld{7, "GESAM", w.gesam, false}, Feld{13, "SOLL", w.soll, false}, Feld{19, "DIFF.", diff, false},
                          Feld{37, "URL.", w.urlaub, true}, Feld{43, "SCHUL", w.schule, true}, Feld{49, "KRANK", w.krank, true},
                          Feld{55, "FEIER", w.feier, true}, Feld{61, "S-URLAUB", w.sonderurlaub, true},
                          Feld{95, "ANW.AP.", w.gesam, false}}) {
        const auto text = f.nullen ? nullform(f.wert) : stundenform(f.wert);
        if (!text) {
            if (spalte)
                *spalte = QString::fromUtf8(f.titel);
            if (wert)
                *wert = runden2(f.wert);
            return {};
        }
        setzen(zeile, f.position, *text);
    }
    setzen(zeile, 70, zeitform(w.kommtStunde, w.kommtMinute));
    setzen(zeile, 76, zeitform(w.gehtStunde, w.gehtMinute));
    return zeile;
}

}  // namespace mivo::time::payroll
