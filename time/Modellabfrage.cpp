/*
 * Works out which working-time model and which of its day rows apply to a date, and derives break
 * hours and day times from them. The central path is wotag: it finds a model id through the
 * machine or the person, lets modellDerPerson replace it with a shift override, loads the rows
 * through modell and has tageszeileWaehlen pick one. pauseBerechnen repeats that path for each
 * date of a span and hands the break windows to pausenImZeitraum. Holidays, models and the persons
 * preloaded by personenVorrat stay in the object, so database changes made after a read are not
 * seen for them.
 */
#include "time/Modellabfrage.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Zeittext.h"

#include <QSqlQuery>

namespace mivo::time {

namespace azd = fields::arbeitszeitdetails;
namespace aze = fields::arbeitszeit;
namespace fei = fields::feiertag;
namespace mas = fields::maschinen;
namespace per = fields::person;
namespace sch = fields::schicht;
namespace azi = fields::arbeitszeitist;

namespace {

// When the variant holds no usable date, the first ten characters of its text are read as
// yyyy-MM-dd. Text that does not fit gives an invalid date, not an error.
QDate alsDatum(const QVariant& v) {
    const QDate d = v.toDate();
    return d.isValid() ? d : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Week rows carry the empty date, which lies before every real one.
const QDate kVorJedemTag(1000, 1, 1);

}  // namespace

const QStringList& tagesartTexte() {
    // The position plus one is the Tagesart value: index 7, "Mo-Fr", is kMoFr (8). A text inserted
    // in the middle would therefore shift the kinds after it.
    static const QStringList texte = {
        QStringLiteral("Montag"),        QStringLiteral("Dienstag"),       QStringLiteral("Mittwoch"),
        QStringLiteral("Donnerstag"),    QStringLiteral("Freitag"),        QStringLiteral("Samstag"),
        QStringLiteral("Sonntag"),       QStringLiteral("Mo-Fr"),          QStringLiteral("Feiertag Sa-So"),
        QStringLiteral("Heiligabend"),   QStringLiteral("Silvester"),      QStringLiteral("Alle Tage"),
        QStringLiteral("Fehltage"),      QStringLiteral("1. Mai Sa-So"),   QStringLiteral("1. Mai Werktag"),
        QStringLiteral("Feiertag Werktag")};
    return texte;
}

// The reference points into modell.zeilen or to a shared empty row, so it must not outlive this
// object unless the row is copied.
const Tagzeile& Tagesmodell::zeile() const {
    static const Tagzeile leer;
    return aktuell >= 0 && aktuell < int(modell.zeilen.size()) ? modell.zeilen[std::size_t(aktuell)] : leer;
}

const Tagzeile* Tagesmodell::zeileDerArt(int a) const {
    for (const Tagzeile& z : modell.zeilen)
        if (z.art == a)
            return &z;
    return nullptr;
}

// The checks run from the most special kind to the most general, and the first hit decides.
// Without a 1 May row, that date falls through to the holiday check and then to the weekday rows.
// A date flagged as holiday ends in the holiday branch, which returns its kind even when the model
// has no matching row; callers must therefore expect a kind above 0 together with index -1.
std::pair<int, int> tageszeileWaehlen(const Arbeitsmodell& modell, const QDate& tag, bool feiertag) {
    // Rows in key order: of two rows of one kind the older wins.
    const auto finde = [&](int art) {
        for (std::size_t i = 0; i < modell.zeilen.size(); ++i)
            if (modell.zeilen[i].art == art)
                return int(i);
        return -1;
    };
    const int wochentag = tag.dayOfWeek();
    const bool wochenende = wochentag >= 6;
    if (tag.month() == 5 && tag.day() == 1) {
        const int art = wochenende ? kMaiWochenende : kMaiWerktag;
        if (const int i = finde(art); i >= 0)
            return {art, i};
    }
    if (feiertag) {
        // A weekday holiday is its own kind, so that it never counts as weekend work; its row
        // is the model's "Feiertag Werktag" row, else the holiday row.
        if (wochenende)
            return {kFeiertag, finde(kFeiertag)};
        const int i = finde(kFeiertagWerktag);
        return {kFeiertagWerktag, i >= 0 ? i : finde(kFeiertag)};
    }
    // Reached when the date is not flagged as a holiday. If the model has no row for 24 or 31
    // December, the date is treated as a plain weekday or weekend day.
    if (tag.month() == 12 && (tag.day() == 24 || tag.day() == 31)) {
        const int art = tag.day() == 24 ? kHeiligabend : kSilvester;
        if (const int i = finde(art); i >= 0)
            return {art, i};
    }
    // Qt counts Monday as 1 to Sunday as 7, the same numbers as the first seven day kinds, so no
    // conversion is needed. A Wednesday looks for kind 3, then for the Mo-Fr row; a Saturday
    // without its own row ends with kind 0.
    if (const int i = finde(wochentag); i >= 0)
        return {wochentag, i};
    if (!wochenende)
        if (const int i = finde(kMoFr); i >= 0)
            return {kMoFr, i};
    return {0, -1};
}

Modellabfrage::Modellabfrage(db::Database& db) : db_(db) {
    // Read once here, so a change of the setting takes effect with the next object.
    schichtenAus_ = frame::gettestsetting(QStringLiteral("Schichtmodelle deaktivieren")) == QLatin1String("1");
}

void Modellabfrage::feiertageLaden(int jahr) {
    if (feiertage_.contains(jahr))
        return;
    // The year's entry is created before the query runs, so a year without holidays is also
    // remembered and not read again.
    QHash<QDate, QString>& tage = feiertage_[jahr];
    db_.read(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} >= ? AND {} <= ? AND \"row_deleted\" = %1", fei::fei_ddate,
                         fei::fei_cbez, fei::kTable, fei::fei_ddate, fei::fei_ddate)
                 .arg(db_.falseLiteral()),
             {QDate(jahr, 1, 1), QDate(jahr, 12, 31)}, [&](QSqlQuery& q) {
                 while (q.next()) {
                     const QDate d = alsDatum(q.value(0));
                     // If two rows share a date, the name read first is kept.
                     if (!tage.contains(d))
                         tage.insert(d, q.value(1).toString().trimmed());
                 }
                 return 0;
             });
}

bool Modellabfrage::istFeiertag(const QDate& tag) {
    feiertageLaden(tag.year());
    return feiertage_.value(tag.year()).contains(tag);
}

QString Modellabfrage::feiertagName(const QDate& tag) {
    feiertageLaden(tag.year());
    return feiertage_.value(tag.year()).value(tag);
}

// An id of 0 or below, or one without a readable record, yields an empty model with id 0 and no
// rows, and that result is cached as well. The returned reference points into modelle_, where a
// later insert may move the entries; copy the model, as wotag does, before asking for another.
const Arbeitsmodell& Modellabfrage::modell(qint64 id) {
    auto it = modelle_.find(id);
    if (it != modelle_.end())
        return *it;
    Arbeitsmodell m;
    if (id > 0) {
        const auto kopf = db_.firstRow(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", aze::aze_cbez,
                                                   aze::aze_luebstd, aze::kTable, aze::aze_nid)
                                           .arg(db_.falseLiteral()),
                                       {id});
        if (kopf) {
            m.id = id;
            m.bez = kopf->value(0).toString().trimmed();
            m.luebstd = kopf->value(1).toBool();
            db_.read(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 "
                                 "ORDER BY {}",
                                 azd::azd_nid, azd::azd_nwotag, azd::azd_cvon, azd::azd_cbis, azd::azd_nstunden,
                                 azd::azd_cpause1, azd::azd_cpause2, azd::azd_cpause3, azd::azd_cpause4, azd::kTable,
                                 azd::azd_nazeid, azd::azd_nid)
                         .arg(db_.falseLiteral()),
                     {id}, [&](QSqlQuery& q) {
                         while (q.next()) {
                             Tagzeile z;
                             z.id = q.value(0).toLongLong();
                             z.art = q.value(1).toInt();
                             z.von = q.value(2).toString().trimmed();
                             z.bis = q.value(3).toString().trimmed();
                             z.stunden = q.value(4).toDouble();
                             for (int p = 0; p < 4; ++p)
                                 z.pausen[std::size_t(p)] = q.value(5 + p).toString().trimmed();
                             m.zeilen.push_back(std::move(z));
                         }
                         return 0;
                     });
        }
    }
    return *modelle_.insert(id, std::move(m));
}

// Each call replaces the previous stock, which is valid for this one day. An invalid date leaves
// it empty. Persons are read first because the override rows are then applied to entries already
// present; ids without a live person record get no entry and later take the normal query path.
void Modellabfrage::personenVorrat(const QList<qint64>& personen, const QDate& tag) {
    vorrat_.clear();
    vorratTag_ = tag;
    if (!tag.isValid())
        return;
    const QString live = db_.falseLiteral();
    int wochenjahr = 0;
    const int woche = tag.weekNumber(&wochenjahr);
    // Limits the bound ids per statement: 1200 persons are read in blocks of 500, 500 and 200.
    constexpr qsizetype kBlock = 500;
    for (qsizetype i = 0; i < personen.size(); i += kBlock) {
        QVariantList ids;
        for (qsizetype j = i; j < std::min(personen.size(), i + kBlock); ++j)
            ids << personen[j];
        // Closes the "IN (" with which the statement texts end, so it must be appended directly
        // after them.
        const QString in = db::placeholders(ids.size()) + QLatin1Char(')');
        QSqlQuery p = db_.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} IN (", per::per_nid, per::per_cname,
                                           per::per_nazeid, per::kTable, per::per_nid)
                                   .arg(live) +
                                   in,
                               ids);
        // The -1 marks "no override" until one of the two shift queries below sets a model.
        while (p.next())
            vorrat_.insert(p.value(0).toLongLong(), {p.value(1).toString().trimmed(), p.value(2).toLongLong(), -1});
        // The week rows first, so that a day row read after them replaces them; the first row by key wins.
        QVariantList wochenWerte = {woche, wochenjahr, kVorJedemTag};
        wochenWerte.append(ids);
        QSqlQuery w = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = ? AND {} < ? AND {} <> 0 AND \"row_deleted\" = %1 AND {} IN (",
                                           sch::sch_nperid, sch::sch_nazeid, sch::kTable, sch::sch_nkw, sch::sch_njahr, sch::sch_dtag,
                                           sch::sch_nazeid, sch::sch_nperid)
                                   .arg(live) +
                                   in + db::sqlText(u" ORDER BY {} DESC", sch::sch_nid),
                               wochenWerte);
        // Rows come in descending key order and each overwrites the one before, so the lowest key
        // is what remains.
        while (w.next())
            if (auto it = vorrat_.find(w.value(0).toLongLong()); it != vorrat_.end())
                it->schicht = w.value(1).toLongLong();
        QVariantList tagesWerte = {tag};
        tagesWerte.append(ids);
        QSqlQuery d = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} <> 0 AND \"row_deleted\" = %1 AND {} IN (", sch::sch_nperid,
                                           sch::sch_nazeid, sch::kTable, sch::sch_dtag, sch::sch_nazeid, sch::sch_nperid)
                                   .arg(live) +
                                   in + db::sqlText(u" ORDER BY {} DESC", sch::sch_nid),
                               tagesWerte);
        while (d.next())
            if (auto it = vorrat_.find(d.value(0).toLongLong()); it != vorrat_.end())
                it->schicht = d.value(1).toLongLong();
    }
}

// Returns the model from the shift plan, or eigenes, the person's own model, when overrides are
// switched off or none exists. A stock for the same day answers without a query. The precedence
// here, day before week and lowest key first, must match personenVorrat, or a person would get
// different models with and without the stock.
qint64 Modellabfrage::modellDerPerson(qint64 person, const QDate& tag, qint64 eigenes) {
    if (schichtenAus_)
        return eigenes;
    if (tag == vorratTag_)
        if (auto it = vorrat_.constFind(person); it != vorrat_.constEnd())
            return it->schicht >= 0 ? it->schicht : eigenes;
    const QString live = db_.falseLiteral();
    // A day row before the week row; the week is the ISO week with its own year, so that
    // 29 December 2014 (week 1 of 2015) never rules the first days of January 2014.
    const QVariant tagesModell =
        db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} <> 0 AND \"row_deleted\" = %1 ORDER BY {}",
                               sch::sch_nazeid, sch::kTable, sch::sch_nperid, sch::sch_dtag, sch::sch_nazeid, sch::sch_nid)
                       .arg(live),
                   {person, tag});
    if (tagesModell.isValid())
        return tagesModell.toLongLong();
    int wochenjahr = 0;
    const int woche = tag.weekNumber(&wochenjahr);
    const QVariant wochenModell = db_.scalar(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND {} < ? AND {} <> 0 AND \"row_deleted\" = %1 "
                    "ORDER BY {}",
                    sch::sch_nazeid, sch::kTable, sch::sch_nperid, sch::sch_nkw, sch::sch_njahr, sch::sch_dtag,
                    sch::sch_nazeid, sch::sch_nid)
            .arg(live),
        {person, woche, wochenjahr, kVorJedemTag});
    return wochenModell.isValid() ? wochenModell.toLongLong() : eigenes;
}

// An invalid date gives an empty result. A machine above 0 takes precedence: the person is then
// ignored, the person fields stay empty and no shift override applies. If the machine or person is
// not found, the model id stays 0 and the model has no rows.
Tagesmodell Modellabfrage::wotag(const QDate& tag, const QString& zeit, qint64 person, qint64 maschine) {
    Tagesmodell t;
    if (!tag.isValid())
        return t;
    const QString live = db_.falseLiteral();
    qint64 modellId = 0;
    if (maschine > 0) {
        const auto m = db_.firstRow(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", mas::mas_cbez,
                                                mas::mas_nazeid, mas::kTable, mas::mas_nid)
                                        .arg(live),
                                    {maschine});
        if (m) {
            t.maschine = m->value(0).toString().trimmed();
            modellId = m->value(1).toLongLong();
        }
    } else {
        // The placeholder must be resolved before the stock is searched, since the stock is keyed
        // by real person ids.
        if (person == kAngemeldeterBenutzer)
            person = frame::appContext().user.nuserlogin;
        if (person > 0 && tag == vorratTag_ && vorrat_.contains(person)) {
            const Personstand& p = vorrat_[person];
            t.person = person;
            t.personName = p.name;
            t.personModell = p.modell;
            modellId = modellDerPerson(person, tag, p.modell);
        } else if (person > 0) {
            const auto p = db_.firstRow(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", per::per_cname,
                                                    per::per_nazeid, per::kTable, per::per_nid)
                                            .arg(live),
                                        {person});
            if (p) {
                t.person = person;
                t.personName = p->value(0).toString().trimmed();
                t.personModell = p->value(1).toLongLong();
                modellId = modellDerPerson(person, tag, t.personModell);
            }
        }
    }
    t.modell = modell(modellId);
    const auto [art, zeile] = tageszeileWaehlen(t.modell, tag, istFeiertag(tag));
    t.art = art;
    t.aktuell = zeile;
    // With kind 0 no row applies, and a sign could not mark it as outside, so the time is not
    // examined.
    if (art == 0 || leer(zeit.trimmed()))
        return t;
    const auto z = uhrzeit(zeit);
    const auto von = uhrzeit(t.zeile().von);
    const auto bis = uhrzeit(t.zeile().bis);
    // Stays false when the asked time or either end of the row cannot be read, so such a case
    // counts as outside. With a row from 22:00 to 06:00, 23:30 and 05:00 are inside, while 12:00
    // turns kind 3 into -3.
    bool innen = false;
    if (z && von && bis) {
        // Both ends count as inside; a window ending before its start runs past midnight.
        innen = *bis >= *von ? (*z >= *von && *z <= *bis) : (*z >= *von || *z <= *bis);
    }
    if (!innen)
        t.art = -t.art;
    return t;
}

// Entry k of fensterJeTag belongs to erstesDatum plus k days. Each window is placed on its date,
// clipped to the span and summed in seconds. For a span from 22:00 to 06:00, a window from 23:45
// to 00:15 on the first date ends on the next day and adds 1800 seconds, which is 0.5 hours.
double Modellabfrage::pausenImZeitraum(const QDateTime& von, const QDateTime& bis, const QDate& erstesDatum,
                                       const std::vector<std::array<QString, 4>>& fensterJeTag) {
    if (!von.isValid() || !bis.isValid() || bis <= von)
        return 0;
    qint64 sekunden = 0;
    for (std::size_t k = 0; k < fensterJeTag.size(); ++k) {
        const QDate d = erstesDatum.addDays(qint64(k));
        for (const QString& text : fensterJeTag[k]) {
            const auto f = pausenfenster(text);
            if (!f)
                continue;
            const QDateTime a(d, f->von);
            QDateTime b(d, f->bis);
            if (b < a)
                b = b.addDays(1);
            // Clipping to the later start and the earlier end; a window that misses the span gives
            // an end at or before the start and adds nothing.
            const QDateTime s = std::max(a, von);
            const QDateTime e = std::min(b, bis);
            if (e > s)
                sekunden += s.secsTo(e);
        }
    }
    return runden2(sekunden / 3600.0);
}

double Modellabfrage::pauseBerechnen(const QDateTime& von, const QDateTime& bis, qint64 person, const QDate& tag, bool,
                                     qint64 tagId) {
    if (!von.isValid() || !bis.isValid() || bis <= von)
        return 0;
    const QDate erstes = tag.isValid() ? tag : von.date();
    // The day the span starts on and every further date it reaches.
    const qint64 tage = std::max<qint64>(0, erstes.daysTo(bis.date())) + 1;
    std::vector<std::array<QString, 4>> fenster;
    if (tagId > 0) {
        const auto r = db_.firstRow(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ?", azi::azi_cpause1, azi::azi_cpause2,
                                                azi::azi_cpause3, azi::azi_cpause4, azi::kTable, azi::azi_nid),
                                    {tagId});
        std::array<QString, 4> eigene;
        if (r)
            for (int p = 0; p < 4; ++p)
                eigene[std::size_t(p)] = r->value(p).toString();
        // The record's own windows are used on every date of the span. If the record is not found,
        // the four texts stay empty.
        fenster.assign(std::size_t(tage), eigene);
    } else {
        // No time is passed, so wotag just chooses the row. The model is cached after the first
        // date, while the person's override may differ from date to date.
        for (qint64 k = 0; k < tage; ++k)
            fenster.push_back(wotag(erstes.addDays(k), {}, person).zeile().pausen);
    }
    return pausenImZeitraum(von, bis, erstes, fenster);
}

Tageszeiten tageszeiten(const QDate& tag, const QString& von, const QString& bis, double pause) {
    Tageszeiten t;
    const auto a = uhrzeit(von);
    const auto b = uhrzeit(bis);
    t.cFrom = a ? a->toString(QStringLiteral("HH:mm")) : QString();
    t.cTo = b ? b->toString(QStringLiteral("HH:mm")) : QString();
    if (!a || !tag.isValid())
        return t;
    t.tStart = QDateTime(tag, *a);
    // A day still without an end keeps tEnd invalid and 0 hours, but dEnd already names the day.
    if (!b) {
        t.dEnd = tag;
        return t;
    }
    t.tEnd = QDateTime(tag, *b);
    if (t.tEnd < t.tStart)
        t.tEnd = t.tEnd.addDays(1);
    t.dEnd = t.tEnd.date();
    t.nHours = runden2(stundenZwischen(t.tStart, t.tEnd) - pause);
    return t;
}

std::optional<Tageszeiten> getTime(db::Database& db, qint64 tagId) {
    const auto r = db.firstRow(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", azi::azi_ddatum,
                                           azi::azi_cvon, azi::azi_cbis, azi::azi_npause, azi::kTable, azi::azi_nid)
                                   .arg(db.falseLiteral()),
                               {tagId});
    if (!r)
        return std::nullopt;
    return tageszeiten(alsDatum(r->value(0)), r->value(1).toString(), r->value(2).toString(), r->value(3).toDouble());
}

}  // namespace mivo::time
