/*
 * Works out what a person's day looks like in the absence calendar: text, colour, hours and the
 * share of a vacation or sick day. tag() collects the planned-vacation tasks and the absence
 * bookings of the day, then takes the first case that fits. Both come from the in-memory stock
 * when vorrat() has loaded that person and day, otherwise from a query for the single day. Calling
 * vorrat() first is therefore optional, but it replaces two queries per person and day by two for
 * the whole period. The stock is a snapshot, so later changes to the tables show up only after
 * another vorrat().
 */
#include "time/Abwesenheit.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Zeittext.h"

#include <QSqlQuery>

namespace mivo::time {

namespace ist = fields::istzeit;
namespace auf = fields::aufgaben;
namespace kos = fields::kostst;

namespace {

constexpr int kPlanurlaubTyp = 2;  // `auf_ntyp` of a planned vacation

// Falls back to the first ten characters when the value does not convert to a date, so "2024-05-01
// 00:00:00" still gives 1 May 2024. Text that fits neither way gives an invalid date.
QDate alsDatum(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

quint32 artFarbe(int art) {
    switch (art) {
    case 9: return 0x80FF80;   // vacation
    case 10: return 0xFF8080;  // sick
    case 11: return 0x80C0FF;  // school
    case 12: return 0xFFFF80;  // unpaid leave
    case 13: return 0xC080FF;  // special leave
    case 14: return 0x80FFFF;  // overtime taken
    case 15: return 0xFFC0C0;  // doctor
    case 16: return 0xC0C0FF;  // course
    default: return 0xE0E0E0;
    }
}

QString stundenText(double h) { return QString::number(h, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

}  // namespace

// The position in the list is the booking kind, so the order must not change. The empty entries at
// 17 to 19 hold the place that keeps "Nicht begonnen" at 20.
QString buchungsartText(int art) {
    static const QStringList texte = {QString(),
                                      QStringLiteral("Begonnen"),
                                      QStringLiteral("Beendet"),
                                      QStringLiteral("Unterbrochen"),
                                      QStringLiteral("Wiederaufgenommen"),
                                      QStringLiteral("Pause begonnen"),
                                      QStringLiteral("Pause beendet"),
                                      QStringLiteral("Arbeitsbeginn"),
                                      QStringLiteral("Arbeitsende"),
                                      QStringLiteral("Urlaub"),
                                      QStringLiteral("Krank"),
                                      QStringLiteral("Schule"),
                                      QStringLiteral("unbezahlter Urlaub"),
                                      QStringLiteral("Sonderurlaub"),
                                      QStringLiteral("Überstundenausgleich"),
                                      QStringLiteral("Arztbesuch"),
                                      QStringLiteral("Lehrgang"),
                                      QString(),
                                      QString(),
                                      QString(),
                                      QStringLiteral("Nicht begonnen")};
    return art >= 0 && art < texte.size() ? texte.at(art) : QString();
}

// Maps to the same kinds that real bookings use, so text lookup works for both: priority 3 gives
// 16, "Lehrgang", and an unlisted priority counts as ordinary vacation, 9.
int planurlaubArt(int prio) {
    switch (prio) {
    case 2: return 13;
    case 3: return 16;
    case 4: return 12;
    case 5: return 14;
    default: return 9;
    }
}

double urlaubstagAnteil(double gebuchteStunden, double modellstunden) {
    const double modell = modellstunden > 0 ? modellstunden : 8;
    return gebuchteStunden == 0 || gebuchteStunden > runden2(modell / 2) ? 1.0 : 0.5;
}

Urlaubsabfrage::Urlaubsabfrage(db::Database& db) : db_(db), feiertage_(db) {}

// Each call drops the earlier stock and its range. Persons are filtered while reading and not in
// the SQL, so the queries return rows for everybody in the period.
void Urlaubsabfrage::vorrat(const QList<qint64>& personen, const QDate& von, const QDate& bis) {
    buchungen_.clear();
    aufgaben_.clear();
    vorratPersonen_ = QSet<qint64>(personen.begin(), personen.end());
    vorratVon_ = von;
    vorratBis_ = bis;
    vorrat_ = true;
    const QString live = db_.falseLiteral();
    // Kinds above 8 are the absences; 1 to 8 are work and break events. The range is half open, up
    // to the start of the day after bis, so a booking with a time of day on the last day is still
    // included.
    db_.read(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} > 8 AND {} >= ? AND {} < ? AND \"row_deleted\" = %1 "
                         "ORDER BY {}",
                         ist::ist_nperid, ist::ist_ddatum, ist::ist_nart, ist::ist_nkosid2, ist::ist_nte, ist::kTable,
                         ist::ist_nart, ist::ist_ddatum, ist::ist_ddatum, ist::ist_nid)
                 .arg(live),
             {stempel(von), stempel(bis.addDays(1))}, [&](QSqlQuery& q) {
                 while (q.next()) {
                     const qint64 p = q.value(0).toLongLong();
                     if (!vorratPersonen_.contains(p))
                         continue;
                     // The key holds the date without its time, so bookings of one day share one
                     // entry. They stay in id order, which tag() relies on when it takes the first
                     // one as decisive.
                     buchungen_[{p, alsDatum(q.value(1))}].push_back(
                         {q.value(2).toInt(), q.value(3).toLongLong(), q.value(4).toDouble()});
                 }
                 return 0;
             });
    // Finds tasks that overlap the period: begun no later than its last day and ended no earlier
    // than its first. A task may therefore reach beyond the period on both sides.
    db_.read(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND {} <= ? AND {} >= ? AND \"row_deleted\" = %1 "
                         "ORDER BY {}",
                         auf::auf_nid, auf::auf_nuser, auf::auf_ddate, auf::auf_tdateend, auf::auf_nprio, auf::kTable,
                         auf::auf_ntyp, auf::auf_ddate, auf::auf_tdateend, auf::auf_nid)
                 .arg(live),
             {kPlanurlaubTyp, bis, stempel(von)}, [&](QSqlQuery& q) {
                 while (q.next()) {
                     const qint64 p = q.value(1).toLongLong();
                     if (vorratPersonen_.contains(p))
                         aufgaben_[p].push_back({q.value(0).toLongLong(), alsDatum(q.value(2)), alsDatum(q.value(3)),
                                                 q.value(4).toInt()});
                 }
                 return 0;
             });
}

std::vector<Urlaubsabfrage::Buchung> Urlaubsabfrage::buchungenLesen(qint64 person, const QDate& tag) {
    // Both ends of the loaded range count. Inside it a missing entry means that there is no
    // booking, so no query follows; any other person or day goes to the database.
    if (vorrat_ && vorratPersonen_.contains(person) && tag >= vorratVon_ && tag <= vorratBis_)
        return buchungen_.value({person, tag});
    std::vector<Buchung> b;
    db_.read(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND {} >= ? AND {} < ? AND {} > 8 AND \"row_deleted\" = %1 "
                         "ORDER BY {}",
                         ist::ist_nart, ist::ist_nkosid2, ist::ist_nte, ist::kTable, ist::ist_nperid, ist::ist_ddatum,
                         ist::ist_ddatum, ist::ist_nart, ist::ist_nid)
                 .arg(db_.falseLiteral()),
             {person, stempel(tag), stempel(tag.addDays(1))}, [&](QSqlQuery& q) {
                 while (q.next())
                     b.push_back({q.value(0).toInt(), q.value(1).toLongLong(), q.value(2).toDouble()});
                 return 0;
             });
    return b;
}

std::vector<Urlaubsabfrage::Aufgabe> Urlaubsabfrage::aufgabenLesen(qint64 person, const QDate& tag) {
    std::vector<Aufgabe> a;
    if (vorrat_ && vorratPersonen_.contains(person) && tag >= vorratVon_ && tag <= vorratBis_) {
        // The stock keeps a person's tasks for the whole period, so the day is checked here. The
        // id order survives, as in the query below.
        for (const Aufgabe& x : aufgaben_.value(person))
            if (x.von <= tag && x.bis >= tag)
                a.push_back(x);
        return a;
    }
    db_.read(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND {} = ? AND {} <= ? AND {} >= ? "
                         "AND \"row_deleted\" = %1 ORDER BY {}",
                         auf::auf_nid, auf::auf_ddate, auf::auf_tdateend, auf::auf_nprio, auf::kTable, auf::auf_nuser,
                         auf::auf_ntyp, auf::auf_ddate, auf::auf_tdateend, auf::auf_nid)
                 .arg(db_.falseLiteral()),
             {person, kPlanurlaubTyp, tag, stempel(tag)}, [&](QSqlQuery& q) {
                 while (q.next())
                     a.push_back({q.value(0).toLongLong(), alsDatum(q.value(1)), alsDatum(q.value(2)), q.value(3).toInt()});
                 return 0;
             });
    return a;
}

// Remembers ids without a row as well, so an unknown cost centre is looked up once and then gives
// empty texts and colour 0. The reference points into the hash and may become invalid with the
// next insert; use it before asking for another id.
const Urlaubsabfrage::Kostenstelle& Urlaubsabfrage::kostenstelle(qint64 id) {
    auto it = kosten_.find(id);
    if (it != kosten_.end())
        return *it;
    Kostenstelle k;
    if (id > 0) {
        const auto r = db_.firstRow(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", kos::kos_cbez, kos::kos_ckz,
                                                kos::kos_ncolor, kos::kTable, kos::kos_nid),
                                    {id});
        if (r) {
            k.text = r->value(0).toString().trimmed();
            k.kurz = r->value(1).toString().trimmed();
            // Keeps the lower 24 bits, the RGB part. A result of 0 means no colour of its own, and
            // tag() then uses the colour of the booking kind.
            k.farbe = quint32(r->value(2).toLongLong()) & 0xFFFFFF;
        }
    }
    return *kosten_.insert(id, k);
}

Tageszustand Urlaubsabfrage::tag(qint64 person, const QDate& tag, double fehlstunden, const QString& utype2) {
    Tageszustand z;
    z.fehlstunden = fehlstunden;
    z.utype2 = utype2;
    const std::vector<Aufgabe> aufgaben = aufgabenLesen(person, tag);
    // Set before any case is decided, so the task is also reported on booked days, holidays and
    // weekends. With several tasks the lowest id wins.
    if (!aufgaben.empty())
        z.aufgabenId = aufgaben.front().id;
    const std::vector<Buchung> buchungen = buchungenLesen(person, tag);
    if (!buchungen.empty()) {
        const Buchung& erste = buchungen.front();
        double stunden = 0;
        // Only bookings of the first one's kind add up. With 4 hours of vacation booked first and
        // 2 hours at the doctor, the day is vacation with 4 hours.
        for (const Buchung& b : buchungen)
            if (b.art == erste.art)
                stunden += b.stunden;
        const Kostenstelle& k = kostenstelle(erste.kostid);
        z.ntype = erste.art;
        z.utype3 = erste.art;
        z.utype = k.text.isEmpty() ? buchungsartText(erste.art) : k.text;
        z.farbe = k.farbe != 0 ? k.farbe : artFarbe(erste.art);
        const double modell = fehlstunden > 0 ? fehlstunden : 8;
        // Bookings without hours leave the preset in place. With a preset of 8 and 4 hours of
        // vacation booked, fehlstunden becomes 4, urlaubstag 0.5 and utype2 "0,5".
        if (stunden > 0)
            z.fehlstunden = runden2(stunden);
        const double anteil = urlaubstagAnteil(runden2(stunden), modell);
        if (erste.art == 9)
            z.urlaubstag = anteil;
        else if (erste.art == 10)
            z.kranktag = anteil;
        // Vacation and sick days show their share, because counting depends on it. Other kinds
        // show the cost centre's short text, else the hours such as "7,50", else the first three
        // letters of the text, such as "Arz" for a doctor's visit.
        if (erste.art == 9 || erste.art == 10)
            z.utype2 = anteil == 1.0 ? QStringLiteral("1") : QStringLiteral("0,5");
        else
            z.utype2 = !k.kurz.isEmpty() ? k.kurz : stunden > 0 ? stundenText(stunden) : z.utype.left(3);
        return z;
    }
    // Asked before the weekend, so a holiday on a Sunday shows as "FE" and not "WE".
    if (feiertage_.istFeiertag(tag)) {
        z.utype = feiertage_.feiertagName(tag);
        z.utype2 = QStringLiteral("FE");
        z.farbe = kFarbeFeiertag;
        return z;
    }
    // Qt numbers the days from Monday as 1, so 6 and 7 are Saturday and Sunday.
    if (tag.dayOfWeek() >= 6) {
        z.utype = QStringLiteral("Wochenende");
        z.utype2 = QStringLiteral("WE");
        z.farbe = kFarbeWochenende;
        return z;
    }
    // A planned vacation covers working days only: its weekends and holidays stay what they
    // are, so that no count takes them for vacation days.
    if (!aufgaben.empty()) {
        const int art = planurlaubArt(aufgaben.front().prio);
        // The offset keeps plans apart from bookings: planned vacation is 109, booked vacation 9.
        // utype3 and urlaubstag stay 0, since nothing has been booked yet.
        z.ntype = 100 + art;
        z.utype = buchungsartText(art) + QStringLiteral(" (geplant)");
        z.utype2 = QStringLiteral("1");
        z.farbe = kFarbePlanurlaub;
        return z;
    }
    // An ordinary working day: the caller's preset hours and utype2 go back unchanged.
    z.farbe = kFarbeNeutral;
    return z;
}

// Asks the database each time and does not use the stock of Urlaubsabfrage, so it sees the current
// state. With several matching tasks the lowest id is returned.
qint64 planurlaubAufgabe(db::Database& db, qint64 person, const QDate& tag, bool geloescht) {
    const QVariant id = db.scalar(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} <= ? AND {} >= ? AND \"row_deleted\" = %1 ORDER BY {}",
                    auf::auf_nid, auf::kTable, auf::auf_nuser, auf::auf_ntyp, auf::auf_ddate, auf::auf_tdateend, auf::auf_nid)
            .arg(geloescht ? db.trueLiteral() : db.falseLiteral()),
        {person, kPlanurlaubTyp, tag, stempel(tag)});
    return id.isValid() ? id.toLongLong() : 0;
}

}  // namespace mivo::time
