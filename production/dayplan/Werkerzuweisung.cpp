/*
 * Turns the board's choice of date, workers, machine and group into day plans, either by updating
 * ticked ones or by building them from positions and work steps. Both ways check the input, open
 * an immediate transaction, hold the existing rows, write plan by plan and commit at the end.
 * sollProWerker gives the minutes for each plan and reads the table again each time, so the order
 * of the writes affects the result. The result lists the written ids and is marked as done after
 * the commit.
 */
#include "production/dayplan/Werkerzuweisung.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "production/dayplan/Werkerkapazitaet.h"
#include "production/weekplan/Planzeilen.h"
#include "production/weekplan/Tagplaene.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace mivo::production::dayplan {

namespace G = mivo::fields::tagplan;
namespace D = mivo::fields::auftragdetail;
namespace A = mivo::fields::auftrag;
namespace L = mivo::fields::sollzeit;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kUeberschritten = QStringLiteral("Sollzeit wurde überschritten");

// Gives the date in the engine's storage form for use as a bound parameter in a comparison. The
// date maps handed to the session take the plain QDate instead.
QVariant datumWert(const db::Database& db, const char* feld, const QDate& tag) {
    return db::toStorage(db.engine(), {n(feld), db::FieldType::Date}, db::Value(tag));
}

// The four worker slots of one group, 0 where empty.
QVariantMap werkerFelder(const std::vector<qint64>& gruppe) {
    const char* const felder[] = {G::tag_nperid1, G::tag_nperid2, G::tag_nperid3, G::tag_nperid4};
    QVariantMap out;
    // All four fields are in the map, so an update also clears workers who were there before: {7,
    // 9} gives 7, 9, 0, 0. A fifth entry would be dropped, so callers must limit or split the list
    // first.
    for (std::size_t i = 0; i < 4; ++i)
        out.insert(n(felder[i]), i < gruppe.size() ? gruppe[i] : 0);
    return out;
}

double runden2(double x) { return std::round(x * 100.0) / 100.0; }

// Writes one day plan (new when `tagid` is 0) and gives its id.
qint64 schreiben(db::DataSession& session, qint64 tagid, QVariantMap werte) {
    if (tagid > 0) {
        // The id comes back whether or not a row matched, so callers must make sure beforehand
        // that the day plan still exists.
        session.updateWhere(n(G::kTable), werte, db::sqlText(u"{} = ?", G::tag_nid), {tagid});
        return tagid;
    }
    return session.insertRow(n(G::kTable), werte);
}

void fehlerZeigen(const QString& text) { frame::basemsgbox(text, frame::IconStop, QStringLiteral("Fehler")); }

}  // namespace

// The order of steps is subtract, divide, raise to 0, cap, round. With a target of 480, 120 held
// by other plans and a divisor of 3, the share is 120; a capacity of 100 lowers it to 100.
// `ueberschritten` is set but not reset here, so one flag can collect the overruns of a whole run.
double sollProWerker(db::DataSession& session, Tageskapazitaet& kapazitaet, qint64 tagid, qint64 adtid, qint64 solid, double soll, int teiler,
                     qint64 ersterWerker, qint64 maschine, const QDate& tag, bool& ueberschritten) {
    db::Database& db = session.database();
    const QString live = QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral();
    const QVariant schon =
        solid > 0 ? db.scalar(db::sqlText(u"SELECT SUM({}) FROM {} WHERE {} <> ? AND {} = ?", G::tag_nsoll2, G::kTable, G::tag_nid, G::tag_nsolid) + live,
                              {tagid, solid})
                  : db.scalar(db::sqlText(u"SELECT SUM({}) FROM {} WHERE {} <> ? AND {} = 0 AND {} = ?", G::tag_nsoll2, G::kTable, G::tag_nid,
                                          G::tag_nsolid, G::tag_nadtid) +
                                  live,
                              {tagid, adtid});
    double pro = soll - schon.toDouble();
    // The check also keeps a run without workers from dividing by zero.
    if (teiler > 0)
        pro /= teiler;
    // A remainder of exactly 0 is not an overrun. Dividing by a positive number keeps the sign, so
    // the test holds for the undivided remainder too.
    if (pro < 0) {
        pro = 0;
        ueberschritten = true;
        frame::setStatusText(kUeberschritten);
    }
    // Without a limit the share stays as it is. Being capped does not count as an overrun and
    // leaves the flag alone.
    if (const auto grenze = kapazitaet.grenzeMinuten(ersterWerker, maschine, tag); grenze && pro > *grenze)
        pro = *grenze;
    return runden2(pro);
}

Zuweisungsergebnis tagplaeneZuweisen(db::DataSession& session, const Boardwahl& wahl, const std::vector<qint64>& markiert) {
    Zuweisungsergebnis e;
    // A day plan has four worker slots, and this path does not split workers into groups as
    // positionenZuweisen does. `offenLassen` marks refused input that the user can correct; the
    // later failures leave it false.
    if (wahl.werker.size() > 4) {
        frame::basemsgbox(QStringLiteral("Sie haben mehr als 4 Werker gewählt"), frame::IconExclamation, QStringLiteral("Tagesplan"));
        e.offenLassen = true;
        return e;
    }
    if (!wahl.datum.isValid()) {
        frame::basemsgbox(QStringLiteral("Keine gültige Eingaben"), frame::IconExclamation, QStringLiteral("Tagesplan"));
        e.offenLassen = true;
        return e;
    }
    db::Database& db = session.database();
    Tageskapazitaet kapazitaet(db);
    const qint64 erster = wahl.werker.empty() ? 0 : wahl.werker.front();
    try {
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        db.holdRows(n(G::kTable), n(G::tag_nid), markiert);
        QHash<qint64, std::tuple<qint64, qint64, double>> stand;  // id -> position, target time, target
        // With nothing ticked the IN list would be empty, which standard SQL does not allow.
        if (!markiert.empty()) {
            QVariantList ids;
            for (qint64 id : markiert)
                ids << id;
            QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} IN (", G::tag_nid, G::tag_nadtid, G::tag_nsolid, G::tag_nsoll,
                                              G::kTable, G::tag_nid) +
                                      db::placeholders(ids.size()) + QStringLiteral(") AND \"row_deleted\" = ") + db.falseLiteral(),
                                  ids);
            while (q.next())
                stand.insert(q.value(0).toLongLong(), {q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toDouble()});
        }
        // Looks for every ticked id before the first write, so one missing day plan ends the run
        // while the table is still unchanged.
        for (qint64 id : markiert)
            if (!stand.contains(id)) {
                fehlerZeigen(QStringLiteral("Tagesplan %1 nicht gefunden, es wurde nichts geändert.").arg(id));
                return e;
            }
        const QVariantMap werker = werkerFelder(wahl.werker);
        for (qint64 id : markiert) {
            const auto [adtid, solid, soll] = stand.value(id);
            QVariantMap werte = werker;
            werte.insert(n(G::tag_dfert), wahl.datum);
            // Machine and group go into the map only when chosen, so the day plan otherwise keeps
            // its own. The worker slots have no such test: no ticked worker empties all four.
            if (wahl.maschine > 0)
                werte.insert(n(G::tag_nmasid), wahl.maschine);
            if (wahl.fgrid > 0)
                werte.insert(n(G::tag_nfgrid), wahl.fgrid);
            // Plans that share a target time see each other's new minutes. With one worker, no
            // cap, a target of 480 and two ticked plans that hold 0 so far, the first takes 480
            // and the second gets 0.
            werte.insert(n(G::tag_nsoll2), sollProWerker(session, kapazitaet, id, adtid, solid, soll, int(wahl.werker.size()), erster, 0,
                                                         wahl.datum, e.ueberschritten));
            schreiben(session, id, werte);
            e.tagplaene.push_back(id);
        }
        tx.commit();
    } catch (const db::DbError& fehler) {
        // The ids collected so far belong to writes that were not committed, so they must not
        // reach the caller.
        e.tagplaene.clear();
        fehlerZeigen(QString::fromUtf8(fehler.what()));
        return e;
    }
    e.ausgefuehrt = true;
    return e;
}

// Work steps decide which day plans arise: with steps, one per step and worker group; without, one
// per position. The positions are used in both cases for the week planning and for the dates at
// the end.
Zuweisungsergebnis positionenZuweisen(db::DataSession& session, const Boardwahl& wahl, const std::vector<BoardPosition>& positionen,
                                      const std::vector<BoardSchritt>& schritte) {
    Zuweisungsergebnis e;
    if (!wahl.datum.isValid()) {
        frame::basemsgbox(QStringLiteral("Keine gültige Eingaben"), frame::IconExclamation, QStringLiteral("Tagesplan"));
        e.offenLassen = true;
        return e;
    }
    db::Database& db = session.database();
    // Groups of four in tree order, the last filled up with empty slots; one empty group without workers.
    std::vector<std::vector<qint64>> gruppen;
    // Nine workers give groups of 4, 4 and 1; std::min keeps the last end iterator inside the
    // list.
    for (std::size_t i = 0; i < wahl.werker.size(); i += 4)
        gruppen.emplace_back(wahl.werker.begin() + i, wahl.werker.begin() + std::min(wahl.werker.size(), i + 4));
    // At least one group must exist: gruppen.front() below relies on it, and a work step still
    // gets its day plan when nobody is ticked.
    if (gruppen.empty())
        gruppen.emplace_back();
    const int alle = int(wahl.werker.size());

    // The week of the date with its ISO week-year, as every day plan pairs them.
    const frame::Kalenderwoche woche = weekplan::tagplanWoche(wahl.datum);
    std::vector<weekplan::MarkiertePosition> markiert;
    std::vector<qint64> adtids;
    for (const BoardPosition& p : positionen) {
        markiert.push_back(p.position);
        adtids.push_back(p.position.adtid);
    }
    // Must come before zeilenDerPositionen, which is to find the week rows made here. It also runs
    // before the transaction below opens, so a rollback there does not cover it.
    weekplan::einplanen(session, {woche.kw, woche.jahr, wahl.fgrid, true}, markiert);

    struct Wochenplan {
        qint64 id = 0;
        double menge = 0, te = 0, tr = 0;
    };
    QHash<qint64, Wochenplan> wochenplaene;  // by position
    // The first row that matches week, year and group counts for a position; further ones are
    // passed over.
    for (const weekplan::Planzeile& z : weekplan::zeilenDerPositionen(db, adtids))
        if (z.kw == woche.kw && z.jahr == woche.jahr && z.fgrid == wahl.fgrid && !wochenplaene.contains(z.adtid)) {
            Wochenplan w{z.id, z.menge};
            QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", D::adt_nsoll_te, D::adt_nsoll_tr, D::kTable, D::adt_nid), {z.adtid});
            if (q.next()) {
                w.te = q.value(0).toDouble();
                w.tr = q.value(1).toDouble();
            }
            wochenplaene.insert(z.adtid, w);
        }
    if (wochenplaene.isEmpty() && !positionen.empty())
        frame::basemsgbox(QStringLiteral("Einplanung in Woche fehlgeschlagen"), frame::IconStop, QStringLiteral("Tagesplan"));

    Tageskapazitaet kapazitaet(db);
    try {
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        std::vector<qint64> vorhandene;
        for (const BoardSchritt& s : schritte)
            if (s.tagid > 0)
                vorhandene.push_back(s.tagid);
        db.holdRows(n(G::kTable), n(G::tag_nid), vorhandene);
        // Without work steps one new day plan per position is written, with the first worker
        // group.
        if (schritte.empty()) {
            for (const BoardPosition& p : positionen) {
                // A position without a week row gets a default Wochenplan, so its id, quantity and
                // times are 0.
                const Wochenplan w = wochenplaene.value(p.position.adtid);
                const std::vector<qint64> erste = gruppen.front();
                QVariantMap werte = werkerFelder(erste);
                werte.insert(n(G::tag_dfert), wahl.datum);
                werte.insert(n(G::tag_nadtid), p.position.adtid);
                werte.insert(n(G::tag_nfgrid), wahl.fgrid > 0 ? wahl.fgrid : p.fgrid);
                werte.insert(n(G::tag_nplaid), p.position.plaid > 0 ? p.position.plaid : w.id);
                const double menge = p.sollMenge.value_or(w.menge);
                // A given total time wins. Otherwise 10 pieces at 5.5 plus 20 give 75.
                const double soll = p.gesamtzeit.value_or(runden2(w.menge * w.te + w.tr));
                werte.insert(n(G::tag_nmenge), menge);
                werte.insert(n(G::tag_nsoll), soll);
                werte.insert(n(G::tag_nmasid), wahl.maschine);
                // The divisor 0 leaves the remainder undivided, and the id 0 stands for a day plan
                // that does not exist yet.
                werte.insert(n(G::tag_nsoll2), sollProWerker(session, kapazitaet, 0, p.position.adtid, 0, soll, 0, erste.empty() ? 0 : erste.front(),
                                                             wahl.maschine, wahl.datum, e.ueberschritten));
                e.tagplaene.push_back(schreiben(session, 0, werte));
            }
        }
        for (const BoardSchritt& s : schritte) {
            QString bemerkung;
            if (s.solid > 0) {
                QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", L::sol_mbem, L::kTable, L::sol_nid), {s.solid});
                if (q.next())
                    bemerkung = q.value(0).toString();
            }
            const double soll = runden2(s.menge * s.te + s.tr);
            for (std::size_t g = 0; g < gruppen.size(); ++g) {
                // Only the first group takes over the step's existing day plan; further groups get
                // new rows. Six workers on a step with day plan 12 update 12 with four of them and
                // insert one row with the other two.
                const qint64 ziel = g == 0 ? s.tagid : 0;
                // The existence check runs inside the transaction, directly before the write.
                // Leaving here skips the commit, so the ids of earlier steps are dropped as well.
                if (ziel > 0 && db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = ", G::kTable, G::tag_nid) +
                                              db.falseLiteral(),
                                          {ziel})
                                        .toInt() == 0) {
                    fehlerZeigen(QStringLiteral("Tagesplan %1 nicht gefunden, es wurde nichts geändert.").arg(ziel));
                    e.tagplaene.clear();
                    return e;
                }
                QVariantMap werte = werkerFelder(gruppen[g]);
                werte.insert(n(G::tag_dfert), wahl.datum);
                werte.insert(n(G::tag_nadtid), s.adtid);
                werte.insert(n(G::tag_nfgrid), s.fgrid);
                werte.insert(n(G::tag_narbid), s.arbid);
                werte.insert(n(G::tag_nplaid), s.plaid);
                werte.insert(n(G::tag_nsolid), s.solid);
                werte.insert(n(G::tag_nmenge), s.menge);
                werte.insert(n(G::tag_nsoll), soll);
                werte.insert(n(G::tag_mbem), bemerkung);
                werte.insert(n(G::tag_nmasid), wahl.maschine);
                // The divisor is the number of workers in all groups, while the capacity is that
                // of the first worker in this group.
                werte.insert(n(G::tag_nsoll2), sollProWerker(session, kapazitaet, ziel, s.adtid, s.solid, soll, alle,
                                                             gruppen[g].empty() ? 0 : gruppen[g].front(), wahl.maschine, wahl.datum, e.ueberschritten));
                e.tagplaene.push_back(schreiben(session, ziel, werte));
            }
        }
        // The positions and their orders take the board's date where they differ.
        const QVariant adtDatum = datumWert(db, D::adt_dfert, wahl.datum);
        const QVariant aufDatum = datumWert(db, A::auf_dfert, wahl.datum);
        for (qint64 adt : adtids) {
            // The IS NULL test is needed because `<>` is not true for NULL, so a position without
            // a date would be left out. Rows that already have the date are not written again.
            session.updateWhere(n(D::kTable), {{n(D::adt_dfert), wahl.datum}},
                                db::sqlText(u"{} = ? AND ({} IS NULL OR {} <> ?)", D::adt_nid, D::adt_dfert, D::adt_dfert), {adt, adtDatum});
            // The order is found through its position. When several positions share an order, the
            // later ones find the date already set and change nothing.
            session.updateWhere(n(A::kTable), {{n(A::auf_dfert), wahl.datum}},
                                db::sqlText(u"{} = (SELECT {} FROM {} WHERE {} = ?) AND ({} IS NULL OR {} <> ?)", A::auf_nid, D::adt_naufid,
                                            D::kTable, D::adt_nid, A::auf_dfert, A::auf_dfert),
                                {adt, aufDatum});
        }
        tx.commit();
    } catch (const db::DbError& fehler) {
        e.tagplaene.clear();
        fehlerZeigen(QString::fromUtf8(fehler.what()));
        return e;
    }
    e.ausgefuehrt = true;
    return e;
}

}  // namespace mivo::production::dayplan
