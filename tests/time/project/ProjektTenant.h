/*
 * Extends the working-time test fixture with the tables and form registration the project tests
 * need, and offers short helpers to insert orders and bookings and to count rows. The helpers work
 * on the database that the base fixture prepares, so they can be used only after SetUp has run.
 * The insert helpers gather column values in a map and return the new row's id, which tests pass
 * on as the link to other rows. Dates that are not valid are left out of the map instead of being
 * written.
 */
#pragma once

#include "app/ProjectTimeForms.h"
#include "tests/time/ZeitTenant.h"
#include "ui/base/StandardForm.h"

namespace mivo::test {

// The working-time tenant with projects, orders, cost types, labour-leasing rows and invoice
// links, and the program's registration of the project manner's forms.
class ProjektTenant : public ZeitTenant {
protected:
    void SetUp() override {
        ZeitTenant::SetUp();
        createSchemaTables(*db, {"auftrag", "adresse", "stugrp", "auftragdetail", "auftragdetail2", "poszuordnung2", "uiconfig",
                                 "istzeit2", "timeprogress"});
        app::registerProjectTimeForms();
    }

public:
    ui::FormSetup setup(const char* name, int typ = 0) {
        ui::FormSetup s;
        s.database = db.get();
        s.formName = t(name);
        s.typeCode = typ;
        return s;
    }
    // The status decides what the row is: the tests use 777 for a project and 11 for an order that
    // is no project.
    qint64 auftrag(const char* nummer, int status, const QDate& von = {}, const QDate& bis = {}) {
        QVariantMap m = {{t("auf_cfaufnr"), t(nummer)}, {t("auf_nstatus"), status}};
        if (von.isValid())
            m.insert(t("auf_dadatum"), von);
        if (bis.isValid())
            m.insert(t("auf_dldate"), bis);
        return insert("auftrag", "auf_nid", m);
    }
    // mehr supplies further columns, but the named parameters are inserted after it and replace
    // equal keys. A come or go stamp has only an end: pass an invalid beginn and ist_tbeginn stays
    // out of the row.
    qint64 buchung(qint64 personId, int art, const QDateTime& beginn, const QDateTime& ende, double stunden, QVariantMap mehr = {}) {
        mehr.insert(t("ist_nperid"), personId);
        mehr.insert(t("ist_nart"), art);
        if (beginn.isValid())
            mehr.insert(t("ist_tbeginn"), time::stempel(beginn));
        if (ende.isValid())
            mehr.insert(t("ist_ddatum"), time::stempel(ende));
        mehr.insert(t("ist_nte"), stunden);
        return insert("istzeit", "ist_nid", std::move(mehr));
    }
    // Rows marked as deleted don't count. wo is appended behind AND, so a condition with OR needs
    // its own brackets; p fills its placeholders in order.
    int anzahl(const char* tabelle, const QString& wo = {}, const QVariantList& p = {}) {
        return scalar(t("SELECT COUNT(*) FROM \"%1\" WHERE \"row_deleted\" = %2%3")
                          .arg(t(tabelle), db->falseLiteral(), wo.isEmpty() ? QString() : t(" AND ") + wo),
                      p)
            .toInt();
    }
};

}  // namespace mivo::test
