/*
 * Reads and writes the manually entered actual or target costs of a document position, one cost
 * row per kind. vorgabearten() picks the cost type that stands for a kind, and reading and saving
 * must use the same list, because a row is found again only by that type. A row stores quantity
 * and price, so amounts are derived by lohnAus() on reading and divided back into a price on
 * saving. For target values the labour row also leads to a target-time row, committed together
 * with it.
 */
#include "production/costing/Istvorgaben.h"

#include "articles/Rechnen.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "production/Arbeitsschritt.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::production::costing {

using namespace articles::rechnen;
namespace M = mivo::fields::materf;
namespace G = mivo::fields::stugrp;
namespace So = mivo::fields::sollzeit;

namespace {

// Own cursor names keep these rows apart from other cursors in the caller's session, so that
// vorgabenSpeichern() can close and reopen them without touching the rest.
const QString kVorgaben = QStringLiteral("curistvorgaben");
const QString kSollzeit = QStringLiteral("curistvorgabenzeit");
QString n(const char* f) { return QString::fromUtf8(f); }

QString zeilenBedingung() {
    // The placeholders stand for document, position and negated status, and the params of both
    // callers must follow this order.
    return db::sqlText(u"{} = ? AND {} = ? AND {} = ?", M::maf_naufid, M::maf_nadtid, M::maf_nergid);
}

bool zeileDerArt(db::Cursor& c, qint64 grp) {
    // A hit also makes the row current, and the callers then read and write through the cursor
    // without naming a row.
    return c.locate([grp](const db::Cursor& x) { return x.value(n(M::maf_ngrpid)).toInt() == grp; });
}

}  // namespace

std::vector<Vorgabeart> vorgabearten(db::Database& db) {
    std::vector<Vorgabeart> r;
    // The condition ends in an open AND that liveRows() completes, so the three parts only make a
    // statement together.
    db.read(db::sqlText(u"SELECT {}, MIN({}) FROM {} WHERE {} > 0 AND ", G::grp_nart, G::grp_nid, G::kTable, G::grp_nart) + db::liveRows(db) +
                db::sqlText(u" GROUP BY {} ORDER BY {}", G::grp_nart, G::grp_nart),
            {}, [&](QSqlQuery& q) {
                while (q.next())
                    r.push_back({q.value(0).toInt(), q.value(1).toLongLong()});
                return 0;
            });
    return r;
}

// 2.5 hours at 48.30 give 120.75. The amounts of the other kinds use the same formula with their
// quantity.
Decimal lohnAus(const Decimal& stunden, const Decimal& satz) { return runden(mul(stunden, satz), 2); }

Vorgaben vorgabenLesen(db::Database& database, qint64 nid, int nstatus, qint64 npos, const std::vector<Vorgabeart>& arten) {
    Vorgaben w;
    db::DataSession s(database);
    db::OpenSpec spec;
    spec.where = zeilenBedingung();
    // The status is stored negated: kSollwerte (2) looks for rows with -2, kIstwerte (1) for rows
    // with -1.
    spec.params = {nid, npos, -nstatus};
    spec.readOnly = true;
    db::Cursor& c = s.openTable(n(M::kTable), kVorgaben, spec);
    for (const Vorgabeart& a : arten) {
        // A kind without a row keeps its default: the labour fields stay 0, and betraege gets no
        // entry for it.
        if (!zeileDerArt(c, a.grp))
            continue;
        const Decimal menge = c.value(n(M::maf_nmenge)).toDecimal();
        const Decimal preis = c.value(n(M::maf_npreis)).toDecimal();
        if (a.art == kArtLohn) {
            w.stunden = menge;
            w.satz = preis;
            w.lohn = lohnAus(menge, preis);
            w.arbid = c.value(n(M::maf_narbid)).toInt();
        } else {
            w.betraege[a.art] = lohnAus(menge, preis);
        }
    }
    return w;
}

QString vorgabenSpeichern(db::DataSession& session, qint64 nid, int nstatus, qint64 npos, const std::vector<Vorgabeart>& arten,
                          const Vorgaben& werte) {
    db::OpenSpec spec;
    spec.where = zeilenBedingung();
    spec.params = {nid, npos, -nstatus};
    // Opened afresh: what a refused save left pending is built again from the values.
    session.close(kVorgaben);
    session.close(kSollzeit);
    // A wage typed without hours is kept: its hours follow from the rate (the row stores hours
    // and price, so a wage without them would be costed as 0); without a rate it is refused.
    Decimal lohnstundenGetippt = werte.stunden;
    if (lohnstundenGetippt.isZero() && !werte.lohn.isZero()) {
        // A wage of 100 at a rate of 48 gives 2.083 hours. A wage of 0.01 at that rate rounds to
        // 0.000 hours and is refused by the next test, as is a wage without a rate.
        if (!werte.satz.isZero())
            lohnstundenGetippt = runden(div(werte.lohn, werte.satz), 3);
        if (lohnstundenGetippt.isZero())
            return QStringLiteral("Bitte geben Sie zum Lohn die Stunden oder einen Stundensatz ein.");
    }
    db::Cursor& c = session.openTable(n(M::kTable), kVorgaben, spec);
    qint64 lohnzeile = 0;
    Decimal lohnstunden;
    qint64 lohnschritt = 0;
    for (const Vorgabeart& a : arten) {
        if (a.art > kHoechsteArt)
            continue;
        const bool lohn = a.art == kArtLohn;
        const Decimal q = lohn ? lohnstundenGetippt : Decimal(1);
        const auto b = werte.betraege.find(a.art);
        // A kind missing from betraege counts as 0, so leaving it out deletes its stored row just
        // as an entered 0 does.
        const Decimal betrag = lohn ? werte.lohn : b != werte.betraege.end() ? b->second : Decimal(0);
        const qint64 w = lohn ? werte.arbid : 0;
        const bool vorhanden = zeileDerArt(c, a.grp);
        // Hours without a wage are worth a row too; its price becomes 0 and the hours are kept.
        if (!betrag.isZero() || (lohn && !q.isZero())) {
            if (!vorhanden) {
                c.append();
                c.setValue(n(M::maf_naufid), db::Value(nid));
                c.setValue(n(M::maf_nadtid), db::Value(npos));
                c.setValue(n(M::maf_ngrpid), db::Value(a.grp));
                c.setValue(n(M::maf_nergid), db::Value(qint64(-nstatus)));
            }
            // The price follows from the amount and not from the entered rate: a wage of 100 over
            // 2.083 hours gives about 48.0077, stored as 48.01 and as 48.0077. The other kinds
            // have quantity 1, so their price is the amount itself.
            const Decimal preis = q.isZero() ? Decimal(0) : div(betrag, q);
            c.setValue(n(M::maf_nmenge), db::Value::numeric(q.isZero() ? Decimal(0) : q, 3));
            c.setValue(n(M::maf_npreis), db::Value::numeric(preis, 2));
            c.setValue(n(M::maf_npreisf), db::Value::numeric(preis, 4));
            c.setValue(n(M::maf_narbid), db::Value(w));
            if (lohn) {
                // Remembered before the commit, because the target-time row refers to the cost row
                // by this id.
                lohnzeile = c.value(n(M::maf_nid)).toInt();
                lohnstunden = q;
                lohnschritt = w;
            }
        } else if (vorhanden) {
            for (const char* f : {M::maf_nmenge, M::maf_npreis, M::maf_npreisf})
                c.setValue(n(f), db::Value(Decimal(0)));
            if (lohn) {
                // lohnstunden stays 0 on this path, which gives the target-time row its 0 minutes;
                // the step is taken from the stored row instead of the input.
                lohnzeile = c.value(n(M::maf_nid)).toInt();
                lohnschritt = c.value(n(M::maf_narbid)).toInt();
            }
            c.markDeleted();
        }
    }
    // The fine planning plans target labour through its target-time row; a removed value
    // leaves the row at 0 minutes.
    if (nstatus == kSollwerte && lohnzeile != 0) {
        db::OpenSpec z;
        z.where = db::sqlText(u"{} = ?", So::sol_nmafid);
        z.params = {lohnzeile};
        db::Cursor& sol = session.openTable(n(So::kTable), kSollzeit, z);
        if (!sol.first()) {
            sol.appendWithDefaults();
            sol.setValue(n(So::sol_nmafid), db::Value(lohnzeile));
        }
        sol.setValue(n(So::sol_narbid), db::Value(lohnschritt));
        sol.setValue(n(So::sol_nmenge), db::Value::numeric(Decimal(1), 2));
        // Hours become minutes: 2.5 hours are stored as 150.
        sol.setValue(n(So::sol_nte), db::Value::numeric(mul(lohnstunden, Decimal(60)), 2));
        sol.setValue(n(So::sol_nwerker), db::Value(1));
    }
    const db::CommitResult r = session.commitAll();
    // On a failure the cursors stay open with their pending rows; the next call closes them before
    // it starts again.
    if (!r)
        return r.conflicts.empty() ? r.error : r.conflictText();
    session.close(kVorgaben);
    session.close(kSollzeit);
    return {};
}

Decimal stundensatzAm(db::Database& db, qint64 arbid, const QDate& tag) {
    // Without a work step the rates are not looked up, and a rate that cannot be turned into a
    // Decimal counts as 0 as well.
    if (arbid == 0)
        return Decimal(0);
    return runden(Decimal::fromDouble(saetzeAm(db, arbid, tag).kalk).value_or(Decimal(0)), 2);
}

}  // namespace mivo::production::costing
