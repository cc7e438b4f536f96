/*
 * Adds the tables and insert helpers that day-plan tests need on top of the weekly-plan fixture.
 * The helpers for workers, machines and day plans return the new row's key, so a test links rows
 * by passing one helper's result to the next. `tp` reads a day plan back by that key.
 */
#pragma once

#include "tests/production/weekplan/WochenplanTenant.h"
#include "time/Zeittext.h"

#include <QDateTime>

namespace mivo::test {

// A planning tenant with working-time models, absences, machines and order folders: what the
// worker board weighs its day plans against.
class BoardTenant : public WochenplanTenant {
protected:
    void SetUp() override {
        WochenplanTenant::SetUp();
        createSchemaTables(*db, {"arbeitszeit", "arbeitszeitdetails", "zmodell", "schicht", "aufgaben", "kostst", "maschinen",
                                 "arbeitszeitist"});
    }

public:
    static inline const QDate kMontag{2026, 3, 2};
    qint64 werker(const char* nachname, qint64 modellId) {
        return insert("person", "per_nid",
                      {{s("per_cnachname"), s(nachname)}, {s("per_cvorname"), s("M")}, {s("per_cname"), s(nachname)}, {s("per_nazeid"), modellId}});
    }
    qint64 maschine(const char* name, qint64 modellId) { return insert("maschinen", "mas_nid", {{s("mas_cbez"), s(name)}, {s("mas_nazeid"), modellId}}); }
    // The span is fixed at 08:00 to 16:00 whatever `stunden` says: 4 hours still get an 8-hour
    // span.
    void abwesenheit(qint64 person, const QDate& d, int art, double stunden) {
        insert("istzeit", "ist_nid",
               {{s("ist_nperid"), person}, {s("ist_nart"), art}, {s("ist_ddatum"), time::stempel(QDateTime(d, QTime(16, 0)))},
                {s("ist_tbeginn"), time::stempel(QDateTime(d, QTime(8, 0)))}, {s("ist_nte"), stunden}});
    }
    // A day plan of a position on the date.
    qint64 tagplan(qint64 adt, QVariantMap v) {
        v.insert(s("tag_nadtid"), adt);
        // Fills in the Monday unless the caller gave a date; `v` is a copy, so the caller's map
        // stays unchanged.
        if (!v.contains(s("tag_dfert")))
            v.insert(s("tag_dfert"), kMontag);
        return insert("tagplan", "tag_nid", v);
    }
    QVariant tp(qint64 id, const char* f) { return field("tagplan", f, "tag_nid", id); }
};

}  // namespace mivo::test
