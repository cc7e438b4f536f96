/*
 * Calculates the stamp-time report from day records and their bookings, and prints it.
 * `Stempellauf` first has parallel bookings split, which changes stored data, and then reads day
 * records, bookings and the candidates for missing times into members that the later steps
 * combine. Bookings become groups, groups become rows, and each row carries values of its whole
 * day as well as its own. `stempelzusammenfassung` can reduce those rows to one per person and
 * date, `stempelRows` lays them out for the report, and `stempelzeitenDrucken` runs the chain and
 * tells the user about failures.
 */
#include "time/lists/Stempelzeiten.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "output/ReportRun.h"
#include "output/Services.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/report/Rows.h"
#include "schema/Fields.h"
#include "time/Zeittext.h"
#include "time/bookings/Parallelzeiten.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

namespace mivo::time::lists {

namespace ist = fields::istzeit;
namespace per = fields::person;
namespace azi = fields::arbeitszeitist;
namespace adt = fields::auftragdetail;
namespace auf = fields::auftrag;
namespace adr = fields::adresse;
namespace art = fields::artikel;
namespace arb = fields::arbeitsschritte;

namespace {

// Values of `ist_nart` for a running and a finished booking. Some SQL texts below contain them as
// plain digits and must be changed along with these constants.
constexpr int kLaufend = 1;
constexpr int kBeendet = 2;

// Accepts a real date or a text starting with an ISO date. Years up to 1 stand for "no date" and
// give an invalid `QDate`.
QDate alsDatum(const QVariant& v) {
    const QDate d = v.toDate();
    const QDate r = d.isValid() ? d : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return r.isValid() && r.year() > 1 ? r : QDate();
}

// A stored moment as wall-clock seconds (Julian day times 86400 plus the time of day), 0 for
// none: read from the stored text without building a local date-time, which a month of
// bookings would otherwise pay for many times over.
using Moment = qint64;
constexpr qint64 kTag = 86400;

// A text is read by position and its separators are not checked. "2024-05-01 08:30" gives the
// Julian day 2460432 times 86400 plus 30600 seconds. Anything without a usable date gives 0.
Moment moment(const QVariant& v) {
    if (v.isNull())
        return 0;
    if (v.metaType().id() == QMetaType::QDateTime) {
        const QDateTime t = v.toDateTime();
        return t.isValid() && t.date().year() > 1 ? t.date().toJulianDay() * kTag + t.time().msecsSinceStartOfDay() / 1000 : 0;
    }
    const QString s = v.toString();
    if (s.size() < 10)
        return 0;
    // Gives -1 as soon as a character is missing or is no digit.
    const auto zahl = [&](int von, int laenge) {
        int n = 0;
        for (int i = von; i < von + laenge; ++i) {
            if (i >= s.size() || !s.at(i).isDigit())
                return -1;
            n = n * 10 + s.at(i).digitValue();
        }
        return n;
    };
    const QDate d(zahl(0, 4), zahl(5, 2), zahl(8, 2));
    // The year test also catches the -1 of an unreadable year, which `QDate` by itself would
    // accept as a year before our era.
    if (!d.isValid() || d.year() <= 1)
        return 0;
    // A text too short for hours and minutes, or with an unreadable time, counts as midnight of
    // its day. Seconds are read from 19 characters on and are otherwise 0.
    int sek = 0;
    if (s.size() >= 16) {
        const int h = zahl(11, 2), m = zahl(14, 2), x = s.size() >= 19 ? zahl(17, 2) : 0;
        if (h >= 0 && m >= 0 && x >= 0)
            sek = h * 3600 + m * 60 + x;
    }
    return d.toJulianDay() * kTag + sek;
}
QDate tagDes(Moment m) { return QDate::fromJulianDay(m / kTag); }
// The time of day is at most 86399 seconds, so its milliseconds fit into an int. The value 0
// becomes an invalid date-time, meaning none.
QDateTime alsDatumZeit(Moment m) {
    return m == 0 ? QDateTime() : QDateTime(tagDes(m), QTime::fromMSecsSinceStartOfDay(int(m % kTag) * 1000));
}

// The absence texts by booking kind; every other kind has none.
QString fehltext(int art) {
    switch (art) {
    case 9: return QStringLiteral("Urlaub");
    case 10: return QStringLiteral("krank");
    case 11: return QStringLiteral("Schule");
    case 12: return QStringLiteral("unbez. Urlaub");
    case 13: return QStringLiteral("Sonderurlaub");
    case 14: return QStringLiteral("Überst.ausgleich");
    default: return {};
    }
}

// Exactly 30 characters: longer texts are cut, shorter ones filled with blanks.
QString aufDreissig(const QString& s) { return s.left(30).leftJustified(30, QLatin1Char(' ')); }

// A day record with selected bookings: its values and the kind of its last selected booking.
struct Tag {
    QDate datum;
    double anwesenheit = 0, pause = 0;
    QString kommt, geht;
    qint64 person = 0;
    QString name, vorname;
    int letzteArt = 0;
};

// A running or finished booking on a position, for completing begin and end.
struct Positionsbuchung {
    qint64 tagId = 0;
    int art = 0;
    // Comes from `ist_ddatum`. For a running booking it is used as the begin, for a finished one
    // as the end.
    Moment zeit = 0;
};

// The persons of the rows by surname and first name (German order, then id), ranked once so
// that sorting many rows compares numbers.
class Namensfolge {
public:
    // The map hands over the ids in ascending order and the sort is stable, so people with
    // identical names stay in id order. Each person therefore has a rank of their own.
    explicit Namensfolge(const std::vector<Stempelzeile>& zeilen) {
        std::map<qint64, std::pair<QString, QString>> namen;
        for (const Stempelzeile& z : zeilen)
            namen.emplace(z.person, std::pair{z.name, z.vorname});
        std::vector<qint64> ids;
        for (const auto& [id, n] : namen)
            ids.push_back(id);
        QCollator deutsch{QLocale(QLocale::German, QLocale::Germany)};
        std::stable_sort(ids.begin(), ids.end(), [&](qint64 x, qint64 y) {
            if (const int c = deutsch.compare(namen[x].first, namen[y].first); c != 0)
                return c < 0;
            return deutsch.compare(namen[x].second, namen[y].second) < 0;
        });
        for (std::size_t i = 0; i < ids.size(); ++i)
            rang_.insert(ids[i], int(i));
    }
    // Meant for persons from the constructor's rows. An unknown id would read as rank 0 and so tie
    // with the first person.
    bool vor(qint64 x, qint64 y) const { return rang_.value(x) < rang_.value(y); }

private:
    QHash<qint64, int> rang_;
};

// A group of one day record's bookings with the same position, person and day-plan entry.
struct Gruppe {
    Stempelzeile z;
    // As moments, with 0 for a time that is missing.
    Moment beginn = 0, ende = 0;
    // Stays set once one booking of the group had no begin, so that later bookings cannot supply
    // one.
    bool ohneBeginn = false;
};

// One run of the stamp-time report: the split first, then the rows in three set reads,
// completed in memory.
class Stempellauf {
public:
    // The session and the order are held by reference and must outlive the run.
    Stempellauf(db::DataSession& session, const Stempelauftrag& a)
        : session_(session), db_(session.database()), a_(a), live_(db_.falseLiteral()),
          tagPerson_(QStringLiteral("t.\"%1\"").arg(QString::fromLatin1(azi::azi_nperid))),
          buchungPerson_(QStringLiteral("i.\"%1\"").arg(QString::fromLatin1(ist::ist_nperid))) {}

    // Works once per object, because the report is moved out at the end. The split must precede
    // the reads, which would otherwise see the bookings as they were before it. When no day is
    // selected, the rows stay empty but the attendance sum and the split's messages are still
    // returned.
    Stempelbericht rechnen() {
        if (!a_.von.isValid() || !a_.bis.isValid())
            return std::move(bericht_);
        parallelzeitenTeilen(tageZumTeilen());
        anwesenheitSummieren();
        tageLesen();
        if (tage_.empty())
            return std::move(bericht_);
        gruppenLesen();
        positionsbuchungenLesen();
        for (Gruppe& g : gruppen_)
            beginnUndEndeErgaenzen(g);
        zeilenAbschliessen();
        return std::move(bericht_);
    }

private:
    // The split runs over the period's day records of the chosen employee, else of everybody
    // (a group does not narrow it). A day whose finished bookings neither overlap, nor lack
    // their hours, nor were split before would be left as it is, so the split is not asked
    // for it. Any overlap at all makes a candidate (the split's own rule asks a minute of it).
    std::vector<qint64> tageZumTeilen() {
        QVariantList p{a_.von, a_.bis};
        QString tagSql = db::sqlText(u"SELECT t.{} FROM {} t WHERE t.{} >= ? AND t.{} <= ? AND t.\"row_deleted\" = %1", azi::azi_nid,
                                     azi::kTable, azi::azi_ddatum, azi::azi_ddatum)
                             .arg(live_);
        tagSql += personenBedingung(db_, {a_.kreis.person, 0}, tagPerson_, p);
        // The query for day records is embedded as a subselect. The outer part has no
        // placeholders, so the values in `p` keep the order in which `tagSql` needs them.
        const QString sql = db::sqlText(u"SELECT i.{}, i.{}, i.{}, i.{}, i.{} FROM {} i WHERE i.\"row_deleted\" = %1 AND i.{} = 2 AND i.{} IN (",
                                        ist::ist_naziid, ist::ist_tbeginn, ist::ist_ddatum, ist::ist_nte, ist::ist_nte2, ist::kTable,
                                        ist::ist_nart, ist::ist_naziid)
                                .arg(live_) +
                            tagSql + db::sqlText(u") ORDER BY i.{}, i.{}", ist::ist_naziid, ist::ist_nid);
        std::map<qint64, std::vector<std::pair<Moment, Moment>>> jeTag;
        QSet<qint64> anfragen;
        db_.read(sql, p, [&](QSqlQuery& q) {
            while (q.next()) {
                const qint64 tagId = q.value(0).toLongLong();
                const Moment von = moment(q.value(1)), bis = moment(q.value(2));
                // A booking without begin or end, or with an end not after its begin, cannot
                // overlap another and is left out of the comparison.
                const bool spanne = von != 0 && bis != 0 && von < bis;
                if (q.value(4).toDouble() != 0 || (q.value(3).toDouble() == 0 && spanne))
                    anfragen.insert(tagId);
                if (!spanne)
                    continue;
                std::vector<std::pair<Moment, Moment>>& tag = jeTag[tagId];
                // Once the day is on the list, further comparisons would change nothing.
                if (!anfragen.contains(tagId))
                    for (const auto& [x, y] : tag)
                        if (std::min(y, bis) > std::max(x, von)) {
                            anfragen.insert(tagId);
                            break;
                        }
                tag.emplace_back(von, bis);
            }
            return 0;
        });
        std::vector<qint64> tage(anfragen.begin(), anfragen.end());
        // A set has no fixed order. Sorting makes the days run by ascending id each time.
        std::sort(tage.begin(), tage.end());
        return tage;
    }

    // Each day's split is committed at once.
    void parallelzeitenTeilen(const std::vector<qint64>& tage) {
        std::unique_ptr<output::Progress> fortschritt;
        // A progress display needs a registered factory and more than one day. Without it the
        // status text alone shows the work.
        if (output::ProgressFactory* f = output::progressFactory(); f && tage.size() > 1)
            fortschritt = f->open(QStringLiteral("Überprüfe Parallelzeiten"), int(tage.size()));
        frame::setStatusText(QStringLiteral("Überprüfe Parallelzeiten"));
        int nr = 0;
        for (qint64 id : tage) {
            if (fortschritt)
                fortschritt->setValue(++nr);
            const bookings::Laufbericht l = bookings::zeitchecken(session_, id, true);
            // Messages are collected and the loop goes on, so trouble with one day does not keep
            // the others from being handled.
            bericht_.konflikte << l.konflikte;
            bericht_.fehler << l.fehler;
        }
        frame::setStatusText({});
    }

    // Sums the day records themselves and not the printed rows. A day without a selected booking
    // thus adds to the attendance although no row shows it.
    void anwesenheitSummieren() {
        QVariantList p{a_.von, a_.bis};
        QString sql = db::sqlText(u"SELECT COALESCE(SUM(t.{}), 0) FROM {} t WHERE t.{} >= ? AND t.{} <= ? AND t.\"row_deleted\" = %1",
                                  azi::azi_nstd, azi::kTable, azi::azi_ddatum, azi::azi_ddatum)
                          .arg(live_);
        sql += personenBedingung(db_, a_.kreis, tagPerson_, p);
        bericht_.sumanwesend = runden2(db_.scalar(sql, p).toDouble());
    }

    // The selected bookings decide which day records are printed.
    void tageLesen() {
        // The kinds with an absence text start at 9, so a limit of 8 leaves them out.
        const int hoechsteArt = a_.ohneFehlzeiten ? 8 : 20;
        // The limit comes first because its placeholder precedes those of the dates.
        QVariantList p{hoechsteArt, stempel(a_.von), stempel(a_.bis.addDays(1))};
        QString sql = db::sqlText(u"SELECT i.{}, i.{}, t.{}, t.{}, t.{}, t.{}, t.{}, p.{}, p.{}, p.{} FROM {} i "
                                  u"JOIN {} t ON t.{} = i.{} AND t.\"row_deleted\" = %1 "
                                  u"JOIN {} p ON p.{} = i.{} AND p.\"row_deleted\" = %1 "
                                  u"WHERE i.\"row_deleted\" = %1 AND i.{} >= 1 AND i.{} <= ? AND i.{} >= ? AND i.{} < ?",
                                  ist::ist_naziid, ist::ist_nart, azi::azi_ddatum, azi::azi_nstd, azi::azi_cvon, azi::azi_cbis,
                                  azi::azi_npause, per::per_nid, per::per_cnachname, per::per_cvorname, ist::kTable, azi::kTable,
                                  azi::azi_nid, ist::ist_naziid, per::kTable, per::per_nid, ist::ist_nperid, ist::ist_nart, ist::ist_nart,
                                  ist::ist_ddatum, ist::ist_ddatum)
                          .arg(live_);
        sql += personenBedingung(db_, a_.kreis, buchungPerson_, p);
        sql += db::sqlText(u" ORDER BY i.{}", ist::ist_nid);
        db_.read(sql, p, [&](QSqlQuery& q) {
            while (q.next()) {
                // A day appears once for each selected booking, and the later one overwrites the
                // earlier. Because of the order by booking id, `letzteArt` ends up as the kind of
                // the highest id.
                Tag& t = tage_[q.value(0).toLongLong()];
                t.letzteArt = q.value(1).toInt();
                t.datum = alsDatum(q.value(2));
                t.anwesenheit = q.value(3).toDouble();
                t.kommt = q.value(4).toString().trimmed();
                t.geht = q.value(5).toString().trimmed();
                t.pause = q.value(6).toDouble();
                t.person = q.value(7).toLongLong();
                t.name = q.value(8).toString().trimmed();
                t.vorname = q.value(9).toString().trimmed();
            }
            return 0;
        });
    }

    // Every booking of those day records, whatever its kind, grouped by position, person and
    // day-plan entry; the group's last booking in storage order gives the fields.
    void gruppenLesen() {
        QVariantList p{a_.von, a_.bis};
        // The left joins keep bookings without position, order, customer, work step or article,
        // leaving those texts empty. The days are chosen by the date of the day record here, but
        // by the time of the booking in `tageLesen`. A booking must pass through both to reach a
        // row.
        QString sql =
            db::sqlText(u"SELECT i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, o.{}, d.{}, ar.{}, d.{}, s.{}, o.{}, r.{} FROM {} i "
                        u"LEFT JOIN {} d ON d.{} = i.{} AND i.{} > 0 AND d.\"row_deleted\" = %1 "
                        u"LEFT JOIN {} o ON o.{} = d.{} AND o.\"row_deleted\" = %1 "
                        u"LEFT JOIN {} r ON r.{} = o.{} AND r.\"row_deleted\" = %1 "
                        u"LEFT JOIN {} s ON s.{} = i.{} AND i.{} > 0 AND s.\"row_deleted\" = %1 "
                        u"LEFT JOIN {} ar ON ar.{} = d.{} AND ar.\"row_deleted\" = %1 "
                        u"WHERE i.\"row_deleted\" = %1 AND i.{} IN (SELECT t.{} FROM {} t WHERE t.{} >= ? AND t.{} <= ?",
                        ist::ist_nid, ist::ist_naziid, ist::ist_nperid, ist::ist_nadtid, ist::ist_ntagid, ist::ist_nart,
                        ist::ist_tbeginn, ist::ist_ddatum, ist::ist_nte, auf::auf_cfaufnr, adt::adt_npos, art::art_nnr,
                        adt::adt_cprodukt, arb::arb_cbez, auf::auf_cbetreff, adr::adr_cmatch, ist::kTable, adt::kTable, adt::adt_nid,
                        ist::ist_nadtid, ist::ist_nadtid, auf::kTable, auf::auf_nid, adt::adt_naufid, adr::kTable, adr::adr_nid,
                        auf::auf_nadrid, arb::kTable, arb::arb_nid, ist::ist_narbid, ist::ist_narbid, art::kTable, art::art_nid,
                        adt::adt_nartid2, ist::ist_naziid, azi::azi_nid, azi::kTable, azi::azi_ddatum, azi::azi_ddatum)
                .arg(live_);
        // The person condition belongs inside the subselect on the day records, so it is added
        // before the closing bracket.
        sql += personenBedingung(db_, a_.kreis, tagPerson_, p) + QStringLiteral(")");
        sql += db::sqlText(u" ORDER BY i.{}", ist::ist_nid);
        db_.read(sql, p, [&](QSqlQuery& q) {
            while (q.next())
                buchungAufnehmen(q);
            return 0;
        });
    }

    void buchungAufnehmen(QSqlQuery& q) {
        const qint64 tagId = q.value(1).toLongLong();
        const auto t = tage_.find(tagId);
        // Days that `tageLesen` did not select are dropped here.
        if (t == tage_.end())
            return;
        // The reference points into `gruppen_` and holds only until the next group is added, so it
        // must not be kept beyond this booking.
        Gruppe& g = gruppeDer(std::make_tuple(q.value(3).toLongLong(), q.value(2).toLongLong(), q.value(4).toLongLong(), tagId), t->second);
        Stempelzeile& z = g.z;
        const Moment beginn = moment(q.value(6));
        if (beginn == 0)
            g.ohneBeginn = true;
        // The earliest begin counts: 09:00 followed by 08:00 gives 08:00. If a booking without
        // begin follows, the value falls back to 0 and stays there, which lets
        // `beginnUndEndeErgaenzen` look for one.
        if (g.ohneBeginn)
            g.beginn = 0;
        else if (g.beginn == 0 || beginn < g.beginn)
            g.beginn = beginn;
        // The end is taken from the booking with the highest id, even if an earlier one ended
        // later. The fields below are overwritten in the same way.
        g.ende = moment(q.value(7));
        z.art = q.value(5).toInt();
        // Only finished bookings add hours. A running one still updates the other fields.
        if (z.art == kBeendet)
            z.stunden2 += q.value(8).toDouble();
        z.buchung = q.value(0).toLongLong();
        z.position = q.value(3).toLongLong();
        // Order number and position joined by a slash, as in "4711/2", in the fixed width of 30.
        // Bookings without a position have no order text.
        z.auftrag = z.position > 0 ? aufDreissig(q.value(9).toString().trimmed() + QLatin1Char('/') + q.value(10).toString().trimmed())
                                   : QString();
        z.artikelnr = q.value(11).toString().trimmed();
        z.produkt = q.value(12).toString().trimmed();
        z.arbeitsschritt = q.value(13).toString().trimmed();
        z.betreff = q.value(14).toString().trimmed();
        z.kunde = q.value(15).toString().trimmed();
    }

    // The group of position, person, day-plan entry and day record; a new one carries its day's values.
    Gruppe& gruppeDer(const std::tuple<qint64, qint64, qint64, qint64>& schluessel, const Tag& tag) {
        auto it = index_.find(schluessel);
        if (it != index_.end())
            return gruppen_[std::size_t(it->second)];
        // The index stores positions in the vector, not addresses, since the vector may move its
        // elements as it grows.
        index_.emplace(schluessel, int(gruppen_.size()));
        gruppen_.push_back({});
        Stempelzeile& z = gruppen_.back().z;
        z.datum = tag.datum;
        z.anwesenheit = tag.anwesenheit;
        z.kommt = tag.kommt;
        z.geht = tag.geht;
        z.pause = tag.pause;
        // The text depends on the day's last selected booking, so all groups of a day show the
        // same one.
        z.text = fehltext(tag.letzteArt).left(30);
        z.person = tag.person;
        z.name = tag.name;
        z.vorname = tag.vorname;
        z.tagId = std::get<3>(schluessel);
        return gruppen_.back();
    }

    // Running and finished bookings on positions of the period and the day after it, for the
    // rows whose begin or end is missing.
    void positionsbuchungenLesen() {
        // The end bound is exclusive: for a period up to 31.05. it is 02.06., so the whole of
        // 01.06. is still read. Night work that ends after the period needs that day.
        QVariantList p{stempel(a_.von), stempel(a_.bis.addDays(2))};
        QString sql = db::sqlText(u"SELECT i.{}, i.{}, i.{}, i.{}, i.{} FROM {} i WHERE i.\"row_deleted\" = %1 AND i.{} IN (1, 2) "
                                  u"AND i.{} > 0 AND i.{} >= ? AND i.{} < ?",
                                  ist::ist_nperid, ist::ist_nadtid, ist::ist_naziid, ist::ist_nart, ist::ist_ddatum, ist::kTable,
                                  ist::ist_nart, ist::ist_nadtid, ist::ist_ddatum, ist::ist_ddatum)
                          .arg(live_);
        sql += personenBedingung(db_, a_.kreis, buchungPerson_, p);
        sql += db::sqlText(u" ORDER BY i.{}", ist::ist_nid);
        db_.read(sql, p, [&](QSqlQuery& q) {
            while (q.next())
                aufPosition_[{q.value(0).toLongLong(), q.value(1).toLongLong()}].push_back(
                    {q.value(2).toLongLong(), q.value(3).toInt(), moment(q.value(4))});
            return 0;
        });
    }

    // A row on a position without begin, or a running one: the day's first running booking
    // begins it; the last finished one of its day record ends it, else the day's last, else
    // the first of the next day.
    void beginnUndEndeErgaenzen(Gruppe& g) const {
        const Stempelzeile& z = g.z;
        // Rows without a position have nothing to search by, and a finished row that has a begin
        // needs nothing.
        if (z.position <= 0 || (g.beginn != 0 && z.art != kLaufend))
            return;
        const auto it = aufPosition_.constFind({z.person, z.position});
        if (it == aufPosition_.cend())
            return;
        const qint64 tag = z.datum.toJulianDay();
        Moment beginn = 0, imTag = 0, amTag = 0, folgetag = 0;
        for (const Positionsbuchung& b : *it) {
            if (b.zeit == 0)
                continue;
            const qint64 d = b.zeit / kTag;
            // The earliest running booking on the row's date, whichever day record it belongs to.
            if (b.art == kLaufend && d == tag && (beginn == 0 || b.zeit < beginn))
                beginn = b.zeit;
            if (b.art != kBeendet)
                continue;
            // Here the day record decides and not the date, so an end after midnight counts if it
            // was booked on the same record.
            if (b.tagId == z.tagId && b.zeit > imTag)
                imTag = b.zeit;
            if (d == tag && b.zeit > amTag)
                amTag = b.zeit;
            if (d == tag + 1 && (folgetag == 0 || b.zeit < folgetag))
                folgetag = b.zeit;
        }
        // Without a running booking the row keeps the begin it had, possibly none.
        if (beginn != 0)
            g.beginn = beginn;
        // For work begun at 22:00 and finished at 02:00 under the next day's record, the first two
        // candidates stay 0 and the row ends at 02:00 of the following day. If no candidate
        // exists, the end from the bookings remains.
        if (imTag != 0)
            g.ende = imTag;
        else if (amTag != 0)
            g.ende = amTag;
        else if (folgetag != 0)
            g.ende = folgetag;
    }

    // Each row carries its day's finished hours; the total counts every day once. The rows
    // by date, surname and first name, end.
    void zeilenAbschliessen() {
        // Two groups of one day with 3.5 and 4.25 hours both show 7.75 as `stunden`, and the total
        // grows by 7.75 once. Adding up `stunden` over the rows would count that day twice.
        QHash<QPair<qint64, qint64>, double> tagesstunden;
        for (const Gruppe& g : gruppen_)
            tagesstunden[{g.z.person, g.z.tagId}] += g.z.stunden2;
        for (auto it = tagesstunden.begin(); it != tagesstunden.end(); ++it) {
            *it = runden2(*it);
            bericht_.sumstunden += *it;
        }
        bericht_.sumstunden = runden2(bericht_.sumstunden);
        bericht_.zeilen.reserve(gruppen_.size());
        for (Gruppe& g : gruppen_) {
            g.z.beginn = alsDatumZeit(g.beginn);
            g.z.ende = alsDatumZeit(g.ende);
            g.z.stunden = tagesstunden.value({g.z.person, g.z.tagId});
            g.z.stunden2 = runden2(g.z.stunden2);
            // The row is moved out last, after its person and day record have served for the
            // lookup. `gruppen_` is of no use afterwards.
            bericht_.zeilen.push_back(std::move(g.z));
        }
        // Built before sorting starts. It keeps ids and ranks, not references to rows, so moving
        // the rows about does not disturb it.
        const Namensfolge folge(bericht_.zeilen);
        std::stable_sort(bericht_.zeilen.begin(), bericht_.zeilen.end(), [&](const Stempelzeile& x, const Stempelzeile& y) {
            if (x.datum != y.datum)
                return x.datum < y.datum;
            // Different persons have different ranks, so the rows of namesakes never mix within a
            // date.
            if (x.person != y.person)
                return folge.vor(x.person, y.person);
            return x.ende < y.ende;
        });
    }

    db::DataSession& session_;
    // Must stay declared before `live_`, which is initialised from it.
    db::Database& db_;
    const Stempelauftrag& a_;
    const QString live_, tagPerson_, buchungPerson_;
    Stempelbericht bericht_;
    // The selected day records by id. Filled by `tageLesen`, it then acts as the filter for
    // `gruppenLesen`.
    std::map<qint64, Tag> tage_;
    std::vector<Gruppe> gruppen_;
    // Position, person, day-plan entry and day record, leading to the place in `gruppen_`.
    std::map<std::tuple<qint64, qint64, qint64, qint64>, int> index_;
    QHash<QPair<qint64, qint64>, std::vector<Positionsbuchung>> aufPosition_;
};

}  // namespace

Stempelbericht stempelzeitenRechnen(db::DataSession& session, const Stempelauftrag& a) { return Stempellauf(session, a).rechnen(); }

// Keeps one row per person and date, namely the last one in `details`. In the order left by
// `zeilenAbschliessen` that is the row with the latest end. Its `stunden` covers the whole day
// record, whereas `stunden2`, begin and end belong to that row alone.
std::vector<Stempelzeile> stempelzusammenfassung(const std::vector<Stempelzeile>& details) {
    std::vector<Stempelzeile> zeilen;
    QHash<QPair<qint64, QDate>, int> index;
    for (const Stempelzeile& z : details) {
        const auto key = qMakePair(z.person, z.datum);
        const auto it = index.constFind(key);
        if (it == index.cend()) {
            index.insert(key, int(zeilen.size()));
            zeilen.push_back(z);
        } else {
            // Replaces the row in place, so the stored index remains valid.
            zeilen[std::size_t(*it)] = z;
        }
    }
    const Namensfolge folge(zeilen);
    std::stable_sort(zeilen.begin(), zeilen.end(), [&](const Stempelzeile& x, const Stempelzeile& y) {
        if (x.datum != y.datum)
            return x.datum < y.datum;
        if (x.person != y.person)
            return folge.vor(x.person, y.person);
        return x.beginn < y.beginn;
    });
    return zeilen;
}

report::Rows stempelRows(const std::vector<Stempelzeile>& zeilen, const QString& alias) {
    const auto name = [](const char* feld) { return QString::fromLatin1(feld); };
    // Column names and the values in `addRow` are matched by position alone, 27 of each, so a
    // change to one list needs the same change in the other. Person and day record each appear
    // under two names, and `ldoppel` and `teiler` get constant values.
    report::Rows rows(alias, {name(azi::azi_ddatum), QStringLiteral("anwesenheit"), QStringLiteral("kommt"), QStringLiteral("geht"),
                              QStringLiteral("pause"), QStringLiteral("stunden"), QStringLiteral("text"), name(per::per_nid),
                              QStringLiteral("name"), QStringLiteral("vorname"), name(azi::azi_nid), QStringLiteral("auftrag"),
                              QStringLiteral("beginn"), QStringLiteral("ende"), QStringLiteral("stunden2"), QStringLiteral("arbeitsschritt"),
                              QStringLiteral("artikelnr"), QStringLiteral("produkt"), name(ist::ist_nadtid), name(ist::ist_nperid),
                              name(ist::ist_nid), name(ist::ist_naziid), QStringLiteral("ldoppel"), QStringLiteral("teiler"),
                              name(ist::ist_nart), name(auf::auf_cbetreff), name(adr::adr_cmatch)});
    for (const Stempelzeile& z : zeilen)
        rows.addRow({expr::Value(z.datum), expr::Value(z.anwesenheit), expr::Value(z.kommt), expr::Value(z.geht), expr::Value(z.pause),
                     expr::Value(z.stunden), expr::Value(z.text), expr::Value(z.person), expr::Value(z.name), expr::Value(z.vorname),
                     expr::Value(z.tagId), expr::Value(z.auftrag), expr::Value(z.beginn), expr::Value(z.ende), expr::Value(z.stunden2),
                     expr::Value(z.arbeitsschritt), expr::Value(z.artikelnr), expr::Value(z.produkt), expr::Value(z.position),
                     expr::Value(z.person), expr::Value(z.buchung), expr::Value(z.tagId), expr::Value(false), expr::Value(0),
                     expr::Value(z.art), expr::Value(z.betreff), expr::Value(z.kunde)});
    return rows;
}

Stempeldruck stempelzeitenDrucken(db::DataSession& session, const Stempelauftrag& a, output::PrintContext& context,
                                  const output::ReportArgs& ausgabe) {
    const Stempelbericht b = stempelzeitenRechnen(session, a);
    // Failed splits are reported, but the run continues with the bookings as they are stored.
    if (!b.konflikte.isEmpty() || !b.fehler.isEmpty())
        frame::basemsgbox(QStringLiteral("Beim Verteilen der Parallelzeiten wurden nicht alle Buchungen gespeichert:\n") +
                              (b.konflikte + b.fehler).join(QLatin1Char('\n')),
                          frame::IconExclamation, QStringLiteral("mivo"));
    // Leaves before the context is changed, so its values stay as they were.
    if (b.zeilen.empty()) {
        frame::basemsgbox(QString::fromUtf8(kKeineDaten), frame::IconInformation, QStringLiteral("mivo"));
        return Stempeldruck::KeineDaten;
    }
    // The two layouts expect their rows under different aliases, so alias and report file must be
    // chosen by the same flag.
    const report::Rows rows = a.details ? stempelRows(b.zeilen, QStringLiteral("curist"))
                                        : stempelRows(stempelzusammenfassung(b.zeilen), QStringLiteral("curist2"));
    // These values have to be in the context before the report runs. The totals come from the full
    // calculation, so both layouts print the same ones.
    context.values.set(QStringLiteral("cbereich"), expr::Value(cbereich(a.von, a.bis)));
    context.values.set(QStringLiteral("dvon"), expr::Value(a.von));
    context.values.set(QStringLiteral("dbis"), expr::Value(a.bis));
    context.values.set(QStringLiteral("sumanwesend"), expr::Value(b.sumanwesend));
    context.values.set(QStringLiteral("sumstunden"), expr::Value(b.sumstunden));
    output::ReportData data;
    // Only a pointer is handed over. `rows` must live until the report call has returned.
    data.rows = &rows;
    // Works on a copy: report file and `cfor` are set here, and the caller's other output settings
    // are kept.
    output::ReportArgs args = ausgabe;
    args.creport = QString::fromUtf8(a.details ? kStempelzeitenDetails : kStempelzeiten);
    args.cfor.clear();
    output::prg_report(context, data, args);
    return Stempeldruck::Gedruckt;
}

}  // namespace mivo::time::lists
