/*
 * Turns time bookings and day plans into the list of actual times, with hours, rate, wage and
 * quantities per row. zeitliste() is the entry: for one position, positionsliste() lets the day
 * plans decide which bookings count; for a whole document, belegliste() takes the bookings first
 * and then merges or appends the plans. Both read the bookings, fill the shared Umfeld through
 * umfeldLesen() and only then build and group rows. filtern() and zeitsummen() work on a finished
 * list, so sums taken after filtering cover just the rows left.
 */
#include "production/costing/NachkalkZeiten.h"

#include "articles/Rechnen.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/ResultRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "production/costing/NachkalkLesen.h"
#include "schema/Fields.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <tuple>

namespace mivo::production::costing {

using namespace articles::rechnen;
namespace I = mivo::fields::istzeit;
namespace Z = mivo::fields::arbeitszeitist;
namespace G = mivo::fields::tagplan;
namespace S = mivo::fields::sollzeit;
namespace R = mivo::fields::artikel;
namespace U = mivo::fields::stueckliste;
namespace U2 = mivo::fields::stueckliste2;
namespace D = mivo::fields::auftragdetail;

namespace {

const QString kOhneAngabe = QStringLiteral("ohne Angabe");
const Decimal kHundert(100);
const Decimal kHundertstel = Decimal::fromParts(1, 2);
const Decimal kSechzig(60);

// One booking as read. `ende` and `datum` come from the same stored stamp, the one that the date
// range is checked against. `satz` is the booking's own hourly rate, and 0 means that it has none.
struct Buchung {
    qint64 id = 0, per = 0, arb = 0, auf = 0, adt = 0, stu = 0, kos = 0, loh = 0, tag = 0;
    int art = 0;
    QDateTime beginn, ende;
    QDate datum;  // the date of the time stamp
    Decimal nte, satz;
    QString mbem;
};

// A day plan with up to four persons; 0 in `wer` is a free place. `nist` goes into a row as the
// quantity made, `nist2` as the quantity used.
struct Plan {
    qint64 id = 0, adt = 0, arb = 0;
    qint64 wer[4] = {0, 0, 0, 0};
    QDate datum;
    Decimal nist, nist2;
    QString mbem;
};

// A target time of one step in minutes: `nte` per piece, `ntr` once.
struct Vorgabe {
    qint64 arb = 0;
    Decimal nte, ntr;
};

// A bill line: its own quantity per piece, the quantity of the position it belongs to, and its
// part number.
struct Stueckzeile {
    Decimal bmenge, posmenge;
    QString teil;
};

// What the rows of one call look up: positions, day plans, target times and bill lines.
struct Umfeld {
    // Both are references, and `positionen` points into `basis` as well, so an Umfeld must not
    // outlive the call that owns them.
    const Kalkulationsbasis& basis;
    const Satzquellen& quellen;
    int option = 1;
    std::map<qint64, const Kostenposition*> positionen;
    std::map<qint64, std::vector<Vorgabe>> vorgaben;  // per position: the rows of its articles
    std::map<qint64, Stueckzeile> stueck;
};

std::vector<qint64> positionsIds(const Kalkulationsbasis& b) {
    std::vector<qint64> ids;
    for (const Kostenposition& p : b.positionen)
        ids.push_back(p.pos);
    return ids;
}
std::vector<qint64> familienIds(const Kalkulationsbasis& b) {
    std::vector<qint64> ids;
    for (const Familienbeleg& f : b.familie)
        ids.push_back(f.aufNid);
    return ids;
}

std::vector<Buchung> buchungen(db::DataSession& s, const Kalkulationsbasis& b) {
    db::Database& db = s.database();
    // The range is half open: from the start of `dvon` to before the day after `dbis`. With a
    // `dbis` of 31 March the limit is 1 April, so a booking at 23:59 on 31 March still counts.
    // These two values are bound first, as their marks stand first in the SQL.
    QVariantList werte{grenze(s, I::kTable, I::ist_ddatum, b.aufruf.dvon), grenze(s, I::kTable, I::ist_ddatum, b.aufruf.dbis.addDays(1))};
    // The columns in the order zeilenLesen hands them below.
    QString sql = db::sqlText(u"SELECT i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, i.{}, i.{} FROM {} i "
                              u"WHERE i.{} BETWEEN 1 AND 6 AND i.{} >= ? AND i.{} < ? AND ",
                              I::ist_nid, I::ist_nperid, I::ist_narbid, I::ist_naufid, I::ist_nadtid, I::ist_nstuid, I::ist_nkosid,
                              I::ist_nlohid, I::ist_ntagid, I::ist_nart, I::ist_tbeginn, I::ist_ddatum, I::ist_nte, I::ist_nsatz, I::ist_mbem,
                              I::kTable, I::ist_nart, I::ist_ddatum, I::ist_ddatum) +
                  db::liveRows(db, "i") +
                  db::sqlText(u" AND (i.{} = 0 OR EXISTS (SELECT 1 FROM {} z WHERE z.{} = i.{} AND ", I::ist_naziid, Z::kTable, Z::azi_nid,
                              I::ist_naziid) +
                  db::liveRows(db, "z") + QStringLiteral("))");
    // For one position its id alone selects. Otherwise the bookings of the listed positions count,
    // and those without position whose document belongs to the family.
    if (b.aufruf.nadtid > 0) {
        sql += db::sqlText(u" AND i.{} = ?", I::ist_nadtid);
        werte << b.aufruf.nadtid;
    } else {
        // The lists one after the other: their values are bound in the order of their marks.
        const QString belege = inListe(familienIds(b), werte);
        const QString positionen = inListe(positionsIds(b), werte);
        sql += db::sqlText(u" AND ((i.{} = 0 AND i.{} IN ", I::ist_nadtid, I::ist_naufid) + belege + db::sqlText(u") OR i.{} IN ", I::ist_nadtid) +
               positionen + QStringLiteral(")");
    }
    sql += db::sqlText(u" ORDER BY i.{}", I::ist_nid);
    std::vector<Buchung> r;
    // The field list repeats the SELECT's order, and the indexes of `v` below follow it. A new
    // column has to be added in all three places.
    zeilenLesen(s, sql, werte, I::kTable,
                {I::ist_nid, I::ist_nperid, I::ist_narbid, I::ist_naufid, I::ist_nadtid, I::ist_nstuid, I::ist_nkosid, I::ist_nlohid, I::ist_ntagid,
                 I::ist_nart, I::ist_tbeginn, I::ist_ddatum, I::ist_nte, I::ist_nsatz, I::ist_mbem},
                [&r](const std::vector<db::Value>& v) {
                    Buchung x;
                    x.id = v[0].toInt();
                    x.per = v[1].toInt();
                    x.arb = v[2].toInt();
                    x.auf = v[3].toInt();
                    x.adt = v[4].toInt();
                    x.stu = v[5].toInt();
                    x.kos = v[6].toInt();
                    x.loh = v[7].toInt();
                    x.tag = v[8].toInt();
                    x.art = int(v[9].toInt());
                    x.beginn = v[10].toDateTime();
                    x.ende = v[11].toDateTime();
                    x.datum = x.ende.date();
                    x.nte = v[12].toDecimal();
                    x.satz = v[13].toDecimal();
                    x.mbem = v[14].toString();
                    r.push_back(std::move(x));
                });
    return r;
}

// The day plans of the positions and, for the whole document, of the family's documents
// without position.
std::vector<Plan> tagplaene(db::DataSession& s, const Kalkulationsbasis& b, bool mitBelegen) {
    db::Database& db = s.database();
    QVariantList werte;
    // The plans are not limited to the date range of the call, unlike the bookings. A plan can
    // therefore appear in the list although none of its bookings was read.
    QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE ", G::tag_nid, G::tag_nadtid, G::tag_narbid,
                              G::tag_nperid1, G::tag_nperid2, G::tag_nperid3, G::tag_nperid4, G::tag_dfert, G::tag_nist, G::tag_nist2,
                              G::tag_mbem, G::tag_naufid, G::kTable) +
                  db::liveRows(db) + db::sqlText(u" AND ({} IN ", G::tag_nadtid) + inListe(positionsIds(b), werte);
    // The position list has already put its values into `werte`; this second list follows it in
    // the SQL too, so marks and values stay in step.
    if (mitBelegen)
        sql += db::sqlText(u" OR ({} = 0 AND {} IN ", G::tag_nadtid, G::tag_naufid) + inListe(familienIds(b), werte) + QStringLiteral(")");
    sql += db::sqlText(u") ORDER BY {}", G::tag_nid);
    const Spalte datum(s, G::kTable, G::tag_dfert), nist(s, G::kTable, G::tag_nist), nist2(s, G::kTable, G::tag_nist2);
    std::vector<Plan> r;
    zeilenDurchgehen(db, sql, werte, [&](const db::ResultRows& q) {
        Plan p;
        p.id = q.value(0).toLongLong();
        p.adt = q.value(1).toLongLong();
        p.arb = q.value(2).toLongLong();
        for (int i = 0; i < 4; ++i)
            p.wer[i] = q.value(3 + i).toLongLong();
        p.datum = datum.datum(q.value(7));
        p.nist = nist(q.value(8)).toDecimal();
        p.nist2 = nist2(q.value(9)).toDecimal();
        p.mbem = q.value(10).toString();
        r.push_back(p);
    });
    return r;
}

// Needs the bookings read before it, because only the bill lines they name are fetched. Without
// this call positions, target times and part numbers stay empty in the rows.
void umfeldLesen(db::DataSession& s, Umfeld& u, const std::vector<Buchung>& bs) {
    db::Database& db = s.database();
    for (const Kostenposition& p : u.basis.positionen)
        u.positionen[p.pos] = &p;
    {
        QVariantList werte;
        // Set times hang on articles and articles on positions, so the join yields the position id
        // with each set time. A position with several articles collects the rows of all of them,
        // in id order.
        const QString sql = db::sqlText(u"SELECT r.{}, t.{}, t.{}, t.{} FROM {} t JOIN {} r ON r.{} = t.{} AND ", R::art_nadtid, S::sol_narbid,
                                        S::sol_nte, S::sol_ntr, S::kTable, R::kTable, R::art_nid, S::sol_nartid) +
                            db::liveRows(db, "r") + QStringLiteral(" WHERE ") + db::liveRows(db, "t") +
                            db::sqlText(u" AND t.{} > 0 AND r.{} IN ", S::sol_nartid, R::art_nadtid) + inListe(positionsIds(u.basis), werte) +
                            db::sqlText(u" ORDER BY t.{}", S::sol_nid);
        const Spalte nte(s, S::kTable, S::sol_nte), ntr(s, S::kTable, S::sol_ntr);
        zeilenDurchgehen(db, sql, werte, [&](const db::ResultRows& q) {
            u.vorgaben[q.value(0).toLongLong()].push_back({q.value(1).toLongLong(), nte(q.value(2)).toDecimal(), ntr(q.value(3)).toDecimal()});
        });
    }
    std::vector<qint64> stu;
    // Each bill line is asked for once, however many bookings name it; ids of 0 or below mean no
    // line.
    for (const Buchung& b : bs)
        if (b.stu > 0 && std::find(stu.begin(), stu.end(), b.stu) == stu.end())
            stu.push_back(b.stu);
    if (!stu.empty()) {
        QVariantList werte;
        // The quantity of the position is reached from the bill line through its order bill. The
        // left joins keep a line whose order bill or position is not found, so its part number
        // remains available.
        const QString sql = db::sqlText(u"SELECT u.{}, u.{}, u.{}, p.{} FROM {} u LEFT JOIN {} z ON z.{} = u.{} LEFT JOIN {} p ON p.{} = z.{} "
                                        u"WHERE u.{} IN ",
                                        U::stu_nid, U::stu_nbmenge, U::stu_cteil, D::adt_nmenge, U::kTable, U2::kTable, U2::st2_nid,
                                        U::stu_nst2id, D::kTable, D::adt_nid, U2::st2_nadtid, U::stu_nid) +
                            inListe(stu, werte) + QStringLiteral(" AND ") + db::liveRows(db, "u");
        zeilenDurchgehen(db, sql, werte, [&](const db::ResultRows& q) {
            u.stueck[q.value(0).toLongLong()] = {db::storedDecimal(q.value(1)), db::storedDecimal(q.value(3)), q.value(2).toString().trimmed()};
        });
    }
}

// The target hours of a row: the position's target-time row of the row's work step.
Decimal zeilenvorgabe(const Umfeld& u, qint64 adt, qint64 arb) {
    // Zero when the position is unknown, has no set times, or has none for this step. The first
    // row of the step decides. With a quantity of 4, nte 12 and ntr 30: (4 * 12 + 30) / 60 = 1.3
    // hours.
    auto p = u.positionen.find(adt);
    auto v = u.vorgaben.find(adt);
    if (p == u.positionen.end() || v == u.vorgaben.end())
        return {};
    for (const Vorgabe& x : v->second)
        if (x.arb == arb)
            return div(add(mul(p->second->menge, x.nte), x.ntr), kSechzig);
    return {};
}

// The id comes separately, as Werker does not carry it.
void personSetzen(nk::Zeitzeile& z, qint64 per, const Werker& w) {
    z.perNid = per;
    z.werker = w.cname;
    z.name = w.nachname;
    z.vorname = w.vorname;
    z.persnr = w.nummer;
    z.perNgrpid = w.grpid;
}

void lohnartSetzen(nk::Zeitzeile& z, const Umfeld& u, qint64 loh) {
    // The factor is a percentage. 100 is set first and stays for a booking without wage type or
    // with one that was not loaded, so such hours are paid in full instead of with 0.
    z.faktor = kHundert;
    if (loh <= 0)
        return;
    if (const Lohnart* l = u.quellen.lohnart(loh)) {
        z.faktor = l->nsatz;
        z.lzuschlag = l->lzuschlag;
        z.lzusatz = l->lzusatz;
        z.lohCbez = l->cbez;
    }
}

// Target quantity and part number: of the booked bill line, else of the position.
void mengeUndTeil(nk::Zeitzeile& z, const Umfeld& u, const Buchung& b) {
    auto p = u.positionen.find(b.adt);
    if (auto st = u.stueck.find(b.stu); b.stu > 0 && st != u.stueck.end()) {
        // A position of 5 pieces with a line quantity of 3 gives a target of 15.
        z.sollMenge = mul(st->second.posmenge, st->second.bmenge);
        z.zgnr = st->second.teil;
    } else if (p != u.positionen.end()) {
        z.sollMenge = p->second->menge;
        z.zgnr = p->second->adtCzgnr.trimmed();
    }
    // Position number and position quantity are those of the position even when target quantity
    // and part number came from a bill line.
    if (p != u.positionen.end()) {
        z.pos = p->second->posnr.trimmed();
        z.adtNmenge = p->second->menge;
    }
}

Decimal satzVon(const Umfeld& u, const Buchung& b, qint64 arb, qint64 per) {
    // The booking's own rate goes before every wage option and dated row.
    if (!b.satz.isZero())
        return b.satz;
    // `b.arb` and `b.per` select the dated rows, `arb` and `per` the master values; the latter two
    // may come from the day plan. A step that is not loaded costs 0 here, so the row can stay in
    // the list.
    return u.quellen.satz(u.option, b.arb, b.per, arb, per, b.datum).value_or(Decimal(0));
}

// The hours of a row are the hours its wage is reckoned from, whatever the booking's kind: a
// running or interrupted step that carries hours costs them and shows them.
void stundenUndLohn(nk::Zeitzeile& z, const Buchung& b) {
    z.istzeit = b.nte;
    // 1.5 hours at 20 with a factor of 125: 20 * 1.5 * 125 * 0.01 = 37.5.
    z.lohn = mul(mul(mul(z.stundensatz, b.nte), z.faktor), kHundertstel);
}

Decimal jeTeil(const nk::Zeitzeile& z) {
    // 6 hours for 4 used pieces are 1.5 per piece. A quantity of 0 would be a division by zero, so
    // the hours are then shown undivided, just as for 1.
    return z.gebraucht.isZero() || z.gebraucht == Decimal(1) ? z.istzeit : div(z.istzeit, z.gebraucht);
}

QString kostenstelle(const Umfeld& u, qint64 kos) {
    // A missing cost centre is shown as 30 blanks, not as an empty text.
    static const QString keine(30, QLatin1Char(' '));
    const QString k = u.quellen.kostenstelle(kos);
    return k.isEmpty() ? keine : k;
}

// An end time as a number, for the group keys (comparing date-times converts time zones).
qint64 zeitpunkt(const QDateTime& t) { return t.isValid() ? t.date().toJulianDay() * 86400000 + t.time().msecsSinceStartOfDay() : 0; }

void nachPosition(std::vector<nk::Zeitzeile>& zeilen) {
    // The sort is stable, so rows of one position keep the order they were built in. Position
    // numbers are compared as text: "10" stands before "2".
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const nk::Zeitzeile& a, const nk::Zeitzeile& b) { return a.pos < b.pos; });
}

std::vector<nk::Zeitzeile> positionsliste(db::DataSession& s, const Kalkulationsbasis& basis, const Kostenbeleg& beleg, Umfeld& u) {
    const qint64 pos = basis.aufruf.nadtid;
    auto kp = std::find_if(basis.positionen.begin(), basis.positionen.end(), [pos](const Kostenposition& p) { return p.pos == pos; });
    // No list unless the position is in the basis and belongs to the document that is costed.
    if (kp == basis.positionen.end() || kp->aufNid != beleg.nid)
        return {};
    const std::vector<Buchung> bs = buchungen(s, basis);
    umfeldLesen(s, u, bs);
    const std::vector<Plan> plaene = tagplaene(s, basis, false);
    // Every day plan id that exists, whichever position it belongs to.
    std::vector<qint64> ids;
    for (const Buchung& b : bs)
        if (b.tag != 0)
            ids.push_back(b.tag);
    // `plaene` holds only this position's plans. This second look at the ids is what tells a plan
    // of another position, whose booking is left out, from a plan that is gone, whose booking is
    // still costed.
    std::vector<qint64> vorhanden;
    if (!ids.empty()) {
        QVariantList werte;
        zeilenDurchgehen(s.database(),
                         db::sqlText(u"SELECT {} FROM {} WHERE {} IN ", G::tag_nid, G::kTable, G::tag_nid) + inListe(ids, werte) +
                             QStringLiteral(" AND ") + db::liveRows(s.database()),
                         werte, [&](const db::ResultRows& q) { vorhanden.push_back(q.value(0).toLongLong()); });
    }
    using Schluessel = std::tuple<qint64, QDate, qint64, qint64, Decimal, Decimal, qint64, bool, bool>;
    std::map<Schluessel, nk::Zeitzeile> gruppen;
    std::vector<Schluessel> folge;
    for (const Buchung& b : bs) {
        const Plan* plan = nullptr;
        Plan ersatz;
        if (b.tag != 0) {
            auto it = std::find_if(plaene.begin(), plaene.end(), [&b](const Plan& p) { return p.id == b.tag; });
            if (it != plaene.end())
                plan = &*it;
            else if (std::find(vorhanden.begin(), vorhanden.end(), b.tag) == vorhanden.end()) {
                // A link to a day plan that is gone: costed as if paired with a plan of the
                // booking's own person, step and day (the data stay as they are).
                ersatz.id = b.tag;
                ersatz.adt = pos;
                ersatz.arb = b.arb;
                ersatz.wer[0] = b.per;
                ersatz.datum = b.beginn.date();
                plan = &ersatz;
            } else
                continue;  // a plan of another position
        } else if (!plaene.empty())
            continue;
        // With a plan, its step and first person replace those of the booking; the booking's
        // person remains when the plan names none. A plan without step makes the row one without
        // step, even if the booking has one.
        const qint64 arb = plan ? plan->arb : b.arb;
        const Schritt* st = arb != 0 ? u.quellen.schritt(arb) : nullptr;
        // An unknown step drops the row here, whereas the list of a whole document keeps it under
        // the step's number.
        if (arb != 0 && !st)
            continue;
        const qint64 per = plan && plan->wer[0] != 0 ? plan->wer[0] : b.per;
        const Werker* w = u.quellen.werker(per);
        if (!w)
            continue;
        nk::Zeitzeile z;
        personSetzen(z, per, *w);
        z.arbNid = arb;
        z.arbeitsschritt = st ? st->cbez : kOhneAngabe;
        z.arbNkosid = st ? st->kosid : 0;
        z.kostenstelle = kostenstelle(u, b.kos != 0 ? b.kos : w->kosid);
        lohnartSetzen(z, u, b.loh);
        z.stundensatz = satzVon(u, b, arb, per);
        stundenUndLohn(z, b);
        if (plan) {
            z.gefertigt = plan->nist;
            z.gebraucht = plan->nist2;
            z.tagMbem = plan->mbem;
            z.tagNist = plan->nist;
            z.tagNid = plan->id;
        }
        mengeUndTeil(z, u, b);
        z.datum = b.beginn.isValid() ? b.beginn.date() : plan ? plan->datum : QDate();
        z.beginn = b.beginn;
        z.ende = b.ende;
        z.adtNid = pos;
        z.interneAufid = b.auf;
        z.sollzeit = zeilenvorgabe(u, pos, arb);
        z.zeitTeil = jeTeil(z);
        // Hours with a factor below 100 are paid but not shown as time. 2 hours at a factor of 25
        // give a row with their wage and 0 hours. The wage and the time per piece were reckoned
        // from the full hours before.
        const Decimal stunden = z.faktor >= kHundert ? z.istzeit : Decimal(0);
        const Schluessel k{pos, z.datum, per, arb, z.stundensatz, z.faktor, zeitpunkt(z.ende), z.lzuschlag, z.lzusatz};
        // The key is built before the move, since it reads `z`. try_emplace leaves `z` untouched
        // when the group already exists, and the additions below rely on that.
        auto [it, neu] = gruppen.try_emplace(k, std::move(z));
        if (neu) {
            // The stored row still holds the booking's full hours and has to take the counted
            // ones, as later members of the group add theirs.
            it->second.istzeit = stunden;
            folge.push_back(k);
            continue;
        }
        const nk::Zeitzeile& x = z;  // not moved: the group already had its row
        nk::Zeitzeile& g = it->second;
        g.gefertigt = add(g.gefertigt, x.gefertigt);
        g.gebraucht = add(g.gebraucht, x.gebraucht);
        g.lohn = add(g.lohn, x.lohn);
        g.istzeit = add(g.istzeit, stunden);
        g.zeitTeil = add(g.zeitTeil, x.zeitTeil);
    }
    std::vector<nk::Zeitzeile> r;
    // The map is ordered by key; `folge` brings the groups back into the order of their first
    // booking.
    for (const Schluessel& k : folge) {
        nk::Zeitzeile z = std::move(gruppen[k]);
        // Taken after grouping, when the hours are complete: a target of 3 and 3.5 hours booked
        // give -0.5.
        z.differenz = sub(z.sollzeit, z.istzeit);
        r.push_back(z);
    }
    nachPosition(r);
    return r;
}

std::vector<nk::Zeitzeile> belegliste(db::DataSession& s, const Kalkulationsbasis& basis, Umfeld& u) {
    const std::vector<Buchung> bs = buchungen(s, basis);
    umfeldLesen(s, u, bs);
    std::vector<nk::Zeitzeile> zeilen;
    zeilen.reserve(bs.size());
    QHash<qint64, QString> schritttexte;  // cut or padded to 30 characters, once per step
    // The returned reference points into the hash, which the next insertion may rearrange, so
    // callers copy the text at once. An unknown step shows its number; "Drehen" gets 24 blanks
    // behind it.
    auto schritttext = [&](qint64 arb, const Schritt* st) -> const QString& {
        auto it = schritttexte.find(arb);
        if (it == schritttexte.end())
            it = schritttexte.insert(arb, (arb == 0 ? kOhneAngabe : st ? st->cbez : QString::number(arb)).left(30).leftJustified(30));
        return *it;
    };
    for (const Buchung& b : bs) {
        const Werker* w = u.quellen.werker(b.per);
        if (!w)
            continue;
        const Schritt* st = b.arb != 0 ? u.quellen.schritt(b.arb) : nullptr;
        nk::Zeitzeile z;
        personSetzen(z, b.per, *w);
        z.arbNid = b.arb;
        z.arbeitsschritt = schritttext(b.arb, st);
        z.arbNkosid = st ? st->kosid : 0;
        z.kostenstelle = kostenstelle(u, b.kos != 0 ? b.kos : w->kosid);
        lohnartSetzen(z, u, b.loh);
        z.stundensatz = satzVon(u, b, b.arb, b.per);
        stundenUndLohn(z, b);
        z.tagMbem = b.mbem;
        z.tagNid = b.tag;
        z.interneAufid = b.auf;
        mengeUndTeil(z, u, b);
        z.datum = b.beginn.isValid() ? b.beginn.date() : b.datum;
        z.beginn = b.beginn;
        z.ende = b.ende;
        zeilen.push_back(std::move(z));
    }
    // The first booking row of each day plan and person, for the merge with the plan rows.
    QHash<QPair<qint64, qint64>, std::size_t> ersteBuchung;
    // Indexes are kept rather than pointers, because `zeilen` grows while the plans are merged.
    // Only the first booking of a plan and person receives the plan's quantities, so that several
    // bookings do not repeat them.
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        if (zeilen[i].tagNid != 0 && !ersteBuchung.contains({zeilen[i].tagNid, zeilen[i].perNid}))
            ersteBuchung.insert({zeilen[i].tagNid, zeilen[i].perNid}, i);
    // The own rate of the first booking on each plan that has one.
    QHash<qint64, Decimal> eigeneSaetze;
    // The rate belongs to the plan, not to the person: the first one found serves every person of
    // the plan who has no booking row.
    for (const Buchung& b : bs)
        if (b.tag != 0 && !b.satz.isZero() && !eigeneSaetze.contains(b.tag))
            eigeneSaetze.insert(b.tag, b.satz);
    for (const Plan& p : tagplaene(s, basis, true)) {
        const Schritt* st = p.arb != 0 ? u.quellen.schritt(p.arb) : nullptr;
        // A plan without step is kept, but one whose step is not loaded is left out with all its
        // persons.
        if (p.arb != 0 && !st)
            continue;
        const Decimal eigen = eigeneSaetze.value(p.id);
        auto kp = u.positionen.find(p.adt);
        for (qint64 per : p.wer) {
            if (per == 0)
                continue;
            const Werker* w = u.quellen.werker(per);
            if (!w)
                continue;
            nk::Zeitzeile z;
            personSetzen(z, per, *w);
            z.pos = kp != u.positionen.end() ? kp->second->posnr.trimmed() : QString();
            z.kostenstelle = kostenstelle(u, w->kosid);
            z.arbNid = p.arb;
            z.arbeitsschritt = schritttext(p.arb, st);
            z.arbNkosid = st ? st->kosid : 0;
            z.datum = p.datum;
            z.faktor = kHundert;
            z.tagNid = p.id;
            z.tagNist = p.nist;
            z.gefertigt = p.nist;
            z.gebraucht = p.nist2;
            z.tagMbem = p.mbem;
            z.sollzeit = zeilenvorgabe(u, p.adt, p.arb);
            // With no booking to go by, the plan's own date selects the dated rates, and its step
            // and person serve for both the dated and the master lookup.
            z.stundensatz = !eigen.isZero() ? eigen : u.quellen.satz(u.option, p.arb, per, p.arb, per, p.datum).value_or(Decimal(0));
            if (auto i = ersteBuchung.constFind({p.id, per}); i != ersteBuchung.constEnd()) {
                // A person with a booking on the plan gets no second row. The booking row takes
                // over quantities, target time and remark, and keeps its own hours, rate, wage and
                // date. The pointer is used before anything else is appended.
                nk::Zeitzeile* treffer = &zeilen[*i];
                treffer->gefertigt = p.nist;
                treffer->gebraucht = p.nist2;
                treffer->sollzeit = z.sollzeit;
                treffer->tagMbem = p.mbem;
                treffer->tagNist = p.nist;
            } else
                zeilen.push_back(std::move(z));
        }
    }
    // Has to follow the merge, which sets the used quantity by which the hours are divided.
    for (nk::Zeitzeile& z : zeilen)
        z.zeitTeil = jeTeil(z);

    const bool taeglich = frame::getglobsetting(QStringLiteral("Zeiten gruppieren"), QStringLiteral("0")).trimmed() == u"1";
    using Schluessel = std::tuple<QDate, qint64, qint64, Decimal, Decimal, QString, qint64, bool, bool, QString>;
    std::map<Schluessel, std::size_t> gruppen;
    std::vector<nk::Zeitzeile> r;
    for (nk::Zeitzeile& z : zeilen) {
        // The daily key leaves out end time and part number. Bookings of one person and step from
        // 7:00 to 9:00 and from 10:00 to 12:00 then become one row, while the finer key keeps them
        // apart.
        const Schluessel k = taeglich ? Schluessel{z.datum, z.perNid, z.arbNid, z.stundensatz, z.faktor, z.lohCbez, {}, z.lzuschlag, z.lzusatz, {}}
                                      : Schluessel{z.datum, z.perNid, z.arbNid, z.stundensatz, z.faktor, z.lohCbez, zeitpunkt(z.ende), z.lzuschlag, z.lzusatz, z.zgnr};
        // The value is the index the new row will have in `r`, so it is right only if the row is
        // appended straight away. An index also survives the growth of `r`.
        auto [it, neu] = gruppen.try_emplace(k, r.size());
        if (neu) {
            r.push_back(std::move(z));
            continue;
        }
        nk::Zeitzeile& g = r[it->second];
        g.istzeit = add(g.istzeit, z.istzeit);
        g.lohn = add(g.lohn, z.lohn);
        // Only daily groups can join different times. They widen to the earliest valid begin and
        // the latest valid end, in the example above 7:00 to 12:00; an invalid time never replaces
        // a valid one.
        if (taeglich) {
            if (z.beginn.isValid() && (!g.beginn.isValid() || z.beginn < g.beginn))
                g.beginn = z.beginn;
            if (z.ende.isValid() && (!g.ende.isValid() || g.ende < z.ende))
                g.ende = z.ende;
            g.gebraucht = add(g.gebraucht, z.gebraucht);
            g.zeitTeil = add(g.zeitTeil, z.zeitTeil);
        }
    }
    nachPosition(r);
    // Rows without target time, hours and wage say nothing; a running booking's wage stays.
    std::erase_if(r, [](const nk::Zeitzeile& z) { return z.sollzeit.isZero() && z.istzeit.isZero() && z.lohn.isZero(); });
    return r;
}

}  // namespace

std::vector<nk::Zeitzeile> zeitliste(db::DataSession& s, const Kalkulationsbasis& basis, const Kostenbeleg& beleg, const Satzquellen& quellen) {
    // The wage option for all rates of this list is the document's `nnkstatus`. The three maps
    // start empty and are filled by umfeldLesen().
    Umfeld u{basis, quellen, beleg.nnkstatus, {}, {}, {}};
    return basis.aufruf.nadtid > 0 ? positionsliste(s, basis, beleg, u) : belegliste(s, basis, u);
}

void filtern(std::vector<nk::Zeitzeile>& zeilen, const nk::Suchfilter& filter) {
    // An empty filter keeps every row without asking it about each one.
    if (filter.leer())
        return;
    std::erase_if(zeilen, [&filter](const nk::Zeitzeile& z) { return !filter.passt(z); });
}

void zeitsummen(const std::vector<nk::Zeitzeile>& zeilen, nk::Summen& summen) {
    Decimal zeit, lohn;
    for (const nk::Zeitzeile& z : zeilen) {
        // Hours with a factor below 100 are left out of the time, while their wage counts. 2 hours
        // at 100 and 2 at 25, both at a rate of 20, give 2 hours and a wage of 40 + 10 = 50.
        if (z.faktor >= kHundert)
            zeit = add(zeit, z.istzeit);
        lohn = add(lohn, z.lohn);
    }
    summen.nistzeit = runden(zeit, 2);
    summen.nistlohn = runden(lohn, 2);
}

}  // namespace mivo::production::costing
