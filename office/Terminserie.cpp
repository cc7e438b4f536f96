/*
 * Computes the dates of recurring appointments from a rule and carries rules between memory, query
 * rows, cursors and the database. Reading goes through one template that asks for field values by
 * name, so maps, cursors and query rows share the same conversions; writing goes through
 * alsFelder. For dates, roh finds the first raw occurrence together with its number, and
 * naechstesVorkommen then applies the caller's limit and the end of the series. The numbers are
 * computed arithmetically rather than by walking from the start, so a new kind of rule has to
 * supply both the date and its number.
 */
#include "office/Terminserie.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <QStringList>

#include <algorithm>
#include <functional>

namespace mivo::office {

namespace {

namespace TR = mivo::fields::terminserie;
namespace AF = mivo::fields::aufgaben;
QString n(const char* name) { return QString::fromUtf8(name); }

// Index 0 is Monday, matching wochentage and Qt's dayOfWeek() - 1. Reading and writing both go
// through this order, so it must not change.
const char* const kWochentagFelder[7] = {TR::tr_lwochemo, TR::tr_lwochedi, TR::tr_lwochemi, TR::tr_lwochedo,
                                         TR::tr_lwochefr, TR::tr_lwochesa, TR::tr_lwocheso};

// Intervals end up as divisors in roh, so a stored 0 or negative value has to count as 1.
int mindestens1(int v) { return v < 1 ? 1 : v; }

// The engines keep the empty date as 0001-01-01.
QDate datum(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() && d.year() > 1 ? d : QDate();
}

// A day beyond the month's end becomes its last day: day 31 gives 30 April and then 31 May again,
// because each month is worked out from the rule's day and not from the previous occurrence.
QDate tagImMonat(int monatsIndex, int tag) {
    const int jahr = monatsIndex / 12;
    const int monat = monatsIndex % 12 + 1;
    const QDate erster(jahr, monat, 1);
    return QDate(jahr, monat, std::clamp(tag, 1, erster.daysInMonth()));
}

// The n-th weekday of the month (1 to 4), the last one for 5 and above.
QDate nterWochentag(int monatsIndex, int nter, int wochentag) {
    const int jahr = monatsIndex / 12;
    const int monat = monatsIndex % 12 + 1;
    wochentag = std::clamp(wochentag, 1, 7);
    if (nter >= 5) {
        QDate d(jahr, monat, QDate(jahr, monat, 1).daysInMonth());
        while (d.dayOfWeek() != wochentag)
            d = d.addDays(-1);
        return d;
    }
    QDate d(jahr, monat, 1);
    while (d.dayOfWeek() != wochentag)
        d = d.addDays(1);
    // The first match lies on day 1 to 7, so adding at most 21 days stays inside the month. Second
    // Friday of May 2024: first Friday is the 3rd, plus 7 gives the 10th. Values below 1 count as
    // the first.
    return d.addDays(7 * (std::max(nter, 1) - 1));
}

// Months counted without a break across years, so adding months is plain addition. May 2024 is
// 2024 * 12 + 4 = 24292; dividing by 12 gives back 2024, and the remainder 4 plus 1 the month.
int monatsIndex(const QDate& d) { return d.year() * 12 + d.month() - 1; }

// Series with one occurrence per period of months (monthly and yearly rules).
struct Monatsperioden {
    int basis = 0;   // month index of period 0
    int laenge = 1;  // months per period
    std::function<QDate(int monat)> datum;
};

// Reduces monthly and yearly rules to one form, so that roh needs a single search for both. The
// lambdas capture their numbers by value and do not depend on the rule staying alive. Whatever is
// not monthly is treated as yearly, so call it for these two kinds only.
Monatsperioden monatsperioden(const Serienregel& r) {
    Monatsperioden p;
    if (r.zeitpunkt == kMonatlich) {
        p.basis = monatsIndex(r.beginn);
        if (r.optMonat == kNterWochentag) {
            p.laenge = mindestens1(r.mMonate2);
            p.datum = [z = r.mZeit, w = r.mWochentag](int m) { return nterWochentag(m, z, w); };
        } else {
            p.laenge = mindestens1(r.mMonate);
            p.datum = [t = r.mTag](int m) { return tagImMonat(m, t); };
        }
    } else {
        // Period 0 of a yearly rule is the rule's month in the start's year, even when that month
        // is already over at the start; roh corrects the numbering for it.
        p.laenge = 12 * mindestens1(r.jahre);
        if (r.optJahr == kNterWochentag) {
            p.basis = r.beginn.year() * 12 + std::clamp(r.jMonat2, 1, 12) - 1;
            p.datum = [z = r.jZeit, w = r.jWochentag](int m) { return nterWochentag(m, z, w); };
        } else {
            p.basis = r.beginn.year() * 12 + std::clamp(r.jMonat, 1, 12) - 1;
            p.datum = [t = r.jTag](int m) { return tagImMonat(m, t); };
        }
    }
    return p;
}

// Working days (Monday to Friday) from `von` to `bis`, both included.
int werktage(const QDate& von, const QDate& bis) {
    if (bis < von)
        return 0;
    const qint64 tage = von.daysTo(bis) + 1;
    // Any seven consecutive days hold five working days, whatever day they begin on; only the
    // remaining 0 to 6 days are walked. Friday 3 May to Monday 13 May 2024 is 11 days: 5 for the
    // full week, then Friday and Monday, 7 in all.
    int anzahl = int(tage / 7) * 5;
    QDate d = von.addDays(tage / 7 * 7);
    for (; d <= bis; d = d.addDays(1))
        if (d.dayOfWeek() <= 5)
            ++anzahl;
    return anzahl;
}

// The first occurrence on or after `ab` (not before the start), without the end options.
std::optional<Vorkommen> roh(const Serienregel& r, QDate ab) {
    if (!r.beginn.isValid())
        return std::nullopt;
    // From here on ab is valid and not before the start, so the day differences below are never
    // negative.
    if (!ab.isValid() || ab < r.beginn)
        ab = r.beginn;
    switch (r.zeitpunkt) {
    case kTaeglich: {
        if (r.optTag == kWerktags) {
            QDate d = ab;
            while (d.dayOfWeek() > 5)
                d = d.addDays(1);
            // A start on a weekend is not itself an occurrence: the first working day after it
            // gets number 1.
            return Vorkommen{d, werktage(r.beginn, d)};
        }
        const int schritt = mindestens1(r.tagTage);
        // Rounds up to the next whole step. Start 1 May, every 3 days, ab 6 May: (5 + 2) / 3 = 2
        // steps, which gives 7 May as occurrence number 3.
        const qint64 k = (r.beginn.daysTo(ab) + schritt - 1) / schritt;
        return Vorkommen{r.beginn.addDays(k * schritt), int(k + 1)};
    }
    case kWoechentlich: {
        std::array<bool, 7> tage = r.wochentage;
        if (std::none_of(tage.begin(), tage.end(), [](bool b) { return b; }))
            tage[std::size_t(r.beginn.dayOfWeek() - 1)] = true;
        const int jeWoche = int(std::count(tage.begin(), tage.end(), true));
        const int abstand = mindestens1(r.wochen);
        // Periods are counted from the Monday of the start's week, so with an interval of 2 the
        // whole calendar week of the start is active and the next one is skipped.
        const QDate montag0 = r.beginn.addDays(1 - r.beginn.dayOfWeek());
        int ersteWoche = 0;  // occurrences of period 0 on or after the start
        for (int t = 0; t < 7; ++t)
            if (tage[std::size_t(t)] && montag0.addDays(t) >= r.beginn)
                ++ersteWoche;
        // The period that contains ab. If its ticked days are already past, or ab falls into a
        // skipped week, the following period supplies the date, since at least one day is ticked.
        qint64 k = montag0.daysTo(ab) / 7 / abstand;
        for (int runde = 0; runde < 3; ++runde, ++k) {
            const QDate montag = montag0.addDays(k * 7 * abstand);
            int davor = 0;
            for (int t = 0; t < 7; ++t) {
                if (!tage[std::size_t(t)])
                    continue;
                const QDate d = montag.addDays(t);
                if (d < r.beginn)
                    continue;
                ++davor;
                if (d >= ab) {
                    // Period 0 may be cut short by the start, the later ones are full. Start
                    // Wednesday 1 May 2024, Monday and Wednesday every 2 weeks, ab 10 May: period
                    // 0 counts only the Wednesday, so Monday 13 May in period 1 gets 1 + 0 * 2 + 1
                    // = 2.
                    const int nummer = k == 0 ? davor : ersteWoche + int(k - 1) * jeWoche + davor;
                    return Vorkommen{d, nummer};
                }
            }
        }
        return std::nullopt;
    }
    case kMonatlich:
    case kJaehrlich: {
        const Monatsperioden p = monatsperioden(r);
        // Such a date is no occurrence, so the numbers shift down by one. Start 10 June 2024,
        // every 2 years on 15 March: period 0 is March 2024, and the first occurrence is 15 March
        // 2026 with k = 1 and number 1 + 1 - 1 = 1.
        const int versatz = p.datum(p.basis) < r.beginn ? 1 : 0;  // period 0 may lie before the start
        // Begins one period before the one holding ab, but not below 0. The dates rise with k, so
        // the first one that passes the test is the earliest.
        int k = std::max(0, (monatsIndex(ab) - p.basis) / p.laenge - 1);
        for (int runde = 0; runde < 4; ++runde, ++k) {
            const QDate d = p.datum(p.basis + k * p.laenge);
            if (d >= ab && d >= r.beginn)
                return Vorkommen{d, k + 1 - versatz};
        }
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

}  // namespace

// The row id is left out, so whoever stores the map has to address the row separately. The week
// interval is written as text, and tr_serienstart repeats the start as a date with time; reading a
// rule back ignores that field.
QVariantMap alsFelder(const Serienregel& r) {
    QVariantMap f{{n(TR::tr_naufid), r.aufgabe},
                  {n(TR::tr_tsbeginn), r.beginn},
                  {n(TR::tr_tsende), r.ende},
                  {n(TR::tr_serienstart), QVariant(r.beginn.isValid() ? r.beginn.startOfDay() : QDateTime())},
                  {n(TR::tr_nzeitpunkt), r.zeitpunkt},
                  {n(TR::tr_noptende), r.optEnde},
                  {n(TR::tr_nendetnach), r.endetNach},
                  {n(TR::tr_nopttag), r.optTag},
                  {n(TR::tr_ntagtage), r.tagTage},
                  {n(TR::tr_nwoche), QString::number(r.wochen)},
                  {n(TR::tr_noptmonat), r.optMonat},
                  {n(TR::tr_nmzrtag), r.mTag},
                  {n(TR::tr_nmzrmonat), r.mMonate},
                  {n(TR::tr_nmzpzeit), r.mZeit},
                  {n(TR::tr_nmzptag), r.mWochentag},
                  {n(TR::tr_nmzpmonat), r.mMonate2},
                  {n(TR::tr_noptjahr), r.optJahr},
                  {n(TR::tr_njahrvall), r.jahre},
                  {n(TR::tr_njzptag), r.jTag},
                  {n(TR::tr_njzpmonat), r.jMonat},
                  {n(TR::tr_njzrzeit), r.jZeit},
                  {n(TR::tr_njzrtag), r.jWochentag},
                  {n(TR::tr_njzrmonat), r.jMonat2}};
    for (int t = 0; t < 7; ++t)
        f.insert(n(kWochentagFelder[t]), r.wochentage[std::size_t(t)]);
    return f;
}

namespace {
// The rule from the row's values, `wert(field)` giving each field's value.
template <class Wert>
Serienregel lesen(const Wert& wert) {
    auto i = [&](const char* feld) { return wert(feld).toInt(); };
    Serienregel r;
    r.id = wert(TR::tr_nid).toLongLong();
    r.aufgabe = wert(TR::tr_naufid).toLongLong();
    r.beginn = datum(wert(TR::tr_tsbeginn));
    r.ende = datum(wert(TR::tr_tsende));
    r.zeitpunkt = i(TR::tr_nzeitpunkt);
    r.optEnde = i(TR::tr_noptende);
    r.endetNach = i(TR::tr_nendetnach);
    r.optTag = i(TR::tr_nopttag);
    r.tagTage = i(TR::tr_ntagtage);
    // This field is held as text; blank or unreadable content converts to 0 and so becomes an
    // interval of 1.
    r.wochen = mindestens1(wert(TR::tr_nwoche).toString().trimmed().toInt());
    for (int t = 0; t < 7; ++t)
        r.wochentage[std::size_t(t)] = wert(kWochentagFelder[t]).toBool();
    r.optMonat = i(TR::tr_noptmonat);
    r.mTag = i(TR::tr_nmzrtag);
    r.mMonate = i(TR::tr_nmzrmonat);
    r.mZeit = i(TR::tr_nmzpzeit);
    r.mWochentag = i(TR::tr_nmzptag);
    r.mMonate2 = i(TR::tr_nmzpmonat);
    r.optJahr = i(TR::tr_noptjahr);
    r.jahre = i(TR::tr_njahrvall);
    r.jTag = i(TR::tr_njzptag);
    r.jMonat = i(TR::tr_njzpmonat);
    r.jZeit = i(TR::tr_njzrzeit);
    r.jWochentag = i(TR::tr_njzrtag);
    r.jMonat2 = i(TR::tr_njzrmonat);
    return r;
}
}  // namespace

Serienregel ausFeldern(const QVariantMap& f) {
    return lesen([&](const char* feld) { return f.value(n(feld)); });
}

// Query column names are lowered here, while the field constants are looked up unchanged, so a
// constant must be lower case to be found.
SerienLeser::SerienLeser(const QSqlRecord& spalten) {
    for (int i = 0; i < spalten.count(); ++i)
        spalten_.insert(spalten.fieldName(i).toLower(), i);
}

// The namespace is spelled out in the call because this member hides the free template of the same
// name. The query must already stand on a row.
Serienregel SerienLeser::lesen(const QSqlQuery& zeile) const {
    // The field constants are looked up once per pointer.
    return office::lesen([&](const char* feld) {
        // The key is the pointer, not the text, which suits constants with a fixed address. A
        // missing column is remembered as -1 and read as an empty value, giving 0, false or no
        // date. The cache is filled inside a const method, so one reader must not be shared
        // between threads.
        auto it = indizes_.find(feld);
        if (it == indizes_.end())
            it = indizes_.insert(feld, spalten_.value(n(feld), -1));
        return it.value() >= 0 ? zeile.value(it.value()) : QVariant();
    });
}

// Map keys are case-sensitive, so the cursor's field names have to be spelled like the field
// constants; a name that differs reads as empty.
Serienregel ausCursor(const db::Cursor& zeile) {
    QVariantMap felder;
    for (const db::FieldMeta& f : zeile.fields())
        felder.insert(f.name, zeile.value(f.name).toVariant());
    return ausFeldern(felder);
}

// Sets the values of the current row only, without the id; saving the cursor is left to the
// caller.
void inCursor(db::Cursor& zeile, const Serienregel& regel) {
    const QVariantMap felder = alsFelder(regel);
    for (auto it = felder.begin(); it != felder.end(); ++it)
        zeile.setValue(it.key(), db::fromVariant(it.value()));
}

// The task stays 0 and has to be set before the rule is stored. A start on 29 February keeps day
// 29, so a rule for every year falls on 28 February 2025 after 29 February 2024 and returns to the
// 29th in leap years.
Serienregel jaehrlichAb(const QDate& tag, int jahre) {
    Serienregel r;
    r.beginn = r.ende = tag;
    r.zeitpunkt = kJaehrlich;
    r.optEnde = kOhneEnde;
    r.optJahr = kTagImMonat;
    r.jahre = jahre;
    r.jTag = tag.day();
    r.jMonat = tag.month();
    r.jZeit = 4;
    return r;
}

std::optional<Vorkommen> naechstesVorkommen(const Serienregel& regel, const QDate& ab, int grenze) {
    const std::optional<Vorkommen> v = roh(regel, ab);
    if (!v)
        return std::nullopt;
    // The limit counts from the start of the series, not from ab: for a daily series from 1 May
    // with limit 3, asking from 4 May meets number 4 and finds nothing.
    if (grenze > 0 && v->nummer > grenze)
        return std::nullopt;
    switch (regel.optEnde) {
    // The last permitted number still takes place; with a count of 0 there is no occurrence at
    // all.
    case kEndeNachAnzahl:
        if (v->nummer > regel.endetNach)
            return std::nullopt;
        break;
    // The end date itself is included. A rule set to end by date but holding no valid date yields
    // nothing.
    case kEndeAmDatum:
        if (!regel.ende.isValid() || v->datum > regel.ende)
            return std::nullopt;
        break;
    default:
        break;
    }
    return v;
}

// The next occurrence from the day on is the day itself or a later one. A day before the start
// yields the first occurrence, an invalid day is treated as the start, and neither compares equal,
// so both give false.
bool findetStatt(const Serienregel& regel, const QDate& tag) {
    const std::optional<Vorkommen> v = naechstesVorkommen(regel, tag);
    return v && v->datum == tag;
}

// With several live rows the lowest row id wins, the same choice as alleSerien makes. Unlike
// there, the task's own deleted flag is not looked at.
std::optional<Serienregel> serieDerAufgabe(db::Database& db, qint64 aufgabe) {
    if (aufgabe <= 0)
        return std::nullopt;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND row_deleted = %1 ORDER BY {}", TR::kTable,
                                      TR::tr_naufid, TR::tr_nid)
                              .arg(db.falseLiteral()),
                          {aufgabe});
    if (!q.next())
        return std::nullopt;
    return SerienLeser(q.record()).lesen(q);
}

QDate naechsterTermin(db::Database& db, qint64 aufgabe, int grenze, const QDate& ab, const QDate& heute) {
    const std::optional<Serienregel> regel = serieDerAufgabe(db, aufgabe);
    if (!regel)
        return {};
    const std::optional<Vorkommen> v = naechstesVorkommen(*regel, ab.isValid() ? ab : heute, grenze);
    return v ? v->datum : QDate();
}

// The rule's id decides between updating its row and inserting a new one. aufgabe must be set
// beforehand, since it goes into the row and also selects the task to mark. Only database errors
// become a false result; other exceptions pass through.
bool serieSpeichern(db::DataSession& session, Serienregel& regel, QString* fehler) {
    db::Database& db = session.database();
    try {
        db::Transaction tx(db);
        const QVariantMap felder = alsFelder(regel);
        if (regel.id > 0)
            session.updateWhere(n(TR::kTable), felder, db::sqlText(u"{} = ?", TR::tr_nid), {regel.id});
        else
            regel.id = session.insertRow(n(TR::kTable), felder);
        session.updateWhere(n(AF::kTable), {{n(AF::auf_lserie), true}}, db::sqlText(u"{} = ?", AF::auf_nid), {regel.aufgabe});
        tx.commit();
        return true;
    } catch (const db::DbError& e) {
        if (fehler)
            *fehler = e.message();
        return false;
    }
}

// Intervals and weekdays are bounded as in the date calculation, so the text names the values that
// calculation uses. An unknown kind of rule gives an empty text, without the part about the end.
QString beschreibung(const Serienregel& r) {
    static const char* const tage[7] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    auto nter = [](int z) { return z >= 5 ? QStringLiteral("letzten") : QStringLiteral("%1.").arg(z); };
    QString text;
    switch (r.zeitpunkt) {
    case kTaeglich:
        text = r.optTag == kWerktags ? QStringLiteral("jeden Werktag")
                                     : QStringLiteral("alle %1 Tage").arg(mindestens1(r.tagTage));
        break;
    case kWoechentlich: {
        QStringList an;
        for (int t = 0; t < 7; ++t)
            if (r.wochentage[std::size_t(t)])
                an << QString::fromLatin1(tage[t]);
        text = QStringLiteral("alle %1 Wochen am %2").arg(mindestens1(r.wochen)).arg(an.join(QStringLiteral(", ")));
        break;
    }
    case kMonatlich:
        text = r.optMonat == kNterWochentag
                   ? QStringLiteral("alle %1 Monate am %2 %3").arg(mindestens1(r.mMonate2)).arg(nter(r.mZeit),
                                                                                           QString::fromLatin1(tage[std::clamp(r.mWochentag, 1, 7) - 1]))
                   : QStringLiteral("alle %1 Monate am %2.").arg(mindestens1(r.mMonate)).arg(r.mTag);
        break;
    case kJaehrlich:
        text = r.optJahr == kNterWochentag
                   ? QStringLiteral("alle %1 Jahre am %2 %3 im Monat %4")
                         .arg(mindestens1(r.jahre))
                         .arg(nter(r.jZeit), QString::fromLatin1(tage[std::clamp(r.jWochentag, 1, 7) - 1]))
                         .arg(r.jMonat2)
                   : QStringLiteral("alle %1 Jahre am %2.%3.")
                         .arg(mindestens1(r.jahre))
                         .arg(r.jTag, 2, 10, QLatin1Char('0'))
                         .arg(r.jMonat, 2, 10, QLatin1Char('0'));
        break;
    default:
        return {};
    }
    if (r.optEnde == kEndeNachAnzahl)
        text += QStringLiteral(", endet nach %1 Terminen").arg(r.endetNach);
    else if (r.optEnde == kEndeAmDatum)
        text += QStringLiteral(", endet am %1").arg(r.ende.toString(QStringLiteral("dd.MM.yyyy")));
    return text;
}

}  // namespace mivo::office
