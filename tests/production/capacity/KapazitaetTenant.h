/*
 * Fills the tenant with capacity data, one row per call. The helpers that return a value hand back
 * the new row's key for later calls: a group's key goes into steps, members and reservations, an
 * order's into positions, and a position's into planning rows, target times and bookings. Parents
 * therefore have to be created first.
 */
#pragma once

#include "tests/production/ProduktionTenant.h"

namespace mivo::test {

// The production tenant with orders, positions, planning rows, target times, reservations and
// shift rows beside the planning masters.
class KapazitaetTenant : public ProduktionTenant {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the next line already uses db.
        ProduktionTenant::SetUp();
        createSchemaTables(*db, {"planung", "sollzeit", "artikel", "auftrag", "auftragdetail", "kapares"});
    }

public:
    qint64 gruppe(const char* name) { return insert("kapagrp", "kgr_nid", {{t("kgr_cbez"), t(name)}}); }
    qint64 schritt(const char* name, qint64 kgrid) {
        return insert("arbeitsschritte", "arb_nid", {{t("arb_cbez"), t(name)}, {t("arb_nkgrid"), kgrid}});
    }
    qint64 mitglied(qint64 person, qint64 kgrid) {
        return insert("persontätig", "pet_nid", {{t("pet_nperid"), person}, {t("pet_ntatid"), kgrid}});
    }
    qint64 auftrag(const char* nr, qint64 adrid = 0) {
        return insert("auftrag", "auf_nid", {{t("auf_cfaufnr"), t(nr)}, {t("auf_nadrid"), adrid}, {t("auf_cbetreff"), t("Betreff")}});
    }
    qint64 position(qint64 aufid, const char* pos) {
        return insert("auftragdetail", "adt_nid", {{t("adt_naufid"), aufid}, {t("adt_npos"), t(pos)}});
    }
    // Week and year are stored as given, so pass the ISO week-year: 30 December 2024 lies in week
    // 1 of 2025.
    qint64 planzeile(qint64 adtid, int kw, int jahr, double menge = 1) {
        return insert("planung", "pla_nid", {{t("pla_nadtid"), adtid}, {t("pla_nkw"), kw}, {t("pla_njahr"), jahr}, {t("pla_nmenge"), menge}});
    }
    void sollzeit(qint64 adtid, qint64 arbid) {
        insert("sollzeit", "sol_nid", {{t("sol_nadtid"), adtid}, {t("sol_narbid"), arbid}, {t("sol_nmenge"), 1}, {t("sol_nte"), 60}});
    }
    // Hours, not minutes; the default kind 2 is the one istkapa adds up.
    void buchung(qint64 person, qint64 adtid, qint64 arbid, const QDateTime& wann, double stunden, int art = 2) {
        insert("istzeit", "ist_nid",
               {{t("ist_nperid"), person}, {t("ist_nadtid"), adtid}, {t("ist_narbid"), arbid}, {t("ist_nart"), art},
                {t("ist_ddatum"), time::stempel(wann)}, {t("ist_nte"), stunden}});
    }
    // Takes minutes, while istkapa reports hours: 90 and 30 for one group and week give 2.
    qint64 reservierung(qint64 aufid, qint64 kgrid, int kw, int jahr, double minuten) {
        return insert("kapares", "krs_nid",
                      {{t("krs_naufid"), aufid}, {t("krs_nkgrid"), kgrid}, {t("krs_nkw"), kw}, {t("krs_njahr"), jahr}, {t("krs_nzeit"), minuten}});
    }
};

}  // namespace mivo::test
