/*
 * Does the arithmetic of a working day: hours as text, target and overtime, defaults from the
 * model, date corrections, a booking's hours and the splitting of references. The functions keep
 * no state and work from their arguments alone; the break rule comes in as a callback. Clock texts
 * pass through uhrzeit, and each function that reads one decides for itself what an unreadable
 * time means.
 */
#include "time/day/Tagesrechnung.h"

#include "time/Zeittext.h"

#include <QRegularExpression>
#include <cmath>

namespace mivo::time::day {

QString dectohm(double stunden) {
    // Rounding to whole minutes comes before the split, so 1.999 hours become 120 minutes and
    // "2:00", never "1:60". A value such as -0.001 rounds to 0 minutes and loses its minus sign.
    const qint64 minuten = std::llround(std::fabs(stunden) * 60.0);
    const QString text = QStringLiteral("%1:%2").arg(minuten / 60).arg(minuten % 60, 2, 10, QLatin1Char('0'));
    return stunden < 0 && minuten > 0 ? QLatin1Char('-') + text : text;
}

double sollStunden(int tagesart, double modellStunden) {
    const int art = std::abs(tagesart);
    return art == 0 || istFeiertagsart(art) ? 0.0 : modellStunden;
}

double ueberstunden(double ist, double soll, double abgegolten) {
    // A shortfall is returned as it is: 6 hours against 8 give -2, whatever is settled. 10 against
    // 8 with 3 settled give 0.
    const double mehr = runden2(ist - soll);
    if (mehr <= 0)
        return mehr;
    return std::max(0.0, runden2(mehr - abgegolten));
}

Modellvorgabe modellvorgabe(const Tagesmodell& modell) {
    Modellvorgabe v;
    if (modell.art == 0)
        return v;
    const Tagzeile& z = modell.zeile();
    v.von = z.von;
    v.bis = z.bis;
    v.pausen = z.pausen;
    const auto von = uhrzeit(z.von), bis = uhrzeit(z.bis);
    if (von && bis) {
        // A span past midnight comes out negative: 22:00 to 06:00 is -57600 seconds, plus a day
        // 28800, or 8 hours. With 7.5 normal hours the break is 0.5.
        int sekunden = von->secsTo(*bis);
        if (*bis < *von)
            sekunden += 24 * 3600;
        v.pause = runden2(sekunden / 3600.0 - z.stunden);
    }
    v.soll = istFeiertagsart(modell.art) ? 0.0 : z.stunden;
    return v;
}

// Unreadable times count as 00:00. On the 14th, 22:00 to 06:00 with "am" on the 14th gives the
// 15th; 08:00 to 16:00 with "am" on the 17th gives the 14th.
std::optional<QDate> amKorrektur(const QDate& tag, const QString& von, const QString& bis, const QDate& am) {
    const auto v = uhrzeit(von), b = uhrzeit(bis);
    const QDateTime beginn = mitZeit(tag, v.value_or(QTime(0, 0)));
    const QDateTime ende = mitZeit(am, b.value_or(QTime(0, 0)));
    if (ende < beginn)
        return tag.addDays(1);
    if (am != tag && am != tag.addDays(1))
        return tag;
    return std::nullopt;
}

std::optional<Buchungszeit> buchungszeit(const Zeiteingabe& e, const std::function<double(const QDateTime&, const QDateTime&)>& pause) {
    if (e.beginnZeit.trimmed() == e.endeZeit.trimmed())
        return std::nullopt;
    const auto bz = uhrzeit(e.beginnZeit), ez = uhrzeit(e.endeZeit);
    if (!bz || !ez)
        return std::nullopt;
    const QDate bd = e.beginnDatum.isValid() ? e.beginnDatum : e.tag;
    const QDate ed = e.endeDatum.isValid() ? e.endeDatum : bd;
    Buchungszeit z;
    z.beginn = QDateTime(bd, *bz);
    z.ende = QDateTime(ed, *ez);
    // 00:00 before the begin stays: a booking up to midnight names the next day itself.
    if (z.ende < z.beginn && e.endeZeit.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        z.ende = z.ende.addDays(1);
    const double p = pause ? pause(z.beginn, z.ende) : 0.0;
    const double faktor = e.teiler == 0 ? 1.0 : e.teiler;
    // The factor applies after the break: 4 hours less 0.5 are 3.5 gross, and a divisor field of
    // 0.5 makes 1.75 net.
    z.brutto = runden2(stundenZwischen(z.beginn, z.ende) - p);
    z.netto = runden2(z.brutto * faktor);
    return z;
}

Datumspruefung buchungsdatum(const QDate& tag, QDate& datum) {
    // An empty date passes untouched, so the caller can still put its own default in.
    if (!datum.isValid())
        return Datumspruefung::Ok;
    if (datum > tag.addDays(1))
        return Datumspruefung::Abgelehnt;
    if (datum < tag) {
        datum = tag;
        return Datumspruefung::Vorgezogen;
    }
    return Datumspruefung::Ok;
}

// Kinds 9 to 11 leave the booking kind alone when they come from the cost type field. A kind
// without a case changes it only when set through the absence field, to 2.
int artNachKostenstelle(int kosTyp, Kostenfeld feld, int bisher) {
    switch (kosTyp) {
    case 2: return 9;
    case 4: return 10;
    case 6: return 11;
    case 7: return 12;
    case 8: return 13;
    case 3: return 14;
    case 5: return 15;
    case 9: return feld == Kostenfeld::Kostenart ? bisher : 16;
    case 10: return feld == Kostenfeld::Kostenart ? bisher : 17;
    case 11: return feld == Kostenfeld::Kostenart ? bisher : 18;
    case 16: return feld == Kostenfeld::Fehlzeit ? 20 : bisher;
    default: return feld == Kostenfeld::Fehlzeit ? 2 : bisher;
    }
}

Referenz referenzTeilen(const QString& text, bool beideTrenner) {
    const QString s = text.trimmed();
    // With both separators "4711-2" splits into "4711" and "2"; with the slash alone it stays
    // whole as the number.
    int at = s.lastIndexOf(QLatin1Char('/'));
    if (beideTrenner)
        at = std::max(at, int(s.lastIndexOf(QLatin1Char('-'))));
    if (at < 0)
        return {s, {}};
    return {s.left(at).trimmed(), s.mid(at + 1).trimmed()};
}

}  // namespace mivo::time::day
