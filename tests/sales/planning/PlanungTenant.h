#pragma once

#include "sales/planning/PlanungDienste.h"
#include "tests/sales/documents/BelegTenant.h"
#include "time/ZeitDienste.h"

#include <QDateTime>

namespace mivo::test {

// A sales tenant with the planning tables and a working-time model for every person: 8 hours
// from 07:00 Monday to Friday with a break 12:00-12:30; person kOhneArbeitstage has a model
// without a working day. Holidays: none.
class PlanungTenant : public BelegTenant {
protected:
    static constexpr qint64 kWerker = 11;
    static constexpr qint64 kOhneArbeitstage = 12;

    void SetUp() override {
        BelegTenant::SetUp();
        createSchemaTables(*db, {"tagplan", "planung", "sollzeit", "arbeitsschritte", "fertgrp", "istzeit", "artikel", "materf",
                                 "kapagrp", "kapares", "feiertag", "fertauftrag"});
        db->exec(s("INSERT INTO \"person\" (\"per_nid\", \"per_cname\") VALUES (?, ?), (?, ?)"),
                 {kWerker, s("Müller"), kOhneArbeitstage, s("Nachtwächter")});
        vorher = zeit::zeitDienste();
        zeit::ZeitDienste d = vorher;
        d.wotag = [](db::Database&, const QDate& tag, const QString&, qint64 person, qint64) {
            zeit::Tagesmodell m;
            m.person = person;
            m.personName = person == kOhneArbeitstage ? s("Nachtwächter") : s("Müller");
            if (tag.dayOfWeek() <= 5 && person != kOhneArbeitstage) {
                zeit::Tagzeile z;
                z.art = zeit::kMoFr;
                z.von = s("07:00");
                z.bis = s("15:30");
                z.stunden = 8;
                z.pausen = {s("12:00-12:30"), {}, {}, {}};
                m.modell.zeilen.push_back(z);
                m.aktuell = 0;
                m.art = zeit::kMoFr;
            }
            return m;
        };
        d.pauseBerechnen = [](db::Database&, const QDateTime& von, const QDateTime& bis, qint64, const QDate&, qint64) {
            double stunden = 0;
            for (QDate t = von.date(); t <= bis.date(); t = t.addDays(1)) {
                const QDateTime a = std::max(von, QDateTime(t, QTime(12, 0))), b = std::min(bis, QDateTime(t, QTime(12, 30)));
                if (b > a)
                    stunden += double(a.secsTo(b)) / 3600.0;
            }
            return stunden;
        };
        zeit::setZeitDienste(d);
        planungVorher = sales::planning::planungDienste();
    }
    void TearDown() override {
        zeit::setZeitDienste(vorher);
        sales::planning::setPlanungDienste(planungVorher);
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
    qint64 pos(qint64 auf, const char* nr, double menge = 1) {
        return position(auf, "10", QByteArray::number(menge).constData(), {{s("adt_npos"), s(nr)}});
    }

    struct Plan {
        QDate tag;
        QString von, bis;
        double soll = 0, soll2 = 0;
        qint64 woche = 0;
    };
    // The live day plans of a position, by start.
    std::vector<Plan> plaene(qint64 adt, qint64 sol = 0) {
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

    zeit::ZeitDienste vorher;
    sales::planning::PlanungDienste planungVorher;
};

}  // namespace mivo::test
