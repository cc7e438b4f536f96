/*
 * Plans the target time of an order position into day plans, which hang under week plans.
 * planung() drives one step: it reads the position, settles the worker and the start day, has
 * scheiben() cut the minutes into daily slices, stores them with schreiben() and passes the end
 * date on with verketten(). Working-time models, day plans and order data are cached for the run,
 * and schreiben() keeps the cached plans in line with its writes. The end or start of each planned
 * step is remembered per position, so the order of the planung() calls decides how steps follow
 * one another.
 */
#include "production/planning/Feinplaner.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/procs/Kalenderwoche.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/ResultRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "production/planning/PlanungDienste.h"
#include "production/planning/Planungswerte.h"
#include "time/ZeitDienste.h"

#include <QTime>

#include <algorithm>
#include <cmath>
#include <map>

namespace mivo::production::planning {

namespace F = mivo::fields;
namespace D = mivo::fields::auftragdetail;
namespace G = mivo::fields::tagplan;
namespace W = mivo::fields::planung;
namespace S = mivo::fields::sollzeit;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// A pass gives up after this many slices, and after this many days in a row on which the
// resource has no free minute (a model without working days, a worker booked for a year).
constexpr int kMaxScheiben = 1000;
constexpr int kMaxLeereTage = 366;
constexpr int kMinutenGenauigkeit = 60;  // seconds per minute
constexpr int kLadeTage = 45;            // days read around a day not read yet

QString zeit(const QDateTime& t) { return t.time().toString(QStringLiteral("hh:mm:ss")); }

// The first row of a keyed read, its columns as the driver hands them. On SQLite straight from
// the kept statement: the driver builds the result's record anew at every execution, which
// costs more than the read of one row by key.
template <std::size_t N>
std::optional<std::array<QVariant, N>> ersteZeile(db::Database& db, const QString& sql, const QVariantList& werte) {
    static const std::vector<db::FieldMeta> keineFelder;
    const auto lesen = [](db::ResultRows& r) {
        std::optional<std::array<QVariant, N>> z;
        if (r.next()) {
            z.emplace();
            for (std::size_t i = 0; i < N; ++i)
                (*z)[i] = r.value(int(i));
        }
        // The error is fetched before finish() ends the read. A failed read therefore throws and
        // cannot pass for a key that has no row.
        const QSqlError fehler = r.error();
        r.finish();
        if (fehler.isValid())
            throw db::DbError(db::DbErrorKind::Other, fehler.text());
        return z;
    };
    // A null statement means the direct path is not available here, and the same SQL then goes
    // through the driver's cached query.
    if (sqlite3_stmt* st = db.sqliteRead(sql, werte)) {
        db::ResultRows r(st, keineFelder);
        return lesen(r);
    }
    db::ResultRows r(db.execCached(sql, werte), keineFelder);
    return lesen(r);
}

}  // namespace

// The columns of the position being planned. A machine of 0 stands for no machine, and
// tageswerteLesen() then skips the machine's model. The dates may be invalid, and planung() has
// fallbacks for that.
struct Planungslauf::Position {
    qint64 id = 0;
    qint64 auftrag = 0;
    double menge = 0;
    QDate dvon, dldate;
    qint64 maschine = 0;
    qint64 gruppe = 0;
    QString pos;
};

Planungslauf::Planungslauf(db::DataSession& session, const QDate& heute)
    : session_(session), heute_(heute), batch_(session.database()) {
    // The conflict list is a session cursor that scheiben() fills and planung() examines on the
    // last step. fehler() looks it up by name and dereferences the result, so the cursor has to
    // stay open as long as the run is in use.
    session_.createCursor(n(kFehler), {{QStringLiteral("datum"), db::FieldType::Date},
                                       {QStringLiteral("auftrag"), db::FieldType::Character, 20},
                                       {QStringLiteral("pos"), db::FieldType::Character, 20},
                                       {QStringLiteral("meldung"), db::FieldType::Character, 50},
                                       {QStringLiteral("nid"), db::FieldType::Integer}});
}

Planungslauf::~Planungslauf() = default;

db::Cursor& Planungslauf::fehler() { return *session_.cursor(n(kFehler)); }

// Reports a missing service once per run and per text. The day loops can reach the same gap for
// hundreds of days, and without the set each of them would bring up a message.
void Planungslauf::nichtVerfuegbar(const char* hook, const QString& was) {
    if (gemeldet_.contains(was))
        return;
    gemeldet_.insert(was);
    melden([hook, was] { frame::nichtVerfuegbar(hook, was + QStringLiteral(" nicht verfügbar"), frame::IconExclamation); });
}

// Shows a message at once, or queues it when the run works without dialogs. A queued function runs
// long after its caller has returned, so callers must capture by value and not by reference to
// locals.
void Planungslauf::melden(std::function<void()> zeigen) {
    if (ohneDialoge_)
        meldungen_.push_back(std::move(zeigen));
    else
        zeigen();
}

// Switches the run to queued messages. `konflikte` is the answer to the conflict question given in
// advance: empty makes planung() return kKonfliktfrage when conflicts exist, false makes it stop
// with kNichtGeplant, and true lets it plan in spite of them.
void Planungslauf::ohneDialoge(std::optional<bool> konflikte) {
    ohneDialoge_ = true;
    konflikte_ = konflikte;
}

void Planungslauf::meldungenZeigen() {
    std::vector<std::function<void()>> offen;
    // The queue is emptied before anything is shown. A message that leads to another melden() then
    // adds to a fresh vector and does not disturb the loop.
    offen.swap(meldungen_);
    for (const auto& zeigen : offen)
        zeigen();
}

// Asks the question about the worker ahead of the run, so it has to be called before
// ohneDialoge(), after which nothing is asked. Without a target time, or when already asked, it
// does nothing.
void Planungslauf::resourceKlaeren(Planungsauftrag& a) {
    if (a.sollzeit == 0 || a.resourceGefragt)
        return;
    db::Database& db = session_.database();
    const qint64 arbeitsschritt =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", S::sol_narbid, S::kTable, S::sol_nid)
                      .arg(db.falseLiteral()),
                  {a.sollzeit})
            .toLongLong();
    const qint64 werker = werkerBestimmen(a, arbeitsschritt);
    // Set only after werkerBestimmen(), which would skip its question if the flag were already
    // true. From here on a declined question is not repeated for this order.
    a.resourceGefragt = true;
    if (werker != 0)
        a.werker[0] = werker;
}

Planungslauf::Tag Planungslauf::tageswerte(const QDate& d, qint64 maschine, qint64 werker) {
    // The model's answer for a day does not change within a run.
    const auto schluessel = std::make_tuple(d.toJulianDay(), maschine, werker);
    if (const auto it = tageswerte_.find(schluessel); it != tageswerte_.end())
        return it->second;
    Tag t = tageswerteLesen(d, maschine, werker);
    tageswerte_.emplace(schluessel, t);
    return t;
}

// Asks the model for the day's kind, hours, start and name. If both a machine and a worker are
// given, the worker is read second and overwrites all four values, so the worker's hours decide.
// With neither, or without the service, only the weekday is set.
Planungslauf::Tag Planungslauf::tageswerteLesen(const QDate& d, qint64 maschine, qint64 werker) {
    Tag t;
    // Qt counts Monday as 1 and Sunday as 7. The day loops test for 6 and 7, so a weekend is not
    // planned even if no model supplies a kind.
    t.art = d.dayOfWeek();
    if (maschine == 0 && werker == 0)
        return t;
    const auto& wotag = time::zeitDienste().wotag;
    if (!wotag) {
        nichtVerfuegbar("wotag", QStringLiteral("Arbeitszeitmodell (wotag)"));
        return t;
    }
    db::Database& db = session_.database();
    if (maschine != 0) {
        const time::Tagesmodell m = wotag(db, d, {}, 0, maschine);
        t.art = m.art;
        t.kapazitaet = m.zeile().stunden;
        t.beginn = m.zeile().von;
        t.name = m.maschine;
    }
    if (werker != 0) {
        const time::Tagesmodell m = wotag(db, d, {}, werker, 0);
        t.art = m.art;
        // Kind 0 is forced to no hours whatever the model row says, and the day loops then treat
        // the day as not free.
        t.kapazitaet = m.art == 0 ? 0 : m.zeile().stunden;
        t.beginn = m.zeile().von;
        t.name = m.personName;
    }
    return t;
}

// Gives the break time between two moments in hours; the callers multiply by 3600 to get seconds,
// so 0.5 becomes 1800. An invalid, empty or reversed interval counts as no break.
double Planungslauf::pause(const QDateTime& von, const QDateTime& bis, qint64 werker, const QDate& d) {
    const auto& p = time::zeitDienste().pauseBerechnen;
    if (!p) {
        nichtVerfuegbar("pauseBerechnen", QStringLiteral("Pausenberechnung (pause_berechnen)"));
        return 0;
    }
    if (!von.isValid() || !bis.isValid() || bis <= von)
        return 0;
    return p(session_.database(), von, bis, werker, d, 0);
}

// Returns the plans of a day from the cache and loads a window of 91 days around it on a miss. The
// reference points into the cache, whose lists schreiben() changes, so use it at once and do not
// keep it.
const std::vector<Planungslauf::Tagesplan>& Planungslauf::tagesplaene(const QDate& d) {
    if (const auto it = tage_.constFind(d); it != tage_.constEnd())
        return *it;
    // The days around `d` at once: a run walks through consecutive days.
    const QDate von = d.addDays(-kLadeTage), bis = d.addDays(kLadeTage);
    QSet<QDate> neu;
    // Every day of the window gets an entry, even an empty one, so a day without plans is not
    // queried again. `neu` notes the days added now. Example: day 100 loads 55 to 145; day 146
    // then queries 101 to 191, but only 146 to 191 are new.
    for (QDate t = von; t <= bis; t = t.addDays(1))
        if (!tage_.contains(t)) {
            tage_.insert(t, {});
            neu.insert(t);
        }
    db::Database& db = session_.database();
    // Completed day plans are read as well and count as occupied time in the day loops. The left
    // joins keep plans whose position or order is not found; these just lack the number.
    const QString sql =
        db::sqlText(u"SELECT t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, a.{}, p.{}, t.{}, t.{}, t.{} FROM {} t"
                    u" LEFT JOIN {} p ON p.{} = t.{} LEFT JOIN {} a ON a.{} = t.{}"
                    u" WHERE t.{} BETWEEN ? AND ? AND t.\"row_deleted\" = %1",
                    G::tag_nid, G::tag_nadtid, G::tag_nsolid, G::tag_nperid1, G::tag_nperid2, G::tag_nperid3,
                    G::tag_nperid4, G::tag_nsoll, G::tag_nsoll2, G::tag_tvon, G::tag_tbis, F::auftrag::auf_cfaufnr,
                    D::adt_npos, G::tag_dfert, G::tag_nplaid, G::tag_lerled, G::kTable, D::kTable, D::adt_nid, G::tag_nadtid,
                    F::auftrag::kTable, F::auftrag::auf_nid, G::tag_naufid, G::tag_dfert)
            .arg(db.falseLiteral());
    const db::FieldMeta zeitpunkt{n(G::tag_tvon), db::FieldType::DateTime}, tag{n(G::tag_dfert), db::FieldType::Date};
    QSqlQuery q = db.exec(sql, {datumWert(db, von), datumWert(db, bis)});
    while (q.next()) {
        Tagesplan t;
        t.tag = db::fromStorage(tag, q.value(13)).toDate();
        // Rows of days that were cached earlier are skipped. Adding them again would count their
        // minutes twice.
        if (!neu.contains(t.tag))
            continue;
        t.id = q.value(0).toLongLong();
        t.position = q.value(1).toLongLong();
        t.sollzeit = q.value(2).toLongLong();
        for (int k = 0; k < 4; ++k)
            t.werker[std::size_t(k)] = q.value(3 + k).toLongLong();
        t.soll = q.value(7).toDouble();
        t.soll2 = q.value(8).toDouble();
        t.von = db::fromStorage(zeitpunkt, q.value(9)).toDateTime();
        t.bis = db::fromStorage(zeitpunkt, q.value(10)).toDateTime();
        t.auftrag = q.value(11).toString().trimmed();
        t.pos = q.value(12).toString().trimmed();
        t.woche = q.value(14).toLongLong();
        t.erledigt = db::fromStorage({n(G::tag_lerled), db::FieldType::Logical}, q.value(15)).toBool();
        tage_[t.tag].push_back(std::move(t));
    }
    return tage_[d];
}

// Reads an order's dates, number, open day plans and week plans once per run, the plans grouped by
// position. schreiben() changes these lists through the returned reference, so later steps see
// what earlier ones wrote. For an unknown order the dates stay invalid.
Planungslauf::Auftragsdaten& Planungslauf::auftragsdaten(qint64 auftrag) {
    if (const auto it = auftraege_.find(auftrag); it != auftraege_.end())
        return *it;
    Auftragsdaten& ad = auftraege_[auftrag];
    db::Database& db = session_.database();
    namespace A = mivo::fields::auftrag;
    if (const auto r = db.firstRow(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", A::auf_dfert, A::auf_dldate,
                                               A::auf_cfaufnr, A::kTable, A::auf_nid),
                                   {auftrag})) {
        ad.fertigung = db::fromStorage({n(A::auf_dfert), db::FieldType::Date}, r->value(0)).toDate();
        ad.liefer = db::fromStorage({n(A::auf_dldate), db::FieldType::Date}, r->value(1)).toDate();
        ad.nummer = r->value(2).toString().trimmed();
    }
    const QString positionen =
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", D::adt_nid, D::kTable, D::adt_naufid);
    {
        // One query covers all positions of the order through the subselect. Only day plans not
        // marked completed come in, and since schreiben() picks the plans to replace from this
        // list, completed ones stay untouched.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} IN (", G::tag_nid, G::tag_nadtid,
                                          G::tag_nsolid, G::tag_nplaid, G::tag_dfert, G::kTable, G::tag_nadtid) +
                                  positionen +
                                  db::sqlText(u") AND {} = %1 AND \"row_deleted\" = %1", G::tag_lerled).arg(db.falseLiteral()),
                              {auftrag});
        while (q.next()) {
            Tagesplan t;
            t.id = q.value(0).toLongLong();
            t.position = q.value(1).toLongLong();
            t.sollzeit = q.value(2).toLongLong();
            t.woche = q.value(3).toLongLong();
            t.tag = db::fromStorage({n(G::tag_dfert), db::FieldType::Date}, q.value(4)).toDate();
            ad.offen[t.position].push_back(std::move(t));
        }
    }
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} IN (", W::pla_nid, W::pla_nadtid,
                                      W::pla_nkw, W::pla_njahr, W::pla_nfgrid, W::pla_nmenge, W::pla_nproz, W::kTable,
                                      W::pla_nadtid) +
                              positionen + QStringLiteral(") AND \"row_deleted\" = ") + db.falseLiteral(),
                          {auftrag});
    while (q.next()) {
        Wochenplan w{q.value(0).toLongLong(), int(q.value(2).toLongLong()), int(q.value(3).toLongLong()), q.value(4).toLongLong(),
                     db::storedDecimal(q.value(5)).toDouble(), int(q.value(6).toLongLong())};
        ad.wochen[q.value(1).toLongLong()].push_back(w);
    }
    return ad;
}

// Settles the first worker. A worker given in the first slot wins; if only a later slot is filled
// the answer is 0. With all slots empty, the user is offered the person the master data holds for
// the work step, provided there is exactly one.
qint64 Planungslauf::werkerBestimmen(const Planungsauftrag& a, qint64 arbeitsschritt) {
    if (a.werker[0] != 0)
        return a.werker[0];
    const bool keiner = std::all_of(a.werker.begin(), a.werker.end(), [](qint64 w) { return w == 0; });
    if (!keiner || arbeitsschritt == 0)
        return 0;
    // An answer of yes is kept per work step and used again without asking. It is looked up before
    // the flags below, so it also holds in a run without dialogs.
    if (curresource_.contains(arbeitsschritt))
        return curresource_.value(arbeitsschritt);
    // Asked before the run and declined; a run without dialogs asks nothing.
    if (a.resourceGefragt || ohneDialoge_)
        return 0;
    db::Database& db = session_.database();
    namespace P = mivo::fields::person;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = %1 AND \"row_deleted\" = %1",
                                      P::per_nid, P::per_cname, P::kTable, P::per_narbid, P::per_lerledigt)
                              .arg(db.falseLiteral()),
                          {arbeitsschritt});
    std::vector<std::pair<qint64, QString>> personen;
    while (q.next())
        personen.emplace_back(q.value(0).toLongLong(), q.value(1).toString().trimmed());
    if (personen.size() != 1)
        return 0;
    namespace A = mivo::fields::arbeitsschritte;
    const QString schritt = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::arb_ckbez, A::kTable, A::arb_nid),
                                      {arbeitsschritt})
                                .toString()
                                .trimmed();
    const QString frage = QStringLiteral("Sie haben keine Resource angegeben,\n in den Stammdaten ist ") +
                          personen.front().second + QStringLiteral(" für ") + schritt +
                          QStringLiteral(" eingetragen!\nDiese Resource verwenden ?");
    if (frame::basemsgbox(frage, frame::ButtonsYesNo | frame::IconQuestion) != frame::ResultYes)
        return 0;
    curresource_.insert(arbeitsschritt, personen.front().first);
    return personen.front().first;
}

// Walks forward from `start` and takes from each day what is still free there. Example: 600
// minutes, days of 8 hours, 120 minutes taken on the first day: the slices are 360 and 240. If the
// loop gives up early, the slices found so far are returned and cover less than `minuten`.
std::vector<Planungslauf::Scheibe> Planungslauf::scheiben(const Position& p, const Planungsauftrag& a, qint64 werker,
                                                           double minuten, const QDate& start,
                                                           std::optional<QDateTime> vorherEnde) {
    std::vector<Scheibe> out;
    double rest = minuten;
    int leer = 0;
    QDate d = start;
    // Subtracting doubles can leave a tiny remainder. The threshold keeps that from opening one
    // more day with a slice of practically no length.
    while (rest > 0.0001) {
        if (status)
            status(d.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" einplanen"));
        const Tag t = tageswerte(d, p.maschine, werker);
        // A normal working day without hours points to a faulty model. The loop stops with a
        // message here and does not search on through hundreds of days.
        if (t.art == time::kMoFr && t.kapazitaet <= 0) {
            melden([name = t.name] {
                frame::basemsgbox(QStringLiteral("Bitte prüfen Sie das Arbeitszeitmodell von ") + name, frame::IconExclamation,
                                  QStringLiteral("Fehler in Stammdaten"));
            });
            break;
        }
        const bool frei = !(t.art > time::kMoFr || t.art == 6 || t.art == 7 || t.kapazitaet <= 0);
        double belegt = 0;
        double m = 0;
        static const std::vector<Tagesplan> kKeine;
        const std::vector<Tagesplan>* plaene = &kKeine;
        if (frei) {
            plaene = &tagesplaene(d);
            double werkerSumme = 0, positionSumme = 0;
            std::optional<QDateTime> werkerEnde;
            for (const Tagesplan& tp : *plaene) {
                // Plans of the target time being planned do not count as load, because schreiben()
                // replaces its open ones with the new slices.
                if (tp.sollzeit == a.sollzeit)
                    continue;
                if (werker != 0) {
                    bool traegt = false;
                    for (qint64 w : tp.werker)
                        if (w == werker) {
                            werkerSumme += tp.soll2;
                            traegt = true;
                        }
                    if (traegt && tp.bis.isValid() && (!werkerEnde || tp.bis > *werkerEnde))
                        werkerEnde = tp.bis;
                }
                // Unless steps may run in parallel, other target times of the same position also
                // block the day, whoever works on them.
                if (!a.parallel && tp.position == p.id)
                    positionSumme += tp.soll;
            }
            // The larger sum counts and not the total, since one plan can belong to both the
            // worker and the position. With 120 minutes for the worker and 90 for the position,
            // 120 are taken.
            belegt = std::max(werkerSumme, positionSumme);
            const double tagMinuten = t.kapazitaet * 60;
            // An overbooked day would give a negative value, so the result is cut off at 0.
            m = std::max(0.0, std::min(rest, tagMinuten - belegt));
            // A full day gets no slice: its times need not be worked out.
            QDateTime von, bis;
            if (m > 0) {
                // Only an end on this very day continues it: a slice on a later day starts the day.
                std::optional<QDateTime> weiter;
                if (vorherEnde && vorherEnde->date() == d)
                    weiter = vorherEnde;
                if (werkerEnde && (!weiter || *werkerEnde > *weiter))
                    weiter = werkerEnde;
                if (weiter) {
                    // Continues at the latest end found for this day, with the seconds dropped: an
                    // end at 10:15:40 gives a start at 10:15.
                    von = QDateTime(d, QTime(weiter->time().hour(), weiter->time().minute()));
                } else {
                    const QTime beginn = QTime::fromString(t.beginn.trimmed(), QStringLiteral("hh:mm"));
                    const QDateTime tagesbeginn(d, beginn.isValid() ? beginn : QTime(7, 0));
                    // With no end to continue from, the start follows from the occupied minutes,
                    // moved on by the breaks in that stretch. Example: the day begins at 07:00 and
                    // 180 minutes are taken, which gives 10:00; a break of 0.25 hours before that
                    // makes it 10:15.
                    const QDateTime punkt = tagesbeginn.addSecs(qint64(std::llround(belegt * kMinutenGenauigkeit)));
                    von = punkt.addSecs(qint64(std::llround(pause(tagesbeginn, punkt, werker, d) * 3600)));
                }
                bis = von.addSecs(qint64(std::llround(m * kMinutenGenauigkeit)));
                // The slice holds working minutes, so breaks inside it lengthen the clock time.
                // 120 minutes from 10:15 end at 12:15, and with half an hour of break at 12:45.
                bis = bis.addSecs(qint64(std::llround(pause(von, bis, werker, d) * 3600)));
            }
            // The step shares the day with the worker's other plans: each is listed once per run.
            if (werker != 0 && belegt > 0 && m > 0) {
                db::Cursor& f = fehler();
                for (const Tagesplan& tp : *plaene) {
                    if (tp.sollzeit == a.sollzeit || std::find(tp.werker.begin(), tp.werker.end(), werker) == tp.werker.end() ||
                        gelistet_.contains(tp.id))
                        continue;
                    gelistet_.insert(tp.id);
                    f.append();
                    f.setValue(QStringLiteral("datum"), db::Value(tp.tag));
                    f.setValue(QStringLiteral("auftrag"), db::Value(tp.auftrag));
                    f.setValue(QStringLiteral("pos"), db::Value(tp.pos));
                    f.setValue(QStringLiteral("meldung"),
                               db::Value(QStringLiteral("bereits belegt von ") + zeit(tp.von) + QLatin1Char('-') + zeit(tp.bis)));
                    f.setValue(QStringLiteral("nid"), db::Value(tp.position));
                }
            }
            if (m > 0) {
                out.push_back({d, m, von, bis});
                // The end matters for the next day only when the slice runs past midnight. If it
                // ends at 01:00, the next slice may not begin before 01:00; otherwise the date
                // check above discards it.
                vorherEnde = bis;
                rest -= m;
            }
            if (out.size() > std::size_t(kMaxScheiben))
                break;
        }
        if (m > 0) {
            // Only days in a row count toward the limit. One day with a slice, however small,
            // starts the count anew.
            leer = 0;
        } else if (++leer >= kMaxLeereTage) {
            const QString text = QStringLiteral("Für ") + (t.name.isEmpty() ? QStringLiteral("diese Resource") : t.name) +
                                 QStringLiteral(" findet sich in ") + QString::number(kMaxLeereTage) + QStringLiteral(" Tagen ab ") +
                                 start.toString(QStringLiteral("dd.MM.yyyy")) +
                                 QStringLiteral(" keine freie Arbeitszeit.\nBitte prüfen Sie das Arbeitszeitmodell.");
            melden([text] { frame::basemsgbox(text, frame::IconExclamation, QStringLiteral("Fehler in Stammdaten")); });
            break;
        }
        if (rest > 0.0001)
            d = d.addDays(1);
    }
    return out;
}

// Finds the day on which forward planning has to begin so that the work ends in time. Example:
// delivery on the 20th and a buffer of 2 days give the 18th as the last day; 1000 minutes at 480
// free minutes a day then take the 18th, the 17th and 40 minutes of the 16th, which is returned.
// Without an end date, or if the minutes do not fit, the result is empty.
std::optional<QDate> Planungslauf::rueckwaertsStart(const Position& p, const Planungsauftrag& a, qint64 werker,
                                                    double minuten, int puffer) {
    QDate ende;
    // If a step of this position was already planned backwards in this run, the new one has to end
    // the day before that step begins. Each further call therefore lands earlier than the one
    // before.
    if (rueckStart_.contains(p.id))
        ende = rueckStart_.value(p.id).addDays(-1);
    else
        ende = p.dldate.isValid() ? p.dldate : a.start;
    if (!ende.isValid())
        return std::nullopt;
    ende = ende.addDays(-puffer);
    double rest = minuten;
    QDate d = ende, start;
    for (int leer = 0; rest > 0.0001 && leer < kMaxLeereTage; d = d.addDays(-1)) {
        const Tag t = tageswerte(d, p.maschine, werker);
        const bool frei = !(t.art > time::kMoFr || t.art == 6 || t.art == 7 || t.kapazitaet <= 0);
        double m = 0;
        if (frei) {
            double belegt = 0;
            for (const Tagesplan& tp : tagesplaene(d))
                if (tp.sollzeit != a.sollzeit &&
                    ((werker != 0 && std::find(tp.werker.begin(), tp.werker.end(), werker) != tp.werker.end()) ||
                     (!a.parallel && tp.position == p.id)))
                    belegt += werker != 0 ? tp.soll2 : tp.soll;
            m = std::max(0.0, std::min(rest, t.kapazitaet * 60 - belegt));
        }
        if (m > 0) {
            rest -= m;
            // Moves back only on days that take minutes, so the result is a day with free time and
            // not a weekend passed on the way.
            start = d;
            leer = 0;
        } else {
            ++leer;
        }
    }
    if (rest > 0.0001)
        return std::nullopt;
    return start;
}

// Stores the slices as day plans in place of the target time's open ones. Old rows go first, then
// each slice gets its week plan and its day plan, and last come the week plans left without use.
// The caches change alongside, because the next step calculates with them. All writes lie in one
// transaction.
void Planungslauf::schreiben(const Position& p, const Planungsauftrag& a, qint64 werker, qint64 arbeitsschritt, double menge,
                             const std::vector<Scheibe>& scheiben) {
    db::Database& db = session_.database();
    db::Transaction tx(db);
    Auftragsdaten& ad = auftragsdaten(p.auftrag);
    // Planning a target time again replaces its open day plans; their week plans go when no
    // day plan refers to them any more.
    std::vector<Tagesplan>& offen = ad.offen[p.id];
    std::vector<Tagesplan> alte;
    for (auto it = offen.begin(); it != offen.end();) {
        if (it->sollzeit == a.sollzeit) {
            alte.push_back(std::move(*it));
            it = offen.erase(it);
        } else {
            ++it;
        }
    }
    // Week plans the removed day plans referred to. Those that get a new slice are taken out again
    // in the loop below, and the rest are checked at the end.
    QSet<qint64> alteWochen;
    if (!alte.empty()) {
        QVariantList ids;
        for (const Tagesplan& t : alte) {
            ids << t.id;
            alteWochen.insert(t.woche);
            // A day not loaded yet needs no correction; tagesplaene() will read it from the
            // database without the deleted rows.
            if (auto tag = tage_.find(t.tag); tag != tage_.end())
                tag->erase(std::remove_if(tag->begin(), tag->end(), [&](const Tagesplan& x) { return x.id == t.id; }), tag->end());
        }
        session_.deleteWhere(n(G::kTable), db::sqlText(u"{} IN (", G::tag_nid) + db::placeholders(ids.size()) + QLatin1Char(')'), ids);
    }

    std::vector<Wochenplan>& wochen = ad.wochen[p.id];
    for (const Scheibe& s : scheiben) {
        const frame::Kalenderwoche kw = frame::kalenderwoche(s.tag);
        // A week plan is shared by all slices of the position in the same week, year and group. An
        // existing one is only updated when its quantity or percentage differs.
        auto w = std::find_if(wochen.begin(), wochen.end(),
                              [&](const Wochenplan& x) { return x.kw == kw.kw && x.jahr == kw.jahr && x.gruppe == p.gruppe; });
        if (w == wochen.end()) {
            Wochenplan neu{0, kw.kw, kw.jahr, p.gruppe, menge, 100};
            neu.id = session_.insertRow(n(W::kTable), {{n(W::pla_nkw), kw.kw},
                                                        {n(W::pla_njahr), kw.jahr},
                                                        {n(W::pla_nadtid), p.id},
                                                        {n(W::pla_nfgrid), p.gruppe},
                                                        {n(W::pla_nmenge), menge},
                                                        {n(W::pla_nproz), 100}});
            wochen.push_back(neu);
            // push_back() may move the vector's elements, so the iterator has to be fetched again
            // before w->id is used.
            w = wochen.end() - 1;
        } else if (w->menge != menge || w->proz != 100) {
            session_.updateWhere(n(W::kTable), {{n(W::pla_nmenge), menge}, {n(W::pla_nproz), 100}}, db::sqlText(u"{} = ?", W::pla_nid),
                                 {w->id});
            w->menge = menge;
            w->proz = 100;
        }
        alteWochen.remove(w->id);
        Tagesplan t;
        t.position = p.id;
        t.sollzeit = a.sollzeit;
        t.woche = w->id;
        // The first slot takes the worker settled by werkerBestimmen(), who may differ from the
        // empty slot in the order; the other three are taken over as given.
        t.werker = {werker, a.werker[1], a.werker[2], a.werker[3]};
        t.soll = t.soll2 = runden2(s.minuten);
        t.von = s.von;
        t.bis = s.bis;
        t.auftrag = ad.nummer;
        t.pos = p.pos.trimmed();
        t.tag = s.tag;
        t.id = session_.insertRow(n(G::kTable), {{n(G::tag_dfert), s.tag},
                                                 {n(G::tag_naufid), p.auftrag},
                                                 {n(G::tag_nadtid), p.id},
                                                 {n(G::tag_nfgrid), p.gruppe},
                                                 {n(G::tag_nmasid), p.maschine},
                                                 {n(G::tag_nmenge), menge},
                                                 {n(G::tag_nsolid), a.sollzeit},
                                                 {n(G::tag_narbid), arbeitsschritt},
                                                 {n(G::tag_nsoll), t.soll},
                                                 {n(G::tag_nsoll2), t.soll2},
                                                 {n(G::tag_nperid1), werker},
                                                 {n(G::tag_nperid2), a.werker[1]},
                                                 {n(G::tag_nperid3), a.werker[2]},
                                                 {n(G::tag_nperid4), a.werker[3]},
                                                 {n(G::tag_tstart), s.von.time().toString(QStringLiteral("hh:mm"))},
                                                 {n(G::tag_tvon), s.von},
                                                 {n(G::tag_tbis), s.bis},
                                                 {n(G::tag_nplaid), w->id}});
        // With the new plan in this list, planning the same target time again in this run finds it
        // and replaces it.
        offen.push_back(t);
        // Added only to a day that is already cached. Creating the entry here would make the day
        // look fully loaded and hide its other plans.
        if (auto tag = tage_.find(s.tag); tag != tage_.end())
            tag->push_back(std::move(t));
    }
    for (qint64 woche : alteWochen) {
        if (woche == 0)
            continue;
        // The count comes from the database and not from the cached list, which holds open plans
        // only: a completed day plan still keeps its week plan alive.
        const bool benutzt =
            db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", G::kTable, G::tag_nplaid)
                          .arg(db.falseLiteral()),
                      {woche})
                .toLongLong() > 0;
        if (benutzt)
            continue;
        session_.deleteWhere(n(W::kTable), db::sqlText(u"{} = ? AND {} = %1", W::pla_nid, W::pla_lerledigt).arg(db.falseLiteral()),
                             {woche});
        wochen.erase(std::remove_if(wochen.begin(), wochen.end(), [&](const Wochenplan& x) { return x.id == woche; }), wochen.end());
    }
    tx.commit();
}

// Passes the end of a position on to its successor. The successor is the next higher number with
// the same part up to the first dot: after "2.1", with "2.2" and "2.3" present, it is "2.2".
// Numbers without a dot have no successor and nothing is written.
void Planungslauf::verketten(const Position& p) {
    const QString nummer = p.pos.trimmed();
    const int punkt = nummer.indexOf(QLatin1Char('.'));
    if (punkt < 0)
        return;
    const QString anfang = nummer.left(punkt + 1);
    db::Database& db = session_.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", D::adt_nid, D::adt_npos,
                                      D::kTable, D::adt_naufid)
                              .arg(db.falseLiteral()),
                          {p.auftrag});
    qint64 naechste = 0;
    QString naechsteNummer;
    while (q.next()) {
        const QString nr = q.value(1).toString().trimmed();
        if (nr.startsWith(anfang) && nr > nummer && (naechste == 0 || nr < naechsteNummer)) {
            naechste = q.value(0).toLongLong();
            naechsteNummer = nr;
        }
    }
    if (naechste == 0)
        return;
    db::Cursor& c = session_.select(
        QStringLiteral("curtagplan_ende"),
        db::sqlText(u"SELECT MAX({}) AS {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", G::tag_dfert, G::tag_dfert, G::kTable,
                    G::tag_nadtid)
            .arg(db.falseLiteral()),
        {p.id});
    // The latest day over all plans of the position, not just those of the current target time.
    // With no plans the maximum is null, the date is invalid and the method ends without writing.
    const QDate ende = c.rowCount() > 0 ? c.value(0, 0).toDate() : QDate();
    session_.close(QStringLiteral("curtagplan_ende"));
    if (!ende.isValid())
        return;
    db::Transaction tx(db);
    session_.updateWhere(n(D::kTable), {{n(D::adt_dfert), ende}}, db::sqlText(u"{} = ?", D::adt_nid), {p.id});
    // planung() falls back to this date when the order names no start, so the next position begins
    // the day after this one ends.
    session_.updateWhere(n(D::kTable), {{n(D::adt_dvon), ende.addDays(1)}}, db::sqlText(u"{} = ?", D::adt_nid), {naechste});
    tx.commit();
}

// Plans one target time and returns 1 on success. kNichtGeplant, kVergangenheit and kKonfliktfrage
// all come back before schreiben(), so in those cases this call has changed no stored plan.
int Planungslauf::planung(const Planungsauftrag& a) {
    // Preparation.
    const int anzahl = 1 + int(std::count_if(a.werker.begin() + 1, a.werker.end(), [](qint64 w) { return w != 0; }));
    if (a.sollzeit == 0) {
        melden([] { frame::basemsgbox(QStringLiteral("Sollzeit-ID fehlt")); });
        return kNichtGeplant;
    }
    db::Database& db = session_.database();
    // The position with the target time in one read; the text is built once per run.
    if (lesen_.isEmpty())
        lesen_ = db::sqlText(u"SELECT p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, p.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{} FROM {} p"
                             u" LEFT JOIN {} s ON s.{} = ? AND s.\"row_deleted\" = %1 WHERE p.{} = ? AND p.\"row_deleted\" = %1",
                             D::adt_nid, D::adt_naufid, D::adt_nmenge, D::adt_dvon, D::adt_dldate, D::adt_nmasid, D::adt_nfgrid,
                             D::adt_npos, S::sol_nid, S::sol_narbid, S::sol_nmenge, S::sol_nte, S::sol_ntr, S::sol_npuffer,
                             D::kTable, S::kTable, S::sol_nid, D::adt_nid)
                     .arg(db.falseLiteral());
    // The target time is bound first because its placeholder stands in the join, ahead of the one
    // for the position.
    const auto zeile = ersteZeile<14>(db, lesen_, {a.sollzeit, a.position});
    if (!zeile) {
        melden([] { frame::basemsgbox(QStringLiteral("interner Fehler")); });
        return kNichtGeplant;
    }
    const auto spalte = [&](std::size_t i) -> const QVariant& { return (*zeile)[i]; };
    const db::FieldMeta datum{n(D::adt_dvon), db::FieldType::Date};
    Position p;
    p.id = spalte(0).toLongLong();
    p.auftrag = spalte(1).toLongLong();
    p.menge = db::storedDecimal(spalte(2)).toDouble();
    p.dvon = db::fromStorage(datum, spalte(3)).toDate();
    p.dldate = db::fromStorage(datum, spalte(4)).toDate();
    p.maschine = spalte(5).toLongLong();
    p.gruppe = spalte(6).toLongLong();
    p.pos = spalte(7).toString();
    const double menge = a.menge.value_or(p.menge);

    const Auftragsdaten& ad = auftragsdaten(p.auftrag);
    const QDate auftragsbeginn = a.auftragsbeginn.isValid() ? a.auftragsbeginn : ad.fertigung;
    const QDate auftragsliefer = ad.liefer;

    // The end of the step planned before this one for the same position. It outranks every other
    // start, then come the start in the order, the position's own date and the beginning of the
    // whole order.
    const std::optional<QDateTime> vorher = curstart_.contains(p.id) ? std::optional(curstart_.value(p.id)) : std::nullopt;
    QDate start = vorher ? vorher->date() : (a.start.isValid() ? a.start : (p.dvon.isValid() ? p.dvon : auftragsbeginn));
    if (!a.rueckwaerts && !start.isValid()) {
        melden([] { frame::basemsgbox(QStringLiteral("Bitte geben Sie einen Fertigungsbeginn ein")); });
        return kNichtGeplant;
    }
    // The left join returns the position even if its target time is missing or deleted. The key is
    // then null and reads as 0.
    if (spalte(8).toLongLong() == 0)
        return kNichtGeplant;
    const qint64 arbeitsschritt = spalte(9).toLongLong();
    const double minuten = sollminuten(menge, db::storedDecimal(spalte(10)).toDouble(), db::storedDecimal(spalte(11)).toDouble(),
                                       db::storedDecimal(spalte(12)).toDouble()) /
                           anzahl;
    const int puffer = int(spalte(13).toLongLong());

    const qint64 werker = werkerBestimmen(a, arbeitsschritt);

    std::optional<QDateTime> weiter = vorher;
    if (a.rueckwaerts) {
        // A copy takes the order's delivery date as a fallback, so the position's own data stay as
        // read.
        Position q = p;
        if (!q.dldate.isValid())
            q.dldate = auftragsliefer;
        const std::optional<QDate> s = rueckwaertsStart(q, a, werker, minuten, puffer);
        if (!s) {
            melden([] { frame::basemsgbox(QStringLiteral("Bitte geben Sie einen Liefertermin ein")); });
            return kNichtGeplant;
        }
        // A start before `heute_` ends the call before it is remembered, so the failed attempt
        // does not shift later steps.
        if (*s < heute_)
            return kVergangenheit;
        start = *s;
        // The remembered end belongs to a step that lies elsewhere in time. The backward search
        // has set the day, so that end must not move the slice.
        weiter.reset();
        rueckStart_.insert(p.id, start);
    }

    const std::vector<Scheibe> geplant = scheiben(p, a, werker, minuten, start, weiter);

    // Conflicts gather over all calls of the run and are looked at once, on the step marked as the
    // last. If the service for the list is missing, a message appears and planning goes on.
    if (a.letzter && fehler().rowCount() > 0) {
        if (ohneDialoge_) {
            if (!konflikte_)
                return kKonfliktfrage;
            if (!*konflikte_)
                return kNichtGeplant;
        } else if (const auto& liste = planungDienste().konfliktliste) {
            if (!liste(fehler()))
                return kNichtGeplant;
        } else {
            nichtVerfuegbar("konfliktliste", QStringLiteral("Fehlermeldungen"));
        }
    }

    // A resource without a free minute (the day loop gave up) planned nothing.
    if (geplant.empty() && minuten > 0)
        return kNichtGeplant;
    // Reached with no slices only when the step needs no minutes. The old open day plans are then
    // removed, no new ones are written, and the call still counts as planned.
    schreiben(p, a, werker, arbeitsschritt, menge, geplant);
    if (!geplant.empty())
        curstart_.insert(p.id, geplant.back().bis);
    // Has to follow schreiben(), because it takes the end date from the day plans in the database.
    verketten(p);
    return 1;
}

}  // namespace mivo::production::planning
