/*
 * Gives the planning tests their fixture: a sales tenant extended by planning tables, two workers
 * and a fixed working-time model, with helpers that insert rows and read day plans back. Setting
 * up swaps the time services for the model and keeps the previous ones; tearing down puts back
 * both the time and the planning services, so a test may install planning services of its own.
 */
#pragma once

#include "platform/db/Value.h"
#include "production/planning/PlanungDienste.h"
#include "tests/sales/documents/BelegTenant.h"
#include "tests/production/planning/Zeitmodell.h"

#include <QDateTime>

namespace mivo::test {

// A sales tenant with the planning tables and the fixed working-time model (Zeitmodell.h).
class PlanungTenant : public BelegTenant {
protected:
    void SetUp() override {
        // The base must come first, because the tables and persons below go into its database.
        BelegTenant::SetUp();
        createSchemaTables(*db, {"tagplan", "planung", "sollzeit", "arbeitsschritte", "fertgrp", "istzeit", "artikel", "materf",
                                 "kapagrp", "kapares", "feiertag", "fertauftrag"});
        db->exec(s("INSERT INTO \"person\" (\"per_nid\", \"per_cname\") VALUES (?, ?), (?, ?)"),
                 {kWerker, s("Müller"), kOhneArbeitstage, s("Nachtwächter")});
        // Saved before the replacement, and also passed on as the basis of the model, so services
        // that it does not replace stay as they were.
        vorher = time::zeitDienste();
        time::ZeitDienste d = festesModell(vorher);
        time::setZeitDienste(d);
        planungVorher = production::planning::planungDienste();
    }
    void TearDown() override {
        time::setZeitDienste(vorher);
        production::planning::setPlanungDienste(planungVorher);
        BelegTenant::TearDown();
    }

    qint64 schritt(const char* name, qint64 gruppe = 0) {
        return insert("arbeitsschritte", "arb_nid", {{s("arb_cbez"), s(name)}, {s("arb_ckbez"), s(name)}, {s("arb_nkgrid"), gruppe}});
    }
    // A target time of a position: quantity per piece 1, unit time and set-up in minutes.
    qint64 sollzeit(qint64 adt, qint64 arb, double te, double tr = 0, QVariantMap v = {}) {
        v.insert(s("sol_nadtid"), adt);
        v.insert(s("sol_narbid"), arb);
        v.insert(s("sol_nmenge"), 1);
        v.insert(s("sol_nte"), te);
        v.insert(s("sol_ntr"), tr);
        return insert("sollzeit", "sol_nid", v);
    }
    // The temporary byte array lives until position() returns, so the pointer is valid during the
    // call only.
    qint64 pos(qint64 auf, const char* nr, double menge = 1) {
        return position(auf, "10", QByteArray::number(menge).constData(), {{s("adt_npos"), s(nr)}});
    }

    // A date field as the program reads it (the empty date stays invalid).
    QDate datum(const char* table, const char* f, const char* key, qint64 id) {
        return db::fromStorage({s(f), db::FieldType::Date}, field(table, f, key, id)).toDate();
    }

    // Start and end are text without the year, such as "02.03. 12:30". The two target values are
    // passed on as stored, in minutes: 07:00 to 14:30 less the half-hour break is 420.
    struct Plan {
        QDate tag;
        QString von, bis;
        double soll = 0, soll2 = 0;
        qint64 woche = 0;
    };
    // The live day plans of a position, by start.
    std::vector<Plan> plaene(qint64 adt, qint64 sol = 0) {
        // Reads through a session of its own, so it sees what is stored rather than a test's
        // grids. With sol = 0 the filter on the target time is off; the value is bound twice for
        // that reason.
        auto ses = session();
        db::Cursor& c = ses->select(
            s("plaene"),
            s("SELECT \"tag_dfert\", \"tag_tvon\", \"tag_tbis\", \"tag_nsoll\", \"tag_nsoll2\", \"tag_nplaid\" FROM \"tagplan\""
              " WHERE \"tag_nadtid\" = ? AND (? = 0 OR \"tag_nsolid\" = ?) AND \"row_deleted\" = ? ORDER BY \"tag_tvon\""),
            {adt, sol, sol, false});
        std::vector<Plan> out;
        for (int r = 0; r < c.rowCount(); ++r)
            out.push_back({c.value(r, 0).toDate(), c.value(r, 1).toDateTime().toString(s("dd.MM. hh:mm")),
                           c.value(r, 2).toDateTime().toString(s("dd.MM. hh:mm")), c.value(r, 3).toDouble(),
                           c.value(r, 4).toDouble(), c.value(r, 5).toInt()});
        return out;
    }

    time::ZeitDienste vorher;
    production::planning::PlanungDienste planungVorher;
};

}  // namespace mivo::test
