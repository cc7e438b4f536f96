/*
 * Computes the hours that fall into surcharge bands set in the global settings, with the breaks
 * inside them. Two evaluations share the overlap routine, the model query and the absence check:
 * one reads a person's day records and groups all five bands into rows, the other totals one band
 * over days handed in by its caller. In both, a day counts only if its model allows overtime and
 * it has no absence booking.
 */
#include "time/Zuschlaege.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Modellabfrage.h"
#include "time/Zeittext.h"

#include <QMap>
#include <QSqlQuery>
#include <tuple>

namespace mivo::time {

namespace azi = fields::arbeitszeitist;
namespace ist = fields::istzeit;

namespace {

QString wert(const QString& key, const QString& vorgabe) {
    return frame::getglobsetting(key, vorgabe, QString::fromLatin1(kZuschlagSection)).trimmed();
}

QDate alsDatum(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// One live booking with `ist_nart` above 8 is enough to rule out the whole day. The range runs
// from the day's 00:00 to the next day's, exclusive.
bool hatAbwesenheit(db::Database& db, qint64 person, const QDate& tag) {
    return db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} >= ? AND {} < ? AND {} > 8 AND \"row_deleted\" = %1",
                                 ist::kTable, ist::ist_nperid, ist::ist_ddatum, ist::ist_ddatum, ist::ist_nart)
                         .arg(db.falseLiteral()),
                     {person, stempel(tag), stempel(tag.addDays(1))})
               .toInt() > 0;
}

// Both ends count as inside, so work from 06:00 to 14:00 against a band from 14:00 to 22:00 gives
// an overlap of 0 hours, not an empty result.
bool innen(const QDateTime& t, const QDateTime& a, const QDateTime& b) { return t >= a && t <= b; }

}  // namespace

// Gives nothing when one of the four texts is blank or invalid. Example: work 20:00-04:00 and band
// 22:00-06:00 both run past midnight; the end lies in the band and the start does not, so the
// overlap is 22:00-04:00, 6 hours.
std::optional<Ueberlappung> bandUeberlappung(const QDate& tag, const QString& von, const QString& bis, const QString& bandVon,
                                             const QString& bandBis) {
    const auto s0 = uhrzeit(von), e0 = uhrzeit(bis), v0 = uhrzeit(bandVon), b0 = uhrzeit(bandBis);
    if (!s0 || !e0 || !v0 || !b0)
        return std::nullopt;
    const QDateTime S(tag, *s0);
    QDateTime E(tag, *e0);
    QDateTime V(tag, *v0), B(tag, *b0);
    // The band is also laid on the next day, for shifts running into it: work 22:00-06:00 meets a
    // band 00:00-04:00 only there, with 4 hours.
    QDateTime V2 = V.addDays(1), B2 = B.addDays(1);
    // A band whose ends lie at most 15 minutes apart on the same date counts as empty, so
    // 22:00-22:15 earns nothing. This has to precede the midnight shift, which would otherwise
    // stretch a band like 22:15-22:00 to almost a full day.
    if (std::abs(V.secsTo(B)) <= 900)
        B = V;
    if (std::abs(V2.secsTo(B2)) <= 900)
        B2 = V2;
    if (B < V)
        B = B.addDays(1);
    if (B2 < V2)
        B2 = B2.addDays(1);
    if (E < S)
        E = E.addDays(1);
    std::optional<Ueberlappung> r;
    const auto fall = [&](const QDateTime& a, const QDateTime& b) {
        if (a == b)
            return;  // an empty band holds nothing
        // Three cases: work starts in the band, work ends in it after starting outside, or the
        // band lies wholly within the work. Where ends coincide and two cases apply, they yield
        // the same interval.
        if (innen(S, a, b))
            r = Ueberlappung{S, innen(E, a, b) ? E : b, 0};
        if (innen(E, a, b) && !innen(S, a, b))
            r = Ueberlappung{a, E, 0};
        if (innen(a, S, E) && innen(b, S, E))
            r = Ueberlappung{a, b, 0};
    };
    fall(V, B);
    fall(V2, B2);
    if (r)
        r->stunden = runden2(stundenZwischen(r->von, r->bis));
    return r;
}

QString tagtextSchichtstunden(int art) {
    static const QStringList t = {QStringLiteral("Montag"),  QStringLiteral("Dienstag"), QStringLiteral("Mittwoch"),
                                  QStringLiteral("Donnerstag"), QStringLiteral("Freitag"), QStringLiteral("Samstag"),
                                  QStringLiteral("Sonntag"), QStringLiteral("Mo-Fr"),    QStringLiteral("Feiertag"),
                                  QStringLiteral("Heiligabend"), QStringLiteral("Silvester")};
    // Kinds 1 to 11 map to entries 0 to 10; others, including the general kind 12, have no text.
    return art >= 1 && art <= 11 ? t.at(art - 1) : QString();
}

QString tagtextZuschlag(int art) {
    static const QStringList t = {QStringLiteral("Montags"),   QStringLiteral("Dienstags"), QStringLiteral("Mittwochs"),
                                  QStringLiteral("Donnerstags"), QStringLiteral("Freitags"), QStringLiteral("Samstags"),
                                  QStringLiteral("Sonntags"), QStringLiteral("Mo-Fr"),     QStringLiteral("Feiertags"),
                                  QStringLiteral("Am Heiligabend"), QStringLiteral("An Silvester")};
    return art >= 1 && art <= 11 ? t.at(art - 1) : QString();
}

std::vector<Zuschlagszeile> ueberstundenZuschlagNeu(db::Database& db, Modellabfrage& abfrage, const QDate& von,
                                                    const QDate& bis, qint64 person) {
    struct Tag {
        QString von, bis;
        double pause = 0;
    };
    // One day record per date: the oldest.
    QMap<QDate, Tag> tage;
    // Id order together with the contains test keeps the record with the lowest id for each date.
    db.read(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND {} >= ? AND {} <= ? AND \"row_deleted\" = %1 ORDER BY {}",
                        azi::azi_ddatum, azi::azi_cvon, azi::azi_cbis, azi::azi_npause, azi::kTable, azi::azi_nperid,
                        azi::azi_ddatum, azi::azi_ddatum, azi::azi_nid)
                .arg(db.falseLiteral()),
            {person, von, bis}, [&](QSqlQuery& q) {
                while (q.next()) {
                    const QDate d = alsDatum(q.value(0));
                    if (!tage.contains(d))
                        tage.insert(d, {q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble()});
                }
                return 0;
            });
    QMap<std::tuple<QString, QString, double>, std::pair<double, double>> gruppen;
    // Remembers the absence answer per date, so the five band passes ask the database at most once
    // for a day.
    QHash<QDate, bool> zaehlt;
    for (int n = 1; n <= 5; ++n) {
        for (auto it = tage.cbegin(); it != tage.cend(); ++it) {
            const QDate d = it.key();
            const Tagesmodell m = abfrage.wotag(d, {}, person);
            int k = std::abs(m.art);
            // A weekday holiday earns the holiday bands, as a holiday on a weekend does.
            if (k == kFeiertagWerktag)
                k = kFeiertag;
            // Kinds outside 1..12 use the general settings, whose keys carry no suffix: band 2
            // reads "von2" for kind 12 and "von2_6" for kind 6.
            if (k < 1 || k > 12)
                k = 12;
            if (!m.modell.luebstd)
                continue;
            const QString suffix = k == 12 ? QString() : QStringLiteral("_%1").arg(k);
            QString bandVon = wert(QStringLiteral("von%1%2").arg(n).arg(suffix), QStringLiteral("00:00"));
            QString bandBis = wert(QStringLiteral("bis%1%2").arg(n).arg(suffix), QStringLiteral("00:00"));
            double satz = wert(QStringLiteral("zuschlag%1%2").arg(n).arg(suffix), QStringLiteral("0")).replace(u',', u'.').toDouble();
            // The general band applies only when start, end and rate of the kind's own band are
            // all at their defaults; setting one of them is enough to keep the own band. Rates may
            // have a decimal comma, so "12,5" is read as 12.5.
            if (bandVon == QLatin1String("00:00") && bandBis == QLatin1String("00:00") && satz == 0) {
                bandVon = wert(QStringLiteral("von%1").arg(n), QStringLiteral("00:00"));
                bandBis = wert(QStringLiteral("bis%1").arg(n), QStringLiteral("00:00"));
                satz = wert(QStringLiteral("zuschlag%1").arg(n), QStringLiteral("0")).replace(u',', u'.').toDouble();
            }
            auto z = zaehlt.find(d);
            if (z == zaehlt.end())
                z = zaehlt.insert(d, !hatAbwesenheit(db, person, d));
            if (!*z)
                continue;
            const auto u = bandUeberlappung(d, it->von, it->bis, bandVon, bandBis);
            if (!u || satz == 0 || u->stunden <= 0)
                continue;
            // The break within the overlap cannot exceed the break recorded for the day.
            const double pause = std::min(abfrage.pauseBerechnen(u->von, u->bis, person, d), it->pause);
            QString ctag = tagtextZuschlag(k);
            QString ctime = bandVon + QLatin1Char('-') + bandBis;
            // Monday to Friday kinds share one label and drop the band's times, so different bands
            // of the same rate merge: 6 and 7.5 hours at 25 % become one row of 13.5. Other kinds
            // stay separate by day text, band and rate.
            if ((k >= 1 && k <= 5) || k == 8) {
                ctag = QStringLiteral("Nachtstunden (Mo-Fr)");
                ctime.clear();
            }
            auto& g = gruppen[{ctag, ctime, satz}];
            g.first += u->stunden;
            g.second += pause;
        }
    }
    std::vector<Zuschlagszeile> zeilen;
    // The map's key order sorts the rows by day text, then band, then rate.
    for (auto it = gruppen.cbegin(); it != gruppen.cend(); ++it)
        zeilen.push_back({std::get<0>(it.key()), std::get<1>(it.key()), std::get<2>(it.key()), runden2(it->first),
                          runden2(it->second)});
    return zeilen;
}

// `art` selects the settings keys and the label but is not compared with the kind of the days, so
// `tage` must already hold the days meant. Unlike the grouped evaluation, there is no fallback to
// the general band.
std::optional<Schichtstundenzeile> ueberstundenZuschlag(db::Database& db, Modellabfrage& abfrage, int band, int monat,
                                                        qint64 person, int art, const std::vector<Arbeitstag>& tage) {
    const QString suffix = art == 12 ? QString() : QStringLiteral("_%1").arg(art);
    const QString bandVon = wert(QStringLiteral("von%1%2").arg(band).arg(suffix), QStringLiteral("00:00"));
    const QString bandBis = wert(QStringLiteral("bis%1%2").arg(band).arg(suffix), QStringLiteral("00:00"));
    const QString satz = wert(QStringLiteral("zuschlag%1%2").arg(band).arg(suffix), QStringLiteral("0"));
    // Equal ends mean no band and no row; a real band without hours still returns a row of zeros.
    if (bandVon == bandBis)
        return std::nullopt;
    double stunden = 0, pause = 0;
    for (const Arbeitstag& t : tage) {
        // Compares the month number alone, so days of the same month in different years would be
        // added together.
        if (t.datum.month() != monat)
            continue;
        const Tagesmodell m = abfrage.wotag(t.datum, {}, person);
        if (!m.modell.luebstd || hatAbwesenheit(db, person, t.datum))
            continue;
        const auto u = bandUeberlappung(t.datum, t.von, t.bis, bandVon, bandBis);
        if (!u)
            continue;
        stunden += u->stunden;
        pause += abfrage.pauseBerechnen(u->von, u->bis, person, t.datum);
    }
    // Overlaps of zero length may still have contributed a break; clearing it keeps the net from
    // going negative when no hours were found.
    if (stunden == 0)
        pause = 0;
    Schichtstundenzeile z;
    // Kind 12 has no day text, so trimming removes the leading blank before "in der Zeit von".
    z.text = (tagtextSchichtstunden(art) + QStringLiteral(" in der Zeit von ") + bandVon + QLatin1Char('-') + bandBis +
              QStringLiteral(" Uhr"))
                 .trimmed();
    z.satz = QStringLiteral("Zuschlagssatz: ") + satz + QStringLiteral(" %");
    z.stunden = runden2(stunden);
    z.pause = runden2(pause);
    // Taken from the rounded figures, so the three shown values agree: 7.5 less 0.75 gives 6.75.
    z.netto = runden2(z.stunden - z.pause);
    return z;
}

}  // namespace mivo::time
