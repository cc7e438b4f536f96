/*
 * Builds a payroll text file from day records, absence bookings and work-time models, and writes
 * it to disk. lohnExportieren checks the target, lets lohndateiErstellen assemble the content in
 * memory, shows its notices and only then writes. For each person Leser fetches the records of the
 * period, tageswerte merges them into the values of one date, and tageszeile formats these as a
 * line. An unencodable name or a value too wide for its column stops the whole export before the
 * target is touched.
 */
#include "time/payroll/Lohnexport.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/ini/Cp1252.h"
#include "schema/Fields.h"
#include "time/Modellabfrage.h"
#include "time/Zeittext.h"

#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSqlQuery>
#include <algorithm>
#include <map>

namespace mivo::time::payroll {

namespace azi = fields::arbeitszeitist;
namespace ist = fields::istzeit;
namespace kos = fields::kostst;
namespace per = fields::person;

namespace {

const QByteArray kZeilenende("\r\n");

QDate alsDatum(const QVariant& v) {
    // Values that do not convert directly, such as the text "2024-03-05 00:00:00", are read from
    // their first ten characters.
    const QDate d = v.toDate();
    return d.isValid() ? d : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

struct Person {
    qint64 id = 0;
    QString nummer, name, kurz;
    bool wochenweise = false, aushilfe = false;
};

// The present hours and stamps of one day record; a record lacking one of its times counts
// no hours (a day still open is not paid from midnight).
struct Anwesenheit {
    // The flags are needed because 0 minutes is also a real time, midnight; beginn and ende count
    // only when their flag is set.
    bool begonnen = false, beendet = false;
    int beginn = 0, ende = 0;  // minutes from the day's midnight, the end with 24 hours added past midnight
    double stunden = 0;
};

Anwesenheit anwesenheit(const QString& von, const QString& bis, double pause) {
    Anwesenheit a;
    const auto b = uhrzeit(von);
    const auto e = uhrzeit(bis);
    // Without a begin nothing is recorded, even if an end exists. With a begin alone, the start is
    // kept and the hours stay 0.
    if (b) {
        a.begonnen = true;
        a.beginn = b->hour() * 60 + b->minute();
    }
    if (b && e) {
        a.beendet = true;
        // An end hour below the begin hour belongs to the next day. From 22:00 to 06:00 gives
        // beginn 1320 and ende 30 * 60 = 1800, so 8 hours, and 7.5 after a break of 0.5.
        const int stunde = e->hour() < b->hour() ? e->hour() + 24 : e->hour();
        a.ende = stunde * 60 + e->minute();
        a.stunden = runden2(runden2((a.ende - a.beginn) / 60.0) - pause);
    }
    return a;
}

// A date's day records summed: hours added, the earliest begin, the latest end.
struct Tag {
    int anzahl = 0;
    Anwesenheit summe;
};

// Reads everything the export needs from the database. One instance serves all persons of a run,
// so they share the same model query object. live_ holds the database's literal for false and is
// put into each query to leave out deleted records.
class Leser {
public:
    explicit Leser(db::Database& db) : db_(db), modelle_(db), live_(db.falseLiteral()) {}

    std::optional<Person> person(qint64 id) {
        const auto r = db_.firstRow(
            db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", per::per_cnummer,
                        per::per_cnachname, per::per_cvorname, per::per_cname, per::per_nueart, per::per_laushilfe, per::kTable,
                        per::per_nid)
                .arg(live_),
            {id});
        // A missing or deleted person is no error here; the caller skips it and does not count it.
        if (!r)
            return std::nullopt;
        Person p;
        p.id = id;
        p.nummer = r->value(0).toString().trimmed();
        p.name = r->value(1).toString().trimmed() + QStringLiteral(", ") + r->value(2).toString().trimmed();
        p.kurz = r->value(3).toString().trimmed();
        p.wochenweise = r->value(4).toInt() == 2;
        p.aushilfe = r->value(5).toBool();
        return p;
    }

    // The person's day records of the period's own dates (also across a year's end).
    std::map<QDate, Tag> tage(qint64 person, const Zeitraum& z) {
        // The map is sorted by date, which also puts the duplicate notices in date order.
        std::map<QDate, Tag> tage;
        db_.read(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND {} >= ? AND {} <= ? AND \"row_deleted\" = %1 "
                             "ORDER BY {}, {}",
                             azi::azi_ddatum, azi::azi_cvon, azi::azi_cbis, azi::azi_npause, azi::kTable, azi::azi_nperid,
                             azi::azi_ddatum, azi::azi_ddatum, azi::azi_ddatum, azi::azi_nid)
                     .arg(live_),
                 {person, z.von, z.bis}, [&](QSqlQuery& q) {
                     while (q.next()) {
                         Tag& t = tage[alsDatum(q.value(0))];
                         const Anwesenheit a = anwesenheit(q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble());
                         Anwesenheit& s = t.summe;
                         // The flag of the sum is tested first, since its initial 0 would
                         // otherwise pass as the earliest begin.
                         if (a.begonnen && (!s.begonnen || a.beginn < s.beginn)) {
                             s.begonnen = true;
                             s.beginn = a.beginn;
                         }
                         if (a.beendet && (!s.beendet || a.ende > s.ende)) {
                             s.beendet = true;
                             s.ende = a.ende;
                         }
                         // Hours are added per record and not taken from begin to end: 08:00 to
                         // 12:00 and 13:00 to 17:00 give 8 hours, although the span is 9.
                         s.stunden = runden2(s.stunden + a.stunden);
                         ++t.anzahl;
                     }
                     return 0;
                 });
        return tage;
    }

    // Absence hours per date and cost-centre kind; an absence booking names its absence
    // centre in `ist_nkosid2`, other bookings their own centre.
    QHash<QDate, std::map<int, double>> abwesenheiten(qint64 person, const Zeitraum& z) {
        // Bookings carry a time of day, so the upper bound is the start of the day after the
        // period, exclusive; bookings late on the last day still count. Centres of kind 1 or lower
        // are no absences and are filtered out.
        QHash<QDate, std::map<int, double>> summen;
        db_.read(db::sqlText(u"SELECT i.{}, i.{}, k.{} FROM {} i JOIN {} k ON k.{} = CASE WHEN i.{} <> 0 THEN i.{} ELSE i.{} END "
                             "WHERE i.{} = ? AND i.{} >= ? AND i.{} < ? AND k.{} > 1 AND i.\"row_deleted\" = %1 "
                             "AND k.\"row_deleted\" = %1",
                             ist::ist_ddatum, ist::ist_nte, kos::kos_ntyp, ist::kTable, kos::kTable, kos::kos_nid, ist::ist_nkosid2,
                             ist::ist_nkosid2, ist::ist_nkosid, ist::ist_nperid, ist::ist_ddatum, ist::ist_ddatum, kos::kos_ntyp)
                     .arg(live_),
                 {person, stempel(z.von), stempel(z.bis.addDays(1))}, [&](QSqlQuery& q) {
                     while (q.next())
                         summen[alsDatum(q.value(0))][q.value(2).toInt()] += q.value(1).toDouble();
                     return 0;
                 });
        return summen;
    }

    Modellabfrage& modelle() { return modelle_; }

private:
    db::Database& db_;
    Modellabfrage modelle_;
    QString live_;
};

Tageswerte tageswerte(Leser& leser, const Person& p, const QDate& d, const Tag* tag, const std::map<int, double>* abwesend) {
    Tageswerte w;
    w.tag = d;
    const Tagesmodell m = leser.modelle().wotag(d, {}, p.id);
    const double soll = m.art != 0 ? m.zeile().stunden : 0.0;
    // The model may define its own hours for absent days; without such a line the planned hours
    // apply.
    const Tagzeile* fehltage = m.zeileDerArt(kFehltage);
    const double fehlstunden = fehltage ? fehltage->stunden : soll;
    w.soll = soll;
    // A public holiday counts from Monday to Friday and not for persons flagged aushilfe. It
    // replaces the planned hours too: with 8 planned and 7.5 in the absence line, soll and feier
    // both become 7.5.
    if (d.dayOfWeek() <= 5 && leser.modelle().istFeiertag(d) && !p.aushilfe) {
        w.soll = fehlstunden;
        w.feier = fehlstunden;
    }
    // Presence and absence columns are both filled only for a date that has a day record;
    // otherwise just the planned and holiday hours are set.
    if (tag) {
        const Anwesenheit& a = tag->summe;
        w.gesam = a.stunden;
        if (a.begonnen) {
            w.kommtStunde = a.beginn / 60;
            w.kommtMinute = a.beginn % 60;
        }
        if (a.beendet) {
            // Past midnight the hour runs beyond 23: an end of 1800 minutes is given as hour 30,
            // minute 0.
            w.gehtStunde = a.ende / 60;
            w.gehtMinute = a.ende % 60;
        }
        // Hours of kinds sharing a column are added, none is dropped.
        if (abwesend)
            for (const auto& [art, stunden] : *abwesend) {
                // Kinds 4, 5 and 11 share one column, so 4 hours of kind 4 and 4 of kind 5 give 8.
                // Kinds without a case have no column and leave the values unchanged.
                switch (art) {
                case 2: w.urlaub += stunden; break;
                case 4:
                case 5:
                case 11: w.krank += stunden; break;
                case 6: w.schule += stunden; break;
                case 8: w.sonderurlaub += stunden; break;
                default: break;
                }
            }
    }
    return w;
}

}  // namespace

QVector<qint64> personenliste(const QVector<qint64>& aid, qint64 aktNuser) {
    // A list with at most one entry, or one starting with 0, gives way to aktNuser; {12, 15} is
    // returned as it is. The size test comes first because first() must not be called on an empty
    // list.
    if (aid.size() <= 1 || aid.first() == 0)
        return {aktNuser};
    return aid;
}

// Each person's lines are collected in a block that joins the content only when complete. After a
// failure the content may still hold earlier persons, so callers must test fehler before using it.
Lohndatei lohndateiErstellen(db::Database& db, const QVector<qint64>& personen, const Zeitraum& box) {
    Lohndatei datei;
    Leser leser(db);
    for (const qint64 id : personen) {
        const auto p = leser.person(id);
        if (!p)
            continue;
        // The period can differ between persons. Queries, title and day loop all use this z, so
        // they cover the same dates.
        const Zeitraum z = p->wochenweise ? wochenweise(box) : box;
        const std::map<QDate, Tag> tage = leser.tage(p->id, z);
        const QHash<QDate, std::map<int, double>> abwesend = leser.abwesenheiten(p->id, z);

        QStringList doppelte;
        for (const auto& [d, t] : tage)
            if (t.anzahl > 1)
                doppelte << QStringLiteral("Der %1 wurde %2 mal erfasst").arg(d.toString(QStringLiteral("dd.MM.yyyy"))).arg(t.anzahl);
        // Several records on one date are only reported; their summed hours are still exported.
        if (!doppelte.isEmpty())
            datei.doppelte.push_back(
                {p->kurz, doppelte.join(QLatin1Char('\n')) + QStringLiteral("\n\nDie Stunden eines Tages wurden zusammengezählt.")});

        QByteArray block;
        for (const QString& zeile : {startzeile(p->nummer, p->name), titelzeile(p->name, z.bis), kopfzeile()}) {
            QByteArray bytes;
            // Names can contain characters outside the code page, and the export stops there
            // instead of writing altered text.
            if (!ini::encodeCp1252(zeile, bytes)) {
                datei.fehler = QStringLiteral("%1: Name oder Personal-Nr. enthalten Zeichen, die die Lohndatei nicht darstellen kann. "
                                              "Es wurde keine Datei geschrieben.")
                                   .arg(p->name);
                return datei;
            }
            block += bytes + kZeilenende;
        }
        // Both ends are included, and dates without any record get a line too.
        for (QDate d = z.von; d <= z.bis; d = d.addDays(1)) {
            const auto t = tage.find(d);
            const auto a = abwesend.find(d);
            const Tageswerte w = tageswerte(leser, *p, d, t == tage.end() ? nullptr : &t->second,
                                            a == abwesend.end() ? nullptr : &a.value());
            QString spalte;
            double wert = 0;
            // An empty line signals a value that does not fit; spalte and wert then name the
            // column and the number for the message.
            const QString zeile = tageszeile(w, &spalte, &wert);
            if (zeile.isEmpty()) {
                datei.fehler = QStringLiteral("%1 am %2: Der Wert %3 passt nicht in die Spalte %4 (fünf Stellen). "
                                              "Es wurde keine Datei geschrieben.")
                                   .arg(p->name, d.toString(QStringLiteral("dd.MM.yyyy")),
                                        QString::number(wert, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')), spalte);
                return datei;
            }
            block += zeile.toLatin1();  // the day lines hold ASCII only
            block += kZeilenende;
        }
        block += kZeilenende;
        datei.inhalt += block;
        // Counts persons actually written, so the caller can tell an export without any known
        // person from a filled one.
        ++datei.personen;
    }
    return datei;
}

bool ersetzbar(const QString& pfad) {
    const QFileInfo f(pfad);
    // exists() follows links, so a link whose target is gone looks absent. The isSymLink test
    // catches it, and the path is then refused because it is no regular file.
    if (!f.exists() && !f.isSymLink())
        return true;
    return f.isFile() && f.isWritable();
}

bool lohnExportieren(db::Database& db, const QVector<qint64>& personen, const Zeitraum& box, const QString& pfad) {
    const auto fehler = [](const QString& text) {
        frame::basemsgbox(text, frame::IconStop, QStringLiteral("Fehler"));
        return false;
    };
    // Testing the target first spares the user the whole calculation and its notices when the file
    // cannot be replaced anyway.
    if (!ersetzbar(pfad))
        return fehler(QString::fromUtf8(kImZugriff));
    const Lohndatei datei = lohndateiErstellen(db, personen, box);
    for (const Doppelte& d : datei.doppelte)
        frame::basemsgbox(d.text, frame::IconExclamation, d.titel);
    if (!datei.fehler.isEmpty())
        return fehler(datei.fehler);
    if (datei.personen == 0)
        return fehler(QStringLiteral("Keine der gewählten Personen ist vorhanden. Es wurde keine Datei geschrieben."));
    // Noted before writing, because it decides whether a failure is reported as a file in use or
    // as one that could not be written.
    const bool vorhanden = QFileInfo::exists(pfad);
    QSaveFile f(pfad);
    // QSaveFile writes to a temporary file and replaces the target on commit. If opening, writing
    // or committing fails, an existing file keeps its old content.
    if (!f.open(QIODevice::WriteOnly) || f.write(datei.inhalt) != datei.inhalt.size() || !f.commit())
        return fehler(vorhanden ? QString::fromUtf8(kImZugriff)
                                : QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden.").arg(pfad));
    return true;
}

}  // namespace mivo::time::payroll
