/*
 * Does the time calculations of the task editor: the next start, reading and formatting of times,
 * the end time choices and the reminder leads. The functions keep no state except the fixed lead
 * list, built on first use. `vorlaufWaehlen` works on a copy of it, so a special lead added for
 * one entry does not show up in others.
 */
#include "office/AufgabeZeiten.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace mivo::office {

QDateTime naechsterBeginn(const QDateTime& jetzt) {
    const int minuten = jetzt.time().hour() * 60 + jetzt.time().minute();
    // Moves strictly forward: 10:00 gives 10:30, not 10:00. From 23:30 on the result is 1440
    // minutes, which becomes midnight of the next day.
    const int naechste = (minuten / 30 + 1) * 30;
    return QDateTime(jetzt.date(), QTime(0, 0)).addSecs(qint64(naechste) * 60);
}

std::optional<QTime> uhrzeitLesen(const QString& text) {
    // The colon is optional, so "830" reads as 08:30. Seconds are checked but dropped.
    static const QRegularExpression muster(QStringLiteral("^\\s*(\\d{1,2}):?(\\d{2})(?::(\\d{2}))?\\s*$"));
    const QRegularExpressionMatch m = muster.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int h = m.captured(1).toInt();
    const int min = m.captured(2).toInt();
    if (h > 23 || min > 59 || (m.hasCaptured(3) && m.captured(3).toInt() > 59))
        return std::nullopt;
    return QTime(h, min);
}

QString uhrzeitText(const QTime& zeit) { return zeit.toString(QStringLiteral("HH:mm")); }

// Entry 0 is the current end without a duration; entry k lies 30 * k minutes after the start, so k
// = 3 shows "1,50 Std". Times wrap past midnight without a mark.
QStringList endzeitListe(const QTime& beginn, const QTime& ende) {
    QStringList liste{uhrzeitText(ende)};
    for (int k = 1; k <= 24; ++k) {
        const int minuten = 30 * k;
        const QString zeit = uhrzeitText(beginn.addSecs(minuten * 60));
        if (k == 1)
            liste << zeit + QStringLiteral(" (30 Min)");
        else
            liste << zeit + QStringLiteral(" (%1 Std)").arg(QLocale(QLocale::German).toString(minuten / 60.0, 'f', 2));
    }
    return liste;
}

int endzeitDauer(int index) { return index >= 1 ? 30 * index : 30; }

namespace {
QString mitEinheit(qint64 zahl, const char* eins, const char* mehr) {
    return QStringLiteral("%1 ").arg(zahl, 2) + QString::fromUtf8(zahl == 1 ? eins : mehr);
}
}  // namespace

const std::vector<Vorlauf>& vorlaufListe() {
    static const std::vector<Vorlauf> liste = [] {
        std::vector<Vorlauf> l;
        for (int m : {15, 30, 45})
            l.push_back({mitEinheit(m, "Minute", "Minuten"), m * 60});
        for (int h = 1; h <= 23; ++h)
            l.push_back({mitEinheit(h, "Stunde", "Stunden"), h * 3600});
        for (int d = 1; d <= 6; ++d)
            l.push_back({mitEinheit(d, "Tag", "Tage"), d * 86400});
        for (int w = 1; w <= 6; ++w)
            l.push_back({mitEinheit(w, "Woche", "Wochen"), w * 7 * 86400});
        return l;
    }();
    return liste;
}

QString vorlaufText(qint64 minuten) {
    for (const Vorlauf& v : vorlaufListe())
        if (v.sekunden == minuten * 60)
            return v.text;
    // The largest unit that divides evenly wins: 20160 minutes are 2 weeks, while 90 stay minutes.
    if (minuten % (7 * 1440) == 0)
        return mitEinheit(minuten / (7 * 1440), "Woche", "Wochen");
    if (minuten % 1440 == 0)
        return mitEinheit(minuten / 1440, "Tag", "Tage");
    if (minuten % 60 == 0)
        return mitEinheit(minuten / 60, "Stunde", "Stunden");
    return mitEinheit(minuten, "Minute", "Minuten");
}

VorlaufWahl vorlaufWaehlen(qint64 sekunden) {
    VorlaufWahl w{vorlaufListe(), 0};
    // Rounds to the nearest minute, so 89 seconds count as 1 and 90 as 2. Zero or less selects the
    // first entry, 15 minutes.
    const qint64 minuten = qint64(std::floor(double(sekunden) / 60.0 + 0.5));
    if (minuten <= 0)
        return w;
    for (std::size_t i = 0; i < w.eintraege.size(); ++i)
        if (w.eintraege[i].sekunden == minuten * 60) {
            w.index = int(i);
            return w;
        }
    // A lead outside the list is appended and selected: 5400 seconds add "90 Minuten" at the end.
    w.eintraege.push_back({vorlaufText(minuten), minuten * 60});
    w.index = int(w.eintraege.size()) - 1;
    return w;
}

}  // namespace mivo::office
