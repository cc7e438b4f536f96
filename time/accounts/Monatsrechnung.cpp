/*
 * Turns one person's working-day records and bookings into day rows, week closes and month sums.
 * `Monatslauf` does this for a single person: it reads the person, fixes the period, loads the
 * records and then the bookings, and links both through the record ids. After that it walks the
 * dates in order; each day adds to running week sums, which are moved into the month on Sunday or
 * on the last day. The steps build on each other's members, so their order is fixed.
 * `Monatsrechnung` starts a new run for each call and keeps only the model lookup between persons.
 */
#include "frame/core/GlobalSettings.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Modellabfrage.h"
#include "time/Zeittext.h"
#include "time/accounts/Monatskonto.h"

#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace mivo::time::accounts {

namespace adr = fields::adresse;
namespace azi = fields::arbeitszeitist;
namespace ist = fields::istzeit;
namespace kos = fields::kostst;
namespace per = fields::person;

namespace {

// Values of `ist_nart` that mark a booking as a come or a go stamp.
constexpr int kKommt = 7;
constexpr int kGeht = 8;

// Falls back to the first ten characters as an ISO date. Year 1 and earlier count as no date, so
// an empty-date placeholder such as 0001-01-01 comes out invalid.
QDate alsDatum(const QVariant& v) {
    const QDate d = v.toDate();
    const QDate r = d.isValid() ? d : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return r.isValid() && r.year() > 1 ? r : QDate();
}

QDateTime alsZeitpunkt(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    // Text gets the "T" of the ISO form and is cut to whole seconds. What still cannot be read as
    // a moment becomes midnight of its date, and stays invalid if there is no date either.
    QString s = v.toString().trimmed();
    s.replace(QLatin1Char(' '), QLatin1Char('T'));
    QDateTime t = QDateTime::fromString(s.left(19), Qt::ISODate);
    if (!t.isValid())
        t = QDateTime(alsDatum(v), QTime(0, 0));
    return t;
}

// Hour and minute parts of an "hh:mm" text, 0 where the text holds none.
std::pair<int, int> stundeMinute(const QString& t) { return {t.left(2).toInt(), t.mid(3, 2).toInt()}; }

// Attendance span of a record: the to-time's hour below the from-time's means past midnight.
double spanne(const QString& von, const QString& bis) {
    // `h2`/`m2` belong to the from-time and `h1`/`m1` to the to-time. For 22:00 to 06:00, 6 is
    // below 22 and becomes 30, which gives 8.00 hours.
    auto [h2, m2] = stundeMinute(von);
    auto [h1, m1] = stundeMinute(bis);
    if (h1 < h2)
        h1 += 24;
    return runden2(double(h1 - h2) + double(m1 - m2) / 60.0);
}

// A booking with the fields of its joined cost centre, if there is one. A plain stamp is told from
// an absence by `art` and `kostTyp`.
struct Buchung {
    qint64 tagId = 0;
    QDateTime zeit;
    double stunden = 0;
    int art = 0;
    // 0 when the join gave no kind; such a booking takes no part in the day sums.
    qint64 kostId = 0;  // absence cost centre
    int kostTyp = 0;
    QString kostBez;
    bool kostUnbezahlt = false;
};

// A day's sums of the bookings on a cost centre (`curzeit`).
struct Tagsumme {
    double stunden = 0;
    // The highest cost centre kind among the day's bookings; `unbezahlt` belongs to that same
    // booking.
    int typ = 0;
    bool unbezahlt = false;
    // Lets the first booking set the unpaid flag even when its kind is 0, which is not above the
    // initial value.
    bool gefunden = false;
};

// One absence kind of a working day (`curfehlzeit`).
struct Fehlzeit {
    int typ = 0;
    qint64 tagId = 0;
    // Date of the first booking of this kind; the day row skips entries whose date is not its own.
    QDate datum;
    double stunden = 0;
    QString bez;
};

// The come-go text of a date: the first come, and the last go after it; a shift past
// midnight ends at the next day's first go before its first come. The day record's unrounded
// times win over the stamps; " k.A." where neither is known.
QString stempelText(const QHash<QDate, std::vector<const Buchung*>>& stempelJeTag, const QDate& d, const Arbeitstag* a) {
    const auto uhr = [](const QDateTime& t) { return t.time().toString(QStringLiteral("hh:mm")); };
    // The lookup returns references, so a date without stamps needs an empty list that outlives
    // the call.
    static const std::vector<const Buchung*> leer;
    const auto stempelAm = [&](const QDate& tag) -> const std::vector<const Buchung*>& {
        const auto it = stempelJeTag.constFind(tag);
        return it != stempelJeTag.cend() ? *it : leer;
    };
    const auto& heute = stempelAm(d);
    const Buchung *kommt = nullptr, *letztesKommt = nullptr, *geht = nullptr;
    // Earliest and latest come are both needed: the first starts the text, the last shows whether
    // a go still belongs to an open shift. With stamps 08:00, 12:00, 13:00 and 17:00 the result is
    // 08:00-17:00.
    for (const Buchung* b : heute)
        if (b->art == kKommt) {
            if (!kommt || b->zeit < kommt->zeit)
                kommt = b;
            if (!letztesKommt || b->zeit > letztesKommt->zeit)
                letztesKommt = b;
        }
    bool irgendeinGeht = false;
    for (const Buchung* b : heute)
        if (b->art == kGeht) {
            irgendeinGeht = true;
            if ((!kommt || b->zeit > kommt->zeit) && (!geht || b->zeit > geht->zeit))
                geht = b;
        }
    // Take a go at 06:00 and a come at 22:00, then the same two on the next day. The early go
    // precedes the come and is not accepted, so the next day's 06:00 is used and the text reads
    // 22:00-06:00. A go at 10:00 between comes at 06:00 and 22:00 is dropped in the same way.
    if (irgendeinGeht && (!geht || (kommt && geht->zeit < kommt->zeit) || (letztesKommt && geht->zeit < letztesKommt->zeit))) {
        // The shift ended after midnight: the next day's first go before its first come.
        geht = nullptr;
        const auto& morgen = stempelAm(d.addDays(1));
        const Buchung* ersteKommt = nullptr;
        for (const Buchung* b : morgen)
            if (b->art == kKommt && (!ersteKommt || b->zeit < ersteKommt->zeit))
                ersteKommt = b;
        if (ersteKommt)
            for (const Buchung* b : morgen)
                if (b->art == kGeht && b->zeit < ersteKommt->zeit && (!geht || b->zeit < geht->zeit))
                    geht = b;
    }
    const QString kA = QStringLiteral(" k.A.");
    // Each side is decided separately, so a recorded come can stand next to a stamped go.
    const QString k1 = a && !a->vonOriginal.isEmpty() ? a->vonOriginal : kommt ? uhr(kommt->zeit) : kA;
    const QString g1 = a && !a->bisOriginal.isEmpty() ? a->bisOriginal : geht ? uhr(geht->zeit) : kA;
    return k1 + QLatin1Char('-') + g1;
}

// What one date gives before it becomes its day row.
struct Tagwerte {
    // `spanne` holds the attendance with the breaks already taken off.
    double soll = 0, gutschrift = 0, unbezahltStunden = 0, gebucht = 0, spanne = 0;
    QString text;
    bool unbezahlt = false;
};

// The month of one person: person and period, the working days and bookings read once, then
// the day rows with their week closes.
class Monatslauf {
public:
    // `opt` is kept by reference and must live as long as the run. `live_` is the database's
    // literal for false, put into the queries to select records not deleted.
    Monatslauf(db::Database& db, Modellabfrage& modelle, qint64 person, const Optionen& opt)
        : db_(db), modelle_(modelle), opt_(opt), live_(db.falseLiteral()) {
        k_.person = person;
    }

    // Usable once per object, since the result is moved out and the running members are not reset.
    std::optional<Monatskonto> rechnen(const QDate& vonBox, const QDate& bisBox, const QDate& monat) {
        if (!personLesen() || !vonBox.isValid() || !bisBox.isValid() || vonBox > bisBox)
            return std::nullopt;
        // Clears the monthly minimum before it is used; the weekly minimum is left as it is.
        if (frame::gettestsetting(QStringLiteral("per_nminstd_auf_Null")).trimmed() == QLatin1String("1"))
            k_.sollzeit = 0;
        // Values other than 2 and 3, including 0, count as monthly accounting.
        k_.abrechnung = ueart_ == 2 ? Abrechnung::Woche : ueart_ == 3 ? Abrechnung::Tag : Abrechnung::Monat;
        // The boxes' period decides whether the person is evaluated at all.
        if (!hatTage(vonBox, bisBox))
            return std::nullopt;
        zeitraumSetzen(vonBox, bisBox, monat);
        arbeitstageLesen();
        buchungenLesen();
        buchungenZuordnen();
        const int n = int(von_.daysTo(bis_)) + 1;
        k_.tage.reserve(std::size_t(n));
        // The day must be added before the week is closed, as the closing day belongs to its week.
        // `i` is also the row's index in `tage`, which the week close stores.
        for (int i = 0; i < n; ++i) {
            const QDate d = von_.addDays(i);
            tagRechnen(d);
            if (d.dayOfWeek() == 7 || d == bis_)
                wocheAbschliessen(i);
        }
        return std::move(k_);
    }

private:
    bool personLesen() {
        return db_.read(
            db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ?", per::per_cname, per::per_cnachname,
                        per::per_cvorname, per::per_cnummer, per::per_nadrid, per::per_nschicht, per::per_nminstd, per::per_nminstd2,
                        per::per_nueart, per::per_laushilfe, per::per_nstueber2, per::kTable, per::per_nid),
            {k_.person}, [&](QSqlQuery& q) {
                if (!q.next())
                    return false;
                k_.kurzname = q.value(0).toString().trimmed();
                k_.nachname = q.value(1).toString().trimmed();
                k_.vorname = q.value(2).toString().trimmed();
                k_.personalNr = q.value(3).toString().trimmed();
                adresse_ = q.value(4).toLongLong();
                k_.schicht = q.value(5).toInt();
                k_.sollzeit = q.value(6).toDouble();
                k_.sollzeitWoche = q.value(7).toDouble();
                ueart_ = q.value(8).toInt();
                k_.aushilfe = q.value(9).toBool();
                k_.stueberTaeglich = q.value(10).toDouble();
                return true;
            });
    }

    bool hatTage(const QDate& vonBox, const QDate& bisBox) {
        // One row is enough as an answer, so nothing is counted.
        return db_.read(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND {} >= ? AND {} <= ? AND \"row_deleted\" = %1", azi::kTable,
                                    azi::azi_nperid, azi::azi_ddatum, azi::azi_ddatum)
                            .arg(live_),
                        {k_.person, vonBox, bisBox}, [](QSqlQuery& q) { return q.next(); });
    }

    // Weekly accounting widens the period to whole weeks; the entry date from the address.
    void zeitraumSetzen(const QDate& vonBox, const QDate& bisBox, const QDate& monat) {
        von_ = vonBox;
        bis_ = bisBox;
        if (k_.abrechnung == Abrechnung::Woche) {
            // Moves back to Monday: from a Wednesday (3) that is 1 - 3 = -2 days.
            von_ = von_.addDays(1 - von_.dayOfWeek());
            // Moves back to the last Sunday: a Wednesday goes back 3 days, while a Sunday gives 7
            // % 7 = 0 and stays. Days after the last full week are thus left to a later period.
            bis_ = bis_.addDays(-(bis_.dayOfWeek() % 7));
            if (bis_ < von_)  // a box period inside one week keeps that week
                bis_ = von_.addDays(6);
        }
        k_.zeitraum.von = von_;
        k_.zeitraum.bis = bis_;
        k_.zeitraum.monat = monat.month();
        // The picker's year holds unless the setting is on and the period crosses the year end. A
        // period from late December into January then counts for the January year.
        k_.zeitraum.jahr = monat.year();
        if (frame::getglobsetting(QStringLiteral("buchung_jahr"), QStringLiteral("0")).trimmed() == QLatin1String("1") &&
            von_.year() != bis_.year())
            k_.zeitraum.jahr = bis_.year();
        // A person without an address is treated as present from the first day. With an address
        // but no usable date the entry becomes invalid, which also means that no day lies before
        // it.
        k_.eintritt = von_;
        if (adresse_ != 0)
            k_.eintritt = db_.read(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", adr::adr_dekont, adr::kTable, adr::adr_nid),
                                   {adresse_}, [](QSqlQuery& q) { return q.next() ? alsDatum(q.value(0)) : QDate(); });
    }

    // Every record of every date of the period, whatever year it falls in; several records
    // of one date are summed into one row rather than one of them being dropped.
    void arbeitstageLesen() {
        // Sorting by date and then id makes the lowest id the first record of a date, whose times
        // the day keeps.
        const QString tageSql =
            db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND {} >= ? AND {} <= ? "
                        "AND \"row_deleted\" = %1 ORDER BY {}, {}",
                        azi::azi_nid, azi::azi_ddatum, azi::azi_cvon, azi::azi_cbis, azi::azi_npause, azi::azi_nstueber,
                        azi::azi_lunbezahlt, azi::azi_cvonoriginal, azi::azi_cbisoriginal, azi::kTable, azi::azi_nperid,
                        azi::azi_ddatum, azi::azi_ddatum, azi::azi_ddatum, azi::azi_nid)
                .arg(live_);
        db_.read(tageSql, {k_.person, von_, bis_}, [&](QSqlQuery& q) {
            while (q.next())
                tagsatzAufnehmen(q);
            return 0;
        });
        // Has to wait until all records are read, because later ones still add their ids.
        for (const Arbeitstag& a : k_.arbeitstage)
            if (a.alleIds.size() > 1)
                k_.doppelt.push_back({a.datum, int(a.alleIds.size())});
    }

    void tagsatzAufnehmen(QSqlQuery& q) {
        const QDate d = alsDatum(q.value(1));
        // The break is taken off per record: 22:00 to 06:00 with a break of 0.5 gives 7.50.
        const double sp = runden2(spanne(q.value(2).toString(), q.value(3).toString()) - q.value(4).toDouble());
        // A further record of the same date: 08:00 to 12:00 and 13:00 to 17:00 without breaks add
        // up to 8.00 hours, while the shown times remain those of the first. One unpaid record
        // makes the whole day unpaid.
        if (const auto it = tagIndex_.constFind(d); it != tagIndex_.cend()) {
            Arbeitstag& a = k_.arbeitstage[std::size_t(*it)];
            a.alleIds.append(q.value(0).toLongLong());
            a.pause = runden2(a.pause + q.value(4).toDouble());
            a.stueber = runden2(a.stueber + q.value(5).toDouble());
            a.unbezahlt = a.unbezahlt || q.value(6).toBool();
            tagesspanne_[std::size_t(*it)] = runden2(tagesspanne_[std::size_t(*it)] + sp);
            // Bookings that refer to this record then reach the same day as those of the first.
            idIndex_.insert(q.value(0).toLongLong(), *it);
            return;
        }
        Arbeitstag a;
        a.id = q.value(0).toLongLong();
        a.alleIds = {a.id};
        a.datum = d;
        a.von = q.value(2).toString().trimmed();
        a.bis = q.value(3).toString().trimmed();
        a.pause = q.value(4).toDouble();
        a.stueber = q.value(5).toDouble();
        a.unbezahlt = q.value(6).toBool();
        a.vonOriginal = q.value(7).toString().trimmed();
        a.bisOriginal = q.value(8).toString().trimmed();
        // The size before the append is the position of the new entry. `tagesspanne_` grows along
        // with `arbeitstage`, so one index serves both.
        tagIndex_.insert(d, int(k_.arbeitstage.size()));
        idIndex_.insert(a.id, int(k_.arbeitstage.size()));
        k_.arbeitstage.push_back(std::move(a));
        tagesspanne_.push_back(sp);
    }

    // The period's bookings and the next day's (a night shift's go stamp).
    void buchungenLesen() {
        // The left join keeps stamps that have no absence cost centre. The exclusive bound two
        // days after `bis_` takes in the whole following day.
        db_.read(db::sqlText(u"SELECT i.{}, i.{}, i.{}, i.{}, i.{}, k.{}, k.{}, k.{} FROM {} i LEFT JOIN {} k ON k.{} = i.{} "
                             "WHERE i.{} = ? AND i.{} >= ? AND i.{} < ? AND i.\"row_deleted\" = %1 ORDER BY i.{}, i.{}",
                             ist::ist_naziid, ist::ist_ddatum, ist::ist_nte, ist::ist_nart, ist::ist_nkosid2, kos::kos_ntyp,
                             kos::kos_cbez, kos::kos_lubz, ist::kTable, kos::kTable, kos::kos_nid, ist::ist_nkosid2,
                             ist::ist_nperid, ist::ist_ddatum, ist::ist_ddatum, ist::ist_ddatum, ist::ist_nid)
                     .arg(live_),
                 {k_.person, stempel(von_), stempel(bis_.addDays(2))}, [&](QSqlQuery& q) {
                     while (q.next()) {
                         Buchung b;
                         b.tagId = q.value(0).toLongLong();
                         b.zeit = alsZeitpunkt(q.value(1));
                         b.stunden = q.value(2).toDouble();
                         b.art = q.value(3).toInt();
                         b.kostId = q.value(5).isNull() ? 0 : q.value(4).toLongLong();
                         b.kostTyp = q.value(5).toInt();
                         b.kostBez = q.value(6).toString().trimmed();
                         b.kostUnbezahlt = q.value(7).toBool();
                         buchungen_.push_back(std::move(b));
                     }
                     return 0;
                 });
    }

    // `curzeit` per working day and `curfehlzeit` per working day and absence kind; the
    // come and go stamps by date.
    void buchungenZuordnen() {
        // Sized like `arbeitstage`, so that the index from `idIndex_` fits all of them.
        summen_.resize(k_.arbeitstage.size());
        fehlzeiten_.resize(k_.arbeitstage.size());
        // Addresses of the elements are stored, so `buchungen_` must not grow or be reordered from
        // here on.
        for (const Buchung& b : buchungen_) {
            if (b.art == kKommt || b.art == kGeht)
                stempelJeTag_[b.zeit.date()].push_back(&b);
            // Without a known working day or a cost centre the booking counts as a stamp at most.
            const auto it = idIndex_.constFind(b.tagId);
            if (it == idIndex_.cend() || b.kostId == 0)
                continue;
            const std::size_t t = std::size_t(*it);
            // Keeps the extra day, read for its go stamps, out of the day sums.
            if (b.zeit.date() >= von_ && b.zeit.date() <= bis_) {
                Tagsumme& s = summen_[t];
                s.stunden = runden2(s.stunden + b.stunden);
                // The highest kind decides whether the day counts as an unpaid absence. Among
                // equal kinds the first booking keeps its say, as the comparison is strict.
                if (!s.gefunden || b.kostTyp > s.typ) {
                    s.typ = b.kostTyp;
                    s.unbezahlt = b.kostUnbezahlt;
                }
                s.gefunden = true;
            }
            if (b.kostTyp > 1) {
                auto& fz = fehlzeiten_[t];
                auto f = std::find_if(fz.begin(), fz.end(), [&](const Fehlzeit& x) { return x.typ == b.kostTyp; });
                if (f == fz.end()) {
                    // Starts with 0 hours, because the line after the branch adds them for new and
                    // existing entries alike. The iterator is fetched again since the append may
                    // have invalidated the old one.
                    fz.push_back({b.kostTyp, b.tagId, b.zeit.date(), 0, b.kostBez});
                    f = fz.end() - 1;
                }
                f->stunden = runden2(f->stunden + b.stunden);
            }
        }
        // Absence texts of a day appear in the order of their kinds, not of their bookings.
        for (auto& fz : fehlzeiten_)
            std::sort(fz.begin(), fz.end(), [](const Fehlzeit& a, const Fehlzeit& b) { return a.typ < b.typ; });
    }

    // The day row of a date, and its share of the week's and the month's sums.
    void tagRechnen(const QDate& d) {
        Tageszeile z;
        z.datum = d;
        z.wochenlinie = d.dayOfWeek() == 5 || d.dayOfWeek() == 7;
        // Counts weekdays whether or not they were worked; the weekly minimum is prorated by this
        // number.
        if (d.dayOfWeek() <= 5)
            ++wocheArbeitstage_;
        // Holiday first: the working day adds its times only where no holiday name has been set.
        Tagwerte w = sollUndFeiertag(z, d);
        const auto ti = tagIndex_.constFind(d);
        const Arbeitstag* a = ti != tagIndex_.cend() ? &k_.arbeitstage[std::size_t(*ti)] : nullptr;
        if (a)
            arbeitstagEinrechnen(z, w, std::size_t(*ti));
        z.text = w.text.trimmed();
        // Work on a holiday adds to the credit: 4 hours worked and 8 credited give 12, which
        // against a target of 8 leaves 4 hours over.
        double ist2 = runden2(w.spanne + w.gutschrift - w.unbezahltStunden);
        // An unpaid day lowers the monthly minimum by its target, for example from 160 to 152 for
        // a day of 8 hours, unless fixed targets are chosen. This has to happen before the target
        // is set to 0 below.
        if (w.unbezahlt) {
            if (!opt_.festeSollwerte && k_.sollzeit != 0)
                k_.sollzeit = runden2(k_.sollzeit - w.soll);
            ist2 = w.gebucht = w.soll = w.gutschrift = 0;
        }
        z.unbezahlt = w.unbezahlt;
        z.ist = ist2;
        z.soll = w.soll;
        z.gutschrift = w.gutschrift;
        z.unbezahltStunden = w.unbezahltStunden;
        z.gebucht = runden2(w.gebucht);
        // Both values have two decimals, so a real difference is at least 0.01; the limit below it
        // ignores floating-point noise.
        if (opt_.projektIstzeiten)
            z.abweichung = std::abs(ist2 - z.gebucht) > 0.0049;
        else if (opt_.stempelzeiten)
            z.stempel = stempelText(stempelJeTag_, d, a);
        // These are sums of the week; `wocheAbschliessen` carries them into the month and clears
        // them.
        sumIst2_ = runden2(sumIst2_ + ist2);
        sumSoll_ = runden2(sumSoll_ + w.soll);
        z.ueber = runden2(ist2 - w.soll);
        ueberstundenZaehlen(z);
        k_.tage.push_back(std::move(z));
    }

    // The model's target of the date; a public holiday credits the kind-13 row's hours on a
    // weekday (none for temporary workers), nothing before the entry date.
    Tagwerte sollUndFeiertag(Tageszeile& z, const QDate& d) {
        Tagwerte w;
        const Tagesmodell tm = modelle_.wotag(d, {}, k_.person);
        // The sign of the kind is dropped, so later comparisons work with the plain number.
        z.tagesart = std::abs(tm.art);
        z.modellName = tm.modell.bez.trimmed();
        w.soll = tm.zeile().stunden;
        const Tagzeile* fehltage = tm.zeileDerArt(kFehltage);
        // Models without an absence row credit the day's normal target instead.
        const double sollzeit2 = fehltage ? fehltage->stunden : w.soll;
        const bool vorEintritt = k_.eintritt.isValid() && d < k_.eintritt;
        if (modelle_.istFeiertag(d)) {
            z.feiertag = true;
            w.text = modelle_.feiertagName(d).trimmed();
            if (!vorEintritt) {
                if (d.dayOfWeek() <= 5 && !k_.aushilfe) {
                    // Target and credit are equal, so a holiday without work leaves the overtime
                    // at 0. On weekends and for temporary workers the model's target stays and
                    // nothing is credited.
                    w.soll = sollzeit2;
                    w.gutschrift = sollzeit2;
                }
            } else {
                w.soll = 0;
                w.gutschrift = 0;
            }
        }
        w.unbezahlt = vorEintritt;
        return w;
    }

    // The working day of the date: its span, booked hours and times or absence texts; every
    // unpaid absence of the day counts against target and booked hours.
    void arbeitstagEinrechnen(Tageszeile& z, Tagwerte& w, std::size_t t) {
        static const QLocale de(QLocale::German, QLocale::Germany);
        const Arbeitstag& a = k_.arbeitstage[t];
        z.eintraege = int(a.alleIds.size());
        w.unbezahlt = a.unbezahlt;
        w.gebucht = summen_[t].stunden;
        // A holiday name keeps its place; otherwise the text reads like "08:00 - 16:30   0.50".
        if (w.text.isEmpty())
            w.text = (a.von + QStringLiteral(" - ") + a.bis + QStringLiteral("   ") + QString::number(a.pause, 'f', 2)).trimmed();
        // Kinds above 1 are absences, and their texts replace the times as well as a holiday name.
        if (summen_[t].typ > 1) {
            w.text.clear();
            for (const Fehlzeit& f : fehlzeiten_[t]) {
                if (f.datum != z.datum)
                    continue;
                if (f.stunden > 0) {
                    w.text += f.bez;
                    // One decimal in German notation: 8 hours appear as "(8,0 Std)".
                    if (!opt_.urlaubsstundenAusblenden)
                        w.text += QStringLiteral(" (") + de.toString(f.stunden, 'f', 1) + QStringLiteral(" Std)");
                    w.text += QStringLiteral("  ");
                } else {
                    w.text = f.bez + QStringLiteral("  ");
                }
                // The flag comes from the day's highest kind and applies to every absence listed
                // here. The target is lowered directly in the week's sum, so the day row still
                // shows its full target.
                if (summen_[t].unbezahlt) {
                    sumSoll_ -= f.stunden;
                    w.unbezahltStunden = runden2(w.unbezahltStunden + f.stunden);
                    w.gebucht -= f.stunden;
                }
            }
        }
        w.spanne = tagesspanne_[t];
    }

    // The day's overtime into the capped daily sum, the Saturday or Sunday sum and, with
    // daily accounting, the surcharge base.
    void ueberstundenZaehlen(const Tageszeile& z) {
        // With a daily limit of 2 hours, 3 hours over count as 2 and 1.5 count in full; a
        // shortfall is left out.
        if (k_.stueberTaeglich > 0 && z.ueber > 0)
            k_.stueberGedeckt = runden2(k_.stueberGedeckt + std::min(z.ueber, k_.stueberTaeglich));
        // The day kind of the model decides, not the calendar. Shortfalls are added too and reduce
        // these sums.
        if (z.tagesart == 6)
            k_.ueberSamstag = runden2(k_.ueberSamstag + z.ueber);
        else if (z.tagesart == 0 || z.tagesart == 7 || z.tagesart == kFeiertag || z.tagesart == kHeiligabend ||
                 z.tagesart == kSilvester)
            k_.ueberSonntag = runden2(k_.ueberSonntag + z.ueber);
        if (k_.abrechnung == Abrechnung::Tag && z.ueber > 0)
            k_.zuschlagsbasis = runden2(k_.zuschlagsbasis + z.ueber);
    }

    // Sunday or the period's last day closes the week into the month's sums.
    void wocheAbschliessen(int tagIndex) {
        // Replaces the summed day targets of the week: a minimum of 40 hours with three weekdays
        // inside the period gives 40 * 3 / 5 = 24.
        if (k_.sollzeitWoche != 0) {
            // A week cut by the period owes its share of the weekly minimum only.
            const int ganze = 5;
            sumSoll_ = runden2(k_.sollzeitWoche * std::min(wocheArbeitstage_, ganze) / double(ganze));
        }
        Wochenabschluss w;
        w.tagIndex = tagIndex;
        w.ist = sumIst2_;
        w.soll = sumSoll_;
        if (w.ueber() > 0)
            k_.zuschlagsbasis = runden2(k_.zuschlagsbasis + w.ueber());
        k_.istMonat = runden2(k_.istMonat + sumIst2_);
        k_.sollMonat = runden2(k_.sollMonat + sumSoll_);
        // Runs on only while a monthly minimum is left. It is added before `istSumme` is taken
        // below, so the close includes its own week.
        if (k_.sollzeit != 0)
            k_.istLaufend = runden2(k_.istLaufend + sumIst2_);
        // With a monthly minimum alone the week has no target to show; a weekly minimum brings it
        // back.
        w.sollGezeigt = k_.sollzeit == 0 || k_.sollzeitWoche != 0;
        w.laufendeSumme = k_.sollzeit != 0;
        w.istSumme = k_.istLaufend;
        // Daily accounting lists no week closes, though the month sums above are still formed from
        // the weeks.
        if (k_.abrechnung != Abrechnung::Tag)
            k_.wochen.push_back(w);
        // The next week starts from zero; without this its close would count these hours again.
        sumIst2_ = sumSoll_ = 0;
        wocheArbeitstage_ = 0;
    }

    db::Database& db_;
    Modellabfrage& modelle_;
    const Optionen& opt_;
    const QString live_;
    Monatskonto k_;
    qint64 adresse_ = 0;
    // The raw value from the person record, mapped to `Abrechnung` in `rechnen`.
    int ueart_ = 1;
    QDate von_, bis_;
    // Date to position in `k_.arbeitstage`; one entry per date.
    QHash<QDate, int> tagIndex_;
    // Record id to the same position; several ids can lead to one date.
    QHash<qint64, int> idIndex_;
    std::vector<double> tagesspanne_;  // per Arbeitstag: sum of each record's span less its break
    std::vector<Buchung> buchungen_;
    // One entry per `Arbeitstag`, at the same index.
    std::vector<Tagsumme> summen_;
    std::vector<std::vector<Fehlzeit>> fehlzeiten_;
    // Points into `buchungen_` and is valid only while that vector stays unchanged.
    QHash<QDate, std::vector<const Buchung*>> stempelJeTag_;
    double sumIst2_ = 0, sumSoll_ = 0;
    int wocheArbeitstage_ = 0;  // Mon-Fri dates of the current week inside the period
};

}  // namespace

// Keeps the model lookup alive across calls, so one instance serves all persons of a run.
struct Monatsrechnung::Impl {
    explicit Impl(db::Database& d) : db(d), modelle(d) {}
    db::Database& db;
    Modellabfrage modelle;
};

Monatsrechnung::Monatsrechnung(db::Database& db) : impl_(std::make_unique<Impl>(db)) {}
// Defined here because the unique pointer can destroy `Impl` only where its type is complete.
Monatsrechnung::~Monatsrechnung() = default;

std::optional<Monatskonto> Monatsrechnung::rechnen(qint64 person, const QDate& vonBox, const QDate& bisBox, const QDate& monat,
                                                   const Optionen& opt) {
    // A fresh `Monatslauf` per call keeps sums and indexes of one person away from the next.
    return Monatslauf(impl_->db, impl_->modelle, person, opt).rechnen(vonBox, bisBox, monat);
}

}  // namespace mivo::time::accounts
