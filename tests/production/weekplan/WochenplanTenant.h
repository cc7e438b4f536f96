#pragma once

#include "production/weekplan/Planzeilen.h"
#include "production/weekplan/Registration.h"
#include "tests/sales/documents/BelegTenant.h"

#include <QDate>
#include <QSqlQuery>

#include <vector>

namespace mivo::test {

// A sales tenant with the planning tables: orders with positions, production groups with their
// planning folders, work steps, day plans and bookings.
class WochenplanTenant : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        createSchemaTables(*db, {"planung", "tagplan", "sollzeit", "artikel", "fertgrp", "istzeit", "istzeit2", "arbeitsschritte",
                                 "arbeitsplatz", "feiertag"});
        production::weekplan::registerWeekPlanServices();
    }

public:
    qint64 auftrag() { return beleg(11, {{s("auf_cfaufnr"), s("A-100")}}); }
    // A working-time model of `stunden` hours on Monday to Friday (the tables `arbeitszeit` and
    // `arbeitszeitdetails` made by the fixture), as the load grids read a worker's capacity.
    qint64 modell(double stunden) {
        const qint64 id = insert("arbeitszeit", "aze_nid", {{s("aze_cbez"), s("Normal")}});
        for (int tag = 1; tag <= 7; ++tag)
            insert("arbeitszeitdetails", "azd_nid",
                   {{s("azd_nazeid"), id}, {s("azd_nwotag"), tag}, {s("azd_cvon"), s("07:00")}, {s("azd_cbis"), s("16:00")},
                    {s("azd_nstunden"), tag <= 5 ? stunden : 0.0}});
        return id;
    }
    qint64 pos(qint64 auf, const char* menge, const char* vk = "100.00") { return position(auf, vk, menge); }
    qint64 gruppe(const char* name, qint64 werk = 0, int ordnerPos = 1) {
        const qint64 g = insert("fertgrp", "fgr_nid", {{s("fgr_cbez"), s(name)}, {s("fgr_nwerid"), werk}});
        insert("kategorien", "kat_nid", {{s("kat_ctext"), s(name)}, {s("kat_nfgrid"), g}, {s("kat_npos"), ordnerPos}, {s("kat_ntyp"), 40}});
        return g;
    }
    qint64 plan(qint64 adt, int kw, int jahr, qint64 fgr, double menge, QVariantMap v = {}) {
        v.insert(s("pla_nadtid"), adt);
        v.insert(s("pla_nkw"), kw);
        v.insert(s("pla_njahr"), jahr);
        v.insert(s("pla_nfgrid"), fgr);
        v.insert(s("pla_nmenge"), menge);
        if (!v.contains(s("pla_nproz")))
            v.insert(s("pla_nproz"), 100);
        return insert("planung", "pla_nid", v);
    }
    std::vector<production::weekplan::Planzeile> zeilen(qint64 adt) { return production::weekplan::zeilenDerPosition(*db, adt); }
    // "kw/jahr g<gruppe> menge ist [erledigt]" per row of the position, in key order.
    QStringList wochen(qint64 adt) {
        QStringList out;
        for (const auto& z : zeilen(adt))
            out << QStringLiteral("%1/%2 g%3 %4 %5%6")
                       .arg(z.kw)
                       .arg(z.jahr)
                       .arg(z.fgrid)
                       .arg(z.menge)
                       .arg(z.ist)
                       .arg(z.erledigt ? QStringLiteral(" erledigt") : QString());
        return out;
    }
    QDate datum(const char* table, const char* f, const char* key, qint64 id) {
        return db::fromStorage({s(f), db::FieldType::Date}, field(table, f, key, id)).toDate();
    }
    QStringList titelUndTexte() const {
        QStringList out;
        for (const auto& d : messages.shown())
            out << (d.title.isEmpty() ? d.text : d.title + QStringLiteral(": ") + d.text);
        return out;
    }
};

}  // namespace mivo::test
