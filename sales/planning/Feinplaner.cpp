/*
 * Spreads the working minutes of one target time of a document position over days and stores them
 * as day plans grouped under week plans. planung() reads position, document and target time,
 * settles the worker, lets rueckwaertsStart() find the first day when planning backwards, has
 * scheiben() cut the minutes into daily slices, and hands these to schreiben() and verketten().
 * One object serves a whole run: it remembers per position where the last slice ended and how far
 * backward planning has come, which worker was confirmed per work step, and the booking conflicts
 * collected so far. The calls for one position therefore have to follow the order of its work
 * steps, reversed for backward planning, with the last call marked as letzter.
 */
#include "sales/planning/Feinplaner.h"

#include "frame/dialogs/MessageService.h"
#include "frame/procs/Kalenderwoche.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "sales/planning/PlanungDienste.h"
#include "sales/planning/Planungswerte.h"
#include "time/ZeitDienste.h"

#include <QTime>

#include <algorithm>
#include <cmath>
#include <map>

namespace mivo::sales::planning {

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

QString zeit(const QDateTime& t) { return t.time().toString(QStringLiteral("hh:mm:ss")); }

}  // namespace

// One row of the position table, copied out of its cursor so that the cursor can be closed before
// further queries run.
struct Planungslauf::Position {
    qint64 id = 0;
    qint64 auftrag = 0;
    double menge = 0;
    QDate dvon, dldate;
    qint64 maschine = 0;
    qint64 gruppe = 0;
    QString pos;
};

// A stored day plan with the document and position numbers needed for the conflict list. The
// planning counts soll2 against a worker's day and soll against the position's day.
struct Planungslauf::Tagesplan {
    qint64 id = 0;
    qint64 position = 0;
    qint64 sollzeit = 0;
    std::array<qint64, 4> werker{};
    double soll = 0, soll2 = 0;
    QDateTime von, bis;
    QString auftrag, pos;
    QDate tag;
};

// Creates the conflict cursor once per run. fehler() dereferences it without a check, and its rows
// add up over all planung() calls on this object. The caller supplies today's date, against which
// backward planning is measured.
Planungslauf::Planungslauf(db::DataSession& session, const QDate& heute) : session_(session), heute_(heute) {
    session_.createCursor(n(kFehler), {{QStringLiteral("datum"), db::FieldType::Date},
                                       {QStringLiteral("auftrag"), db::FieldType::Character, 20},
                                       {QStringLiteral("pos"), db::FieldType::Character, 20},
                                       {QStringLiteral("meldung"), db::FieldType::Character, 50},
                                       {QStringLiteral("nid"), db::FieldType::Integer}});
}

db::Cursor& Planungslauf::fehler() { return *session_.cursor(n(kFehler)); }

// Reports a missing service once per run. The day loops ask again for each day, so without
// gemeldet_ the same message could appear hundreds of times.
void Planungslauf::nichtVerfuegbar(const QString& was) {
    if (gemeldet_.contains(was))
        return;
    gemeldet_.insert(was);
    frame::basemsgbox(was + QStringLiteral(" nicht verfügbar"), frame::IconExclamation);
}

// Determines day type, capacity in hours and start of work for one day. The worker is read after
// the machine and overwrites its values, so with both given the worker's hours count. Without a
// resource or a working time service only the weekday is set, 1 for Monday to 7 for Sunday.
Planungslauf::Tag Planungslauf::tageswerte(const QDate& d, qint64 maschine, qint64 werker) {
    Tag t;
    t.art = d.dayOfWeek();
    if (maschine == 0 && werker == 0)
        return t;
    const auto& wotag = zeit::zeitDienste().wotag;
    if (!wotag) {
        nichtVerfuegbar(QStringLiteral("Arbeitszeitmodell (wotag)"));
        return t;
    }
    db::Database& db = session_.database();
    if (maschine != 0) {
        const zeit::Tagesmodell m = wotag(db, d, {}, 0, maschine);
        t.art = m.art;
        t.kapazitaet = m.zeile().stunden;
        t.beginn = m.zeile().von;
        t.name = m.maschine;
    }
    if (werker != 0) {
        const zeit::Tagesmodell m = wotag(db, d, {}, werker, 0);
        t.art = m.art;
        // Day type 0 means no capacity for a worker, whatever hours the model row holds.
        t.kapazitaet = m.art == 0 ? 0 : m.zeile().stunden;
        t.beginn = m.zeile().von;
        t.name = m.personName;
    }
    return t;
}

// Returns the break in hours; callers multiply by 3600, so 0.5 becomes 1800 seconds. An invalid,
// empty or reversed span has no break.
double Planungslauf::pause(const QDateTime& von, const QDateTime& bis, qint64 werker, const QDate& d) {
    const auto& p = zeit::zeitDienste().pauseBerechnen;
    if (!p) {
        nichtVerfuegbar(QStringLiteral("Pausenberechnung (pause_berechnen)"));
        return 0;
    }
    if (!von.isValid() || !bis.isValid() || bis <= von)
        return 0;
    return p(session_.database(), von, bis, werker, d, 0);
}

// Reads the day plans of all resources for one day; the callers filter by worker or position. The
// left joins keep plans whose document or position is gone, with empty numbers. The column indexes
// below follow the order of the SELECT list.
std::vector<Planungslauf::Tagesplan> Planungslauf::tagesplaene(const QDate& d) {
    db::Database& db = session_.database();
    const QString sql =
        db::sqlText(u"SELECT t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, a.{}, p.{} FROM {} t"
                    u" LEFT JOIN {} p ON p.{} = t.{} LEFT JOIN {} a ON a.{} = t.{}"
                    u" WHERE t.{} = ? AND t.\"row_deleted\" = %1",
                    G::tag_nid, G::tag_nadtid, G::tag_nsolid, G::tag_nperid1, G::tag_nperid2, G::tag_nperid3,
                    G::tag_nperid4, G::tag_nsoll, G::tag_nsoll2, G::tag_tvon, G::tag_tbis, F::auftrag::auf_cfaufnr,
                    D::adt_npos, G::kTable, D::kTable, D::adt_nid, G::tag_nadtid, F::auftrag::kTable,
                    F::auftrag::auf_nid, G::tag_naufid, G::tag_dfert)
            .arg(db.falseLiteral());
    db::Cursor& c = session_.select(QStringLiteral("curtagplan_tag"), sql, {datumWert(db, d)});
    std::vector<Tagesplan> out;
    out.reserve(std::size_t(c.rowCount()));
    for (int r = 0; r < c.rowCount(); ++r) {
        Tagesplan t;
        t.id = c.value(r, 0).toInt();
        t.position = c.value(r, 1).toInt();
        t.sollzeit = c.value(r, 2).toInt();
        // Columns 3 to 6 hold the four workers.
        for (int k = 0; k < 4; ++k)
            t.werker[std::size_t(k)] = c.value(r, 3 + k).toInt();
        t.soll = c.value(r, 7).toDouble();
        t.soll2 = c.value(r, 8).toDouble();
        t.von = c.value(r, 9).toDateTime();
        t.bis = c.value(r, 10).toDateTime();
        t.auftrag = c.value(r, 11).toString().trimmed();
        t.pos = c.value(r, 12).toString().trimmed();
        t.tag = d;
        out.push_back(std::move(t));
    }
    // The rows have been copied by now; the reference c must not be used after this call.
    session_.close(QStringLiteral("curtagplan_tag"));
    return out;
}

// Returns the worker to plan for, or 0 to plan without one. A given first worker wins. Only if no
// worker at all is given and the work step is known does it look for a proposal in the master
// data.
qint64 Planungslauf::werkerBestimmen(const Planungsauftrag& a, qint64 arbeitsschritt) {
    if (a.werker[0] != 0)
        return a.werker[0];
    const bool keiner = std::all_of(a.werker.begin(), a.werker.end(), [](qint64 w) { return w == 0; });
    if (!keiner || arbeitsschritt == 0)
        return 0;
    // A confirmed proposal holds for further target times with the same work step. A refusal is
    // not remembered, so the question comes again.
    if (curresource_.contains(arbeitsschritt))
        return curresource_.value(arbeitsschritt);
    db::Database& db = session_.database();
    namespace P = mivo::fields::person;
    // Finds people assigned to this work step who are neither closed nor deleted. arg() fills both
    // %1 markers with the same literal.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = %1 AND \"row_deleted\" = %1",
                                      P::per_nid, P::per_cname, P::kTable, P::per_narbid, P::per_lerledigt)
                              .arg(db.falseLiteral()),
                          {arbeitsschritt});
    std::vector<std::pair<qint64, QString>> personen;
    while (q.next())
        personen.emplace_back(q.value(0).toLongLong(), q.value(1).toString().trimmed());
    // Only a single match makes a usable proposal; with none or several the planning goes on
    // without a worker.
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

// Walks forward from the start day and takes what is left of each free day. With 600 minutes, a
// day of 8 hours and 120 minutes already booked, the first day takes min(600, 480 - 120) = 360 and
// the next empty day the remaining 240. When it gives up early, it returns the slices found so
// far.
std::vector<Planungslauf::Scheibe> Planungslauf::scheiben(const Position& p, const Planungsauftrag& a, qint64 werker,
                                                           double minuten, const QDate& start,
                                                           std::optional<QDateTime> vorherEnde) {
    std::vector<Scheibe> out;
    double rest = minuten;
    int leer = 0;
    QDate d = start;
    // The small tolerance keeps a rounding remainder from opening another day.
    while (rest > 0.0001) {
        if (status)
            status(d.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" einplanen"));
        const Tag t = tageswerte(d, p.maschine, werker);
        // A normal working day without hours points to a faulty model, so the loop stops with a
        // message instead of stepping over day after day.
        if (t.art == zeit::kMoFr && t.kapazitaet <= 0) {
            frame::basemsgbox(QStringLiteral("Bitte prüfen Sie das Arbeitszeitmodell von ") + t.name, frame::IconExclamation,
                              QStringLiteral("Fehler in Stammdaten"));
            break;
        }
        const bool frei = !(t.art > zeit::kMoFr || t.art == 6 || t.art == 7 || t.kapazitaet <= 0);
        double belegt = 0;
        double m = 0;
        std::vector<Tagesplan> plaene;
        if (frei) {
            plaene = tagesplaene(d);
            double werkerSumme = 0, positionSumme = 0;
            std::optional<QDateTime> werkerEnde;
            for (const Tagesplan& tp : plaene) {
                // Plans of the target time being planned take no capacity, because schreiben()
                // replaces its open ones.
                if (tp.sollzeit == a.sollzeit)
                    continue;
                if (werker != 0) {
                    bool traegt = false;
                    for (qint64 w : tp.werker)
                        if (w == werker) {
                            werkerSumme += tp.soll2;
                            traegt = true;
                        }
                    // Keeps the latest end among the worker's plans of this day, whatever order
                    // the query returned them in.
                    if (traegt && tp.bis.isValid() && (!werkerEnde || tp.bis > *werkerEnde))
                        werkerEnde = tp.bis;
                }
                // Unless steps may run in parallel, the minutes of the position's other steps use
                // up the day too.
                if (!a.parallel && tp.position == p.id)
                    positionSumme += tp.soll;
            }
            // The larger load counts, not the sum, because a plan of the same worker on the same
            // position appears in both. With 120 and 90 minutes the day is taken for 120.
            belegt = std::max(werkerSumme, positionSumme);
            const double tagMinuten = t.kapazitaet * 60;
            // An overbooked day gives 0 instead of a negative value: 480 minutes of capacity and
            // 500 booked leave nothing.
            m = std::max(0.0, std::min(rest, tagMinuten - belegt));
            // Only an end on this very day continues it: a slice on a later day starts the day.
            std::optional<QDateTime> weiter;
            if (vorherEnde && vorherEnde->date() == d)
                weiter = vorherEnde;
            // The later end wins: if the previous step ends at 10:15 and the worker is busy until
            // 11:00, the slice starts at 11:00.
            if (werkerEnde && (!weiter || *werkerEnde > *weiter))
                weiter = werkerEnde;
            QDateTime von;
            if (weiter) {
                // Seconds are cut off, so the slice starts on a full minute.
                von = QDateTime(d, QTime(weiter->time().hour(), weiter->time().minute()));
            } else {
                // Without an end to continue from, the booked minutes are counted from the start
                // of work, or from 07:00 if the model has no readable time. Then the break within
                // that span is added: 07:00 plus 150 minutes is 09:30, and a break of 0.25 hours
                // makes it 09:45.
                const QTime beginn = QTime::fromString(t.beginn.trimmed(), QStringLiteral("hh:mm"));
                const QDateTime tagesbeginn(d, beginn.isValid() ? beginn : QTime(7, 0));
                const QDateTime punkt = tagesbeginn.addSecs(qint64(std::llround(belegt * kMinutenGenauigkeit)));
                von = punkt.addSecs(qint64(std::llround(pause(tagesbeginn, punkt, werker, d) * 3600)));
            }
            // The end is first set without breaks and then moved by the break found in that span:
            // 08:00 plus 300 minutes is 13:00, with half an hour of break 13:30.
            QDateTime bis = von.addSecs(qint64(std::llround(m * kMinutenGenauigkeit)));
            bis = bis.addSecs(qint64(std::llround(pause(von, bis, werker, d) * 3600)));
            // Lists each other plan of the worker on this day without comparing the times, also
            // when the day has no minute left. The entries do not stop the planning; planung()
            // shows them at the end of the run.
            if (werker != 0 && belegt > 0) {
                db::Cursor& f = fehler();
                for (const Tagesplan& tp : plaene) {
                    if (tp.sollzeit == a.sollzeit || std::find(tp.werker.begin(), tp.werker.end(), werker) == tp.werker.end())
                        continue;
                    f.append();
                    f.setValue(QStringLiteral("datum"), db::Value(tp.tag));
                    f.setValue(QStringLiteral("auftrag"), db::Value(tp.auftrag));
                    f.setValue(QStringLiteral("pos"), db::Value(tp.pos));
                    f.setValue(QStringLiteral("meldung"),
                               db::Value(QStringLiteral("bereits belegt von ") + zeit(tp.von) + QLatin1Char('-') + zeit(tp.bis)));
                    f.setValue(QStringLiteral("nid"), db::Value(tp.position));
                }
            }
            // A slice that runs past midnight ends on the next date. The next day then continues
            // from that end, since its date matches the day being planned.
            if (m > 0) {
                out.push_back({d, m, von, bis});
                vorherEnde = bis;
                rest -= m;
            }
            if (out.size() > std::size_t(kMaxScheiben))
                break;
        }
        // Only empty days in a row count; a day that takes any minutes starts the count again.
        if (m > 0) {
            leer = 0;
        } else if (++leer >= kMaxLeereTage) {
            frame::basemsgbox(QStringLiteral("Für ") + (t.name.isEmpty() ? QStringLiteral("diese Resource") : t.name) +
                                  QStringLiteral(" findet sich in ") + QString::number(kMaxLeereTage) +
                                  QStringLiteral(" Tagen ab ") + start.toString(QStringLiteral("dd.MM.yyyy")) +
                                  QStringLiteral(" keine freie Arbeitszeit.\nBitte prüfen Sie das Arbeitszeitmodell."),
                              frame::IconExclamation, QStringLiteral("Fehler in Stammdaten"));
            break;
        }
        if (rest > 0.0001)
            d = d.addDays(1);
    }
    return out;
}

// Looks for the day on which work must begin to be finished in time, going back from the end date
// and using up free capacity. It yields only this day; scheiben() then cuts the slices forward
// from it. No value comes back if there is no end date or the minutes do not fit before the search
// gives up.
std::optional<QDate> Planungslauf::rueckwaertsStart(const Position& p, const Planungsauftrag& a, qint64 werker,
                                                    double minuten, int puffer) {
    QDate ende;
    // A step of this position already planned backwards sets the limit: the current one has to end
    // the day before it starts. Otherwise the delivery date counts, then the requested start.
    if (rueckStart_.contains(p.id))
        ende = rueckStart_.value(p.id).addDays(-1);
    else
        ende = p.dldate.isValid() ? p.dldate : a.start;
    if (!ende.isValid())
        return std::nullopt;
    // The buffer is in calendar days: a delivery on the 20th with a buffer of 2 starts the search
    // on the 18th.
    ende = ende.addDays(-puffer);
    double rest = minuten;
    QDate d = ende, start;
    for (int leer = 0; rest > 0.0001 && leer < kMaxLeereTage; d = d.addDays(-1)) {
        const Tag t = tageswerte(d, p.maschine, werker);
        const bool frei = !(t.art > zeit::kMoFr || t.art == 6 || t.art == 7 || t.kapazitaet <= 0);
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
        // Only a day that takes minutes becomes the start, so the result does not fall on a day
        // without free capacity.
        if (m > 0) {
            rest -= m;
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

// Stores the slices as day plans and creates or updates their week plans. Removing the old plans
// and writing the new ones share one transaction, committed at the end.
void Planungslauf::schreiben(const Position& p, const Planungsauftrag& a, qint64 werker, double menge,
                             const std::vector<Scheibe>& scheiben) {
    db::Database& db = session_.database();
    db::Transaction tx(db);
    // The same condition serves the query and the deletion, with position and target time bound in
    // this order. Finished day plans do not match and stay.
    const QString offen = db::sqlText(u"{} = ? AND {} = ? AND {} = %1", G::tag_nadtid, G::tag_nsolid, G::tag_lerled)
                              .arg(db.falseLiteral());
    // Planning a target time again replaces its open day plans; their week plans go when no
    // day plan refers to them any more.
    QSet<qint64> alteWochen;
    {
        // The week plans have to be noted before the deletion, because afterwards the old day
        // plans no longer lead to them.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT DISTINCT {} FROM {} WHERE ", G::tag_nplaid, G::kTable) + offen +
                                  QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral(),
                              {p.id, a.sollzeit});
        while (q.next())
            alteWochen.insert(q.value(0).toLongLong());
    }
    session_.deleteWhere(n(G::kTable), offen, {p.id, a.sollzeit});

    const qint64 arbeitsschritt =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", S::sol_narbid, S::kTable, S::sol_nid), {a.sollzeit})
            .toLongLong();
    // Slices of the same calendar week share one week plan: Monday to Wednesday gives three day
    // plans and one week plan. The key includes the year, so week 1 of two years stays apart.
    std::map<frame::Kalenderwoche, qint64> wochen;
    for (const Scheibe& s : scheiben) {
        const frame::Kalenderwoche kw = frame::kalenderwoche(s.tag);
        qint64 woche = wochen.count(kw) ? wochen.at(kw) : 0;
        if (woche == 0) {
            const QString schluessel =
                db::sqlText(u"{} = ? AND {} = ? AND {} = ? AND {} = ?", W::pla_nkw, W::pla_njahr, W::pla_nadtid, W::pla_nfgrid);
            const QVariantList werte{kw.kw, kw.jahr, p.id, p.gruppe};
            // A missing week plan reads as 0 and leads to the insert. An existing one for the same
            // week, year, position and group gets only the new quantity and percentage.
            woche = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE ", W::pla_nid, W::kTable) + schluessel +
                                  QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral(),
                              werte)
                        .toLongLong();
            const QVariantMap planwerte{{n(W::pla_nmenge), menge}, {n(W::pla_nproz), 100}};
            if (woche != 0) {
                session_.updateWhere(n(W::kTable), planwerte, db::sqlText(u"{} = ?", W::pla_nid), {woche});
            } else {
                QVariantMap neu = planwerte;
                neu.insert(n(W::pla_nkw), kw.kw);
                neu.insert(n(W::pla_njahr), kw.jahr);
                neu.insert(n(W::pla_nadtid), p.id);
                neu.insert(n(W::pla_nfgrid), p.gruppe);
                woche = session_.insertRow(n(W::kTable), neu);
            }
            wochen[kw] = woche;
        }
        // A week plan in use again must leave the list, which holds the candidates for removal.
        alteWochen.remove(woche);
        // The minutes are those of the slice, while the quantity is the whole planned one on each
        // row. The first worker is the one settled by werkerBestimmen(), the others come straight
        // from the request.
        session_.insertRow(n(G::kTable), {{n(G::tag_dfert), s.tag},
                                          {n(G::tag_naufid), p.auftrag},
                                          {n(G::tag_nadtid), p.id},
                                          {n(G::tag_nfgrid), p.gruppe},
                                          {n(G::tag_nmasid), p.maschine},
                                          {n(G::tag_nmenge), menge},
                                          {n(G::tag_nsolid), a.sollzeit},
                                          {n(G::tag_narbid), arbeitsschritt},
                                          {n(G::tag_nsoll), runden2(s.minuten)},
                                          {n(G::tag_nsoll2), runden2(s.minuten)},
                                          {n(G::tag_nperid1), werker},
                                          {n(G::tag_nperid2), a.werker[1]},
                                          {n(G::tag_nperid3), a.werker[2]},
                                          {n(G::tag_nperid4), a.werker[3]},
                                          {n(G::tag_tstart), s.von.time().toString(QStringLiteral("hh:mm"))},
                                          {n(G::tag_tvon), s.von},
                                          {n(G::tag_tbis), s.bis},
                                          {n(G::tag_nplaid), woche}});
    }
    // Runs after the inserts so that the count sees the new day plans. A week plan still used by
    // another target time stays, and so does a finished one; 0 stands for a day plan without a
    // week plan.
    for (qint64 woche : alteWochen) {
        if (woche == 0)
            continue;
        const bool benutzt =
            db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", G::kTable, G::tag_nplaid)
                          .arg(db.falseLiteral()),
                      {woche})
                .toLongLong() > 0;
        if (!benutzt)
            session_.deleteWhere(n(W::kTable), db::sqlText(u"{} = ? AND {} = %1", W::pla_nid, W::pla_lerledigt).arg(db.falseLiteral()),
                                 {woche});
    }
    tx.commit();
}

// Passes the end date of a sub-position on to the next one in its group: after "3.1" comes "3.2".
// A number without a dot has no group and is left alone.
void Planungslauf::verketten(const Position& p) {
    const QString nummer = p.pos.trimmed();
    const int punkt = nummer.indexOf(QLatin1Char('.'));
    if (punkt < 0)
        return;
    // The dot stays in the prefix, so that "3." does not match a number such as "31.1".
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
        // Keeps the smallest number above the current one, so the query needs no ordering.
        if (nr.startsWith(anfang) && nr > nummer && (naechste == 0 || nr < naechsteNummer)) {
            naechste = q.value(0).toLongLong();
            naechsteNummer = nr;
        }
    }
    if (naechste == 0)
        return;
    // Takes the latest day over all plans of the position, not just those written now, so a step
    // that ends later still decides.
    db::Cursor& c = session_.select(
        QStringLiteral("curtagplan_ende"),
        db::sqlText(u"SELECT MAX({}) AS {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", G::tag_dfert, G::tag_dfert, G::kTable,
                    G::tag_nadtid)
            .arg(db.falseLiteral()),
        {p.id});
    // MAX without matching plans returns a row holding NULL, which becomes an invalid date and
    // ends the method below.
    const QDate ende = c.rowCount() > 0 ? c.value(0, 0).toDate() : QDate();
    session_.close(QStringLiteral("curtagplan_ende"));
    if (!ende.isValid())
        return;
    // Both dates change together: if this position ends on the 14th, the next one starts on the
    // 15th.
    db::Transaction tx(db);
    session_.updateWhere(n(D::kTable), {{n(D::adt_dfert), ende}}, db::sqlText(u"{} = ?", D::adt_nid), {p.id});
    session_.updateWhere(n(D::kTable), {{n(D::adt_dvon), ende.addDays(1)}}, db::sqlText(u"{} = ?", D::adt_nid), {naechste});
    tx.commit();
}

// Plans one target time and returns 1 on success, kVergangenheit if backward planning would have
// to start before today, and kNichtGeplant otherwise. Each of these early returns comes before
// schreiben(), so the existing day plans remain untouched.
int Planungslauf::planung(const Planungsauftrag& a) {
    // Preparation.
    const int anzahl = 1 + int(std::count_if(a.werker.begin() + 1, a.werker.end(), [](qint64 w) { return w != 0; }));
    if (a.sollzeit == 0) {
        frame::basemsgbox(QStringLiteral("Sollzeit-ID fehlt"));
        return kNichtGeplant;
    }
    db::Database& db = session_.database();
    db::Cursor& pc = session_.select(
        QStringLiteral("curplanpos"),
        db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", D::adt_nid,
                    D::adt_naufid, D::adt_nmenge, D::adt_dvon, D::adt_dldate, D::adt_nmasid, D::adt_nfgrid, D::adt_npos,
                    D::kTable, D::adt_nid)
            .arg(db.falseLiteral()),
        {a.position});
    if (pc.rowCount() == 0) {
        session_.close(QStringLiteral("curplanpos"));
        frame::basemsgbox(QStringLiteral("interner Fehler"));
        return kNichtGeplant;
    }
    Position p;
    p.id = pc.value(0, 0).toInt();
    p.auftrag = pc.value(0, 1).toInt();
    p.menge = pc.value(0, 2).toDouble();
    p.dvon = pc.value(0, 3).toDate();
    p.dldate = pc.value(0, 4).toDate();
    p.maschine = pc.value(0, 5).toInt();
    p.gruppe = pc.value(0, 6).toInt();
    p.pos = pc.value(0, 7).toString();
    session_.close(QStringLiteral("curplanpos"));
    // A quantity in the request takes precedence over that of the position, even if it is 0.
    const double menge = a.menge.value_or(p.menge);

    namespace A = mivo::fields::auftrag;
    db::Cursor& ac = session_.select(QStringLiteral("curplanauf"),
                                     db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", A::auf_dfert, A::auf_dldate, A::kTable, A::auf_nid),
                                     {p.auftrag});
    const QDate auftragsbeginn = a.auftragsbeginn.isValid() ? a.auftragsbeginn : (ac.rowCount() ? ac.value(0, 0).toDate() : QDate());
    const QDate auftragsliefer = ac.rowCount() ? ac.value(0, 1).toDate() : QDate();
    session_.close(QStringLiteral("curplanauf"));

    // If an earlier step of this position was planned in the same run, its end is the starting
    // point. Otherwise the first valid date counts: the requested start, the start of the
    // position, then the start of the document.
    const std::optional<QDateTime> vorher = curstart_.contains(p.id) ? std::optional(curstart_.value(p.id)) : std::nullopt;
    QDate start = vorher ? vorher->date() : (a.start.isValid() ? a.start : (p.dvon.isValid() ? p.dvon : auftragsbeginn));
    // Backward planning works out its own start, so a missing date is an error only when planning
    // forward.
    if (!a.rueckwaerts && !start.isValid()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie einen Fertigungsbeginn ein"));
        return kNichtGeplant;
    }

    db::Cursor& sc = session_.select(
        QStringLiteral("curplansoll"),
        db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", S::sol_narbid, S::sol_nmenge,
                    S::sol_nte, S::sol_ntr, S::sol_npuffer, S::kTable, S::sol_nid)
            .arg(db.falseLiteral()),
        {a.sollzeit});
    if (sc.rowCount() == 0) {
        session_.close(QStringLiteral("curplansoll"));
        return kNichtGeplant;
    }
    const qint64 arbeitsschritt = sc.value(0, 0).toInt();
    const double minuten = sollminuten(menge, sc.value(0, 1).toDouble(), sc.value(0, 2).toDouble(), sc.value(0, 3).toDouble()) / anzahl;
    const int puffer = int(sc.value(0, 4).toInt());
    session_.close(QStringLiteral("curplansoll"));

    // May ask the user a question, so it comes after the checks on position, start date and target
    // time.
    const qint64 werker = werkerBestimmen(a, arbeitsschritt);
    aktuelleSollzeit_ = a.sollzeit;

    std::optional<QDateTime> weiter = vorher;
    if (a.rueckwaerts) {
        // Works on a copy, so that the document's delivery date stands in for a missing one only
        // in the search for the start.
        Position q = p;
        if (!q.dldate.isValid())
            q.dldate = auftragsliefer;
        const std::optional<QDate> s = rueckwaertsStart(q, a, werker, minuten, puffer);
        if (!s) {
            frame::basemsgbox(QStringLiteral("Bitte geben Sie einen Liefertermin ein"));
            return kNichtGeplant;
        }
        // Nothing is written in this case; the separate result lets the caller tell it from other
        // failures.
        if (*s < heute_)
            return kVergangenheit;
        start = *s;
        // The day found by the backward search applies, not the end of an earlier step. The start
        // is kept so that the next backward call for this position ends before it.
        weiter.reset();
        rueckStart_.insert(p.id, start);
    }

    const std::vector<Scheibe> geplant = scheiben(p, a, werker, minuten, start, weiter);

    // The conflicts of the whole run are shown once, with the last target time. If the list is
    // declined, this target time is not written; without a list service a message appears and the
    // planning goes on.
    if (a.letzter && fehler().rowCount() > 0) {
        if (const auto& liste = planungDienste().konfliktliste) {
            if (!liste(fehler()))
                return kNichtGeplant;
        } else {
            nichtVerfuegbar(QStringLiteral("Fehlermeldungen"));
        }
    }

    // A resource without a free minute (the day loop gave up) planned nothing.
    if (geplant.empty() && minuten > 0)
        return kNichtGeplant;
    // Also runs with no slices when the target time has 0 minutes; then it just removes the old
    // open plans.
    schreiben(p, a, werker, menge, geplant);
    // The next step of this position in the same run continues at this end.
    if (!geplant.empty())
        curstart_.insert(p.id, geplant.back().bis);
    // Must follow schreiben(), because it reads the latest day from the stored day plans.
    verketten(p);
    return 1;
}

}  // namespace mivo::sales::planning
