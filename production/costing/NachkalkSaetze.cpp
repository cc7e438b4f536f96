/*
 * Loads the master data behind the hourly rates into hashes once and then answers rate questions
 * from memory. The constructor sends one statement per table, limited to live rows, and nothing
 * fills the hashes after it. satz() adds a step's part and a person's part for one of four wage
 * options; for both it asks deckend() for a dated row first and falls back to the master row. A
 * step that was not loaded gives no rate at all, while an unknown person merely adds nothing.
 */
#include "production/costing/NachkalkSaetze.h"

#include "articles/Rechnen.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "production/costing/NachkalkLesen.h"
#include "schema/Fields.h"
#include "time/Loehne.h"

#include <QSqlQuery>

namespace mivo::production::costing {

using namespace articles::rechnen;
namespace B = mivo::fields::arbeitsschritte;
namespace AL = mivo::fields::arblohn;
namespace P = mivo::fields::person;
namespace PL = mivo::fields::perlohn;
namespace L = mivo::fields::lohnart;
namespace K = mivo::fields::kostst;

namespace {
Decimal dez(const QVariant& v) { return db::storedDecimal(v); }
}  // namespace

// No statement here is limited to a document or date, so one object serves the bookings of a whole
// call. Rows changed in the database afterwards are not seen until a new object is built.
Satzquellen::Satzquellen(db::DataSession& s) {
    db::Database& db = s.database();
    const QString lebt = QStringLiteral(" WHERE ") + db::liveRows(db);
    {
        // The column order is the member order of Schritt, because the rows are brace-initialised
        // by position. Swapping two rate columns would compile and quietly exchange two wage
        // options.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {} FROM {}", B::arb_nid, B::arb_cbez, B::arb_nkosid, B::arb_nstdsatz,
                                          B::arb_nstdsatza, B::arb_nstdsatz2, B::arb_nstdsatz2a, B::kTable) +
                              lebt);
        while (q.next())
            schritte_.insert(q.value(0).toLongLong(), {q.value(1).toString().trimmed(), q.value(2).toLongLong(), dez(q.value(3)),
                                                       dez(q.value(4)), dez(q.value(5)), dez(q.value(6))});
    }
    // A person without costing wage is costed with the default one; the person rows stay as
    // they are (a read writes no master data).
    const Decimal kalklohn = Decimal::parse(frame::getglobsetting(QStringLiteral("kalklohn"), QStringLiteral("0")).trimmed().replace(
                                                QLatin1Char(','), QLatin1Char('.')))
                                 .value_or(Decimal(0));
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {}", P::per_nid, P::per_cname, P::per_cnachname,
                                          P::per_cvorname, P::per_cnummer, P::per_nkosid, P::per_ngrpid, P::per_nkalk, P::per_nstlohn,
                                          P::kTable) +
                              lebt);
        while (q.next()) {
            Werker w{q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
                     q.value(4).toString().trimmed(), q.value(5).toLongLong(), q.value(6).toLongLong(), dez(q.value(7)), dez(q.value(8))};
            // Only `kalk` gets the default, so it reaches wage option 1 alone; `stlohn` stays 0
            // when it is 0. The setting may use a decimal comma: "18,50" is read as 18.50, and a
            // text that is no number counts as 0.
            if (w.kalk.isZero())
                w.kalk = kalklohn;
            werker_.insert(q.value(0).toLongLong(), w);
        }
    }
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {}", L::loh_nid, L::loh_nsatz, L::loh_lzuschlag, L::loh_lzusatz,
                                          L::loh_cbez, L::kTable) +
                              lebt);
        while (q.next())
            lohnarten_.insert(q.value(0).toLongLong(),
                              {dez(q.value(1)), db::storedBool(q.value(2)), db::storedBool(q.value(3)), q.value(4).toString().trimmed()});
    }
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {}", K::kos_nid, K::kos_cbez, K::kTable) + lebt);
        while (q.next())
            kostenstellen_.insert(q.value(0).toLongLong(), q.value(1).toString().trimmed());
    }
    {
        const Spalte von(s, AL::kTable, AL::alb_dvon), bis(s, AL::kTable, AL::alb_dbis);
        // For steps `a` to `d` are the charge, the post-costing charge, and the same pair for the
        // internal rate; satz() picks them by these letters. The order by id makes the row found
        // by deckend() the same on every run.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {} FROM {}", AL::alb_narbid, AL::alb_dvon, AL::alb_dbis,
                                          AL::alb_nstdsatz, AL::alb_nstdsatza, AL::alb_nstsatz2, AL::alb_nstsatz2a, AL::kTable) +
                              lebt + db::sqlText(u" ORDER BY {}", AL::alb_nid));
        while (q.next())
            schrittzeilen_[q.value(0).toLongLong()].push_back(
                {von.datum(q.value(1)), bis.datum(q.value(2)), dez(q.value(3)), dez(q.value(4)), dez(q.value(5)), dez(q.value(6))});
    }
    {
        const Spalte von(s, PL::kTable, PL::pel_dvon), bis(s, PL::kTable, PL::pel_dbis);
        // Person rows fill only `a` (costing wage) and `b` (the other wage); `c` and `d` stay
        // empty. A dated costing wage of 0 is taken as it is, without the default that the master
        // row gets.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {}", PL::pel_nperid, PL::pel_dvon, PL::pel_dbis, PL::pel_nkalk,
                                          PL::pel_nstlohn, PL::kTable) +
                              lebt + db::sqlText(u" ORDER BY {}", PL::pel_nid));
        while (q.next())
            werkerzeilen_[q.value(0).toLongLong()].push_back(
                {von.datum(q.value(1)), bis.datum(q.value(2)), dez(q.value(3)), dez(q.value(4)), {}, {}});
    }
}

// Null when no live step has this id, which callers use to skip or label a row. The pointer leads
// into the hash and is valid as long as this object lives.
const Schritt* Satzquellen::schritt(qint64 id) const {
    auto it = schritte_.constFind(id);
    return it == schritte_.constEnd() ? nullptr : &*it;
}
const Werker* Satzquellen::werker(qint64 id) const {
    auto it = werker_.constFind(id);
    return it == werker_.constEnd() ? nullptr : &*it;
}
const Lohnart* Satzquellen::lohnart(qint64 id) const {
    auto it = lohnarten_.constFind(id);
    return it == lohnarten_.constEnd() ? nullptr : &*it;
}

// Null both for an id without dated rows and for a date that no period covers; satz() then takes
// the master values in either case.
const Satzquellen::Datiert* Satzquellen::deckend(const QHash<qint64, std::vector<Datiert>>& zeilen, qint64 id, const QDate& tag) const {
    auto it = zeilen.constFind(id);
    if (it == zeilen.constEnd())
        return nullptr;
    // Periods of one step or person never overlap (refused on entry): the first covering wins.
    for (const Datiert& z : *it)
        if (time::deckt(time::Lohnzeitraum{0, z.von, z.bis, 0, 0}, tag))
            return &z;
    return nullptr;
}

// The dated rows and the master values are looked up by separate ids, because a booking may be
// costed with the step and person of its day plan while its own ids still select the dated rows.
std::optional<Decimal> Satzquellen::satz(int option, qint64 datSchritt, qint64 datWerker, qint64 schrittId, qint64 werkerId,
                                         const QDate& tag) const {
    // An option outside 1 to 4 is a rate of 0, not a missing rate.
    if (option < 1 || option > 4)
        return Decimal(0);
    Decimal teil;  // the step's part
    if (schrittId != 0) {
        const Schritt* st = schritt(schrittId);
        // The master row is checked before the dated ones: dated rows of a step that is not loaded
        // are never used.
        if (!st)
            return std::nullopt;
        // Options 1 and 3 take the post-costing rates, 2 and 4 the plain ones; 1 and 2 are the
        // charge, 3 and 4 the internal rate. The master branch below must keep the same
        // assignment.
        if (const Datiert* z = deckend(schrittzeilen_, datSchritt, tag))
            teil = option == 1 ? z->b : option == 2 ? z->a : option == 3 ? z->d : z->c;
        else
            teil = option == 1 ? st->stdsatza : option == 2 ? st->stdsatz : option == 3 ? st->stdsatz2a : st->stdsatz2;
    }
    // Options 2 and 4 are the step's rate alone. With a charge of 50, a post-costing charge of 40
    // and a costing wage of 20, option 2 gives 50 and option 1 gives 40 + 20 = 60.
    if (option == 2 || option == 4)
        return teil;
    Decimal lohn;
    // A person with neither a covering row nor a master row leaves the wage at 0, so the step's
    // part is still returned.
    if (const Datiert* z = deckend(werkerzeilen_, datWerker, tag))
        lohn = option == 1 ? z->a : z->b;
    else if (const Werker* w = werker(werkerId))
        lohn = option == 1 ? w->kalk : w->stlohn;
    return add(teil, lohn);
}

}  // namespace mivo::production::costing
