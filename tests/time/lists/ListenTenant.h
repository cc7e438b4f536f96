/*
 * Fills the database with the rows that the list tests calculate from. The insert helpers return
 * the new key, and later rows link to earlier ones by it: employees and cost centres first, then a
 * day record, then the bookings that name all three. Two static readers fetch a number or a text
 * from a sheet in memory, without writing a file.
 */
#pragma once

#include "output/Tabellenmappe.h"
#include "tests/time/accounts/Mappenleser.h"
#include "tests/time/bookings/BuchungTenant.h"

namespace mivo::test {

// The booking tenant with the documents, articles and work steps the stamp times name, and
// helpers for employees, cost centres, days and bookings.
class ListenTenant : public BuchungTenant {
protected:
    void SetUp() override {
        // The base has to run first: the tables are created through db, which this class does not
        // set up itself.
        BuchungTenant::SetUp();
        createSchemaTables(*db, {"auftrag", "adresse", "artikel", "arbeitsschritte"});
    }

public:
    // The named values replace equal keys in mehr, so a caller can add fields but not override
    // these. The short name is the first three letters of the surname: Werner becomes Wer.
    qint64 mitarbeiter(const char* nachname, const char* vorname, qint64 modellId, QVariantMap mehr = {}) {
        mehr.insert(t("per_cname"), t(nachname).left(3));
        mehr.insert(t("per_cnachname"), t(nachname));
        mehr.insert(t("per_cvorname"), t(vorname));
        mehr.insert(t("per_nazeid"), modellId);
        return insert("person", "per_nid", std::move(mehr));
    }
    qint64 kostenstelle(const char* nr, int typ, const char* bez = "") {
        return insert("kostst", "kos_nid", {{t("kos_nr"), t(nr)}, {t("kos_ntyp"), typ}, {t("kos_cbez"), t(bez)}});
    }
    // The defaults agree with each other: 07:00 to 15:30 less half an hour of break is 8 hours. A
    // caller who passes other hours alone keeps these times.
    qint64 tag(qint64 personId, const QDate& d, double stunden = 8, const char* von = "07:00", const char* bis = "15:30") {
        return insert("arbeitszeitist", "azi_nid",
                      {{t("azi_nperid"), personId}, {t("azi_ddatum"), d}, {t("azi_cvon"), t(von)}, {t("azi_cbis"), t(bis)},
                       {t("azi_npause"), 0.5}, {t("azi_nstd"), stunden}});
    }
    // A finished booking stamped at 16:00 on its day.
    qint64 stunden(qint64 tagId, qint64 personId, const QDate& d, double h, qint64 kos, qint64 kos2 = 0, QVariantMap mehr = {}) {
        mehr.insert(t("ist_nkosid"), kos);
        mehr.insert(t("ist_nkosid2"), kos2);
        // The begin is counted back from 16:00: 5 hours begin at 11:00, and 18 hours begin at
        // 22:00 on the day before. A second cost centre turns the booking from kind 2 into kind 9.
        return buchung(tagId, personId, kos2 ? 9 : 2, um(d, 16) .addSecs(-qint64(h * 3600)), um(d, 16), h, std::move(mehr));
    }
    // A Monday-to-Friday model of 8 hours (and rows of further kinds).
    qint64 tagmodell(std::initializer_list<Zeile> mehr = {}) {
        const qint64 id = modell("Tag", {{8, "07:00", "15:30", 8, "12:00-12:30"}});
        for (const Zeile& z : mehr)
            insert("arbeitszeitdetails", "azd_nid",
                   {{t("azd_nazeid"), id}, {t("azd_nwotag"), z.art}, {t("azd_cvon"), t(z.von)}, {t("azd_cbis"), t(z.bis)},
                    {t("azd_nstunden"), z.stunden}});
        return id;
    }
    // A missing cell reads as 0, so an expected 0 does not show that the cell was written.
    static double zahl(const output::Tabellenblatt& b, int zeile, int spalte) {
        const output::Tabellenblatt::Zelle* c = b.zelle(zeile, spalte);
        return c ? c->wert : 0;
    }
    static QString text(const output::Tabellenblatt& b, int zeile, int spalte) {
        const output::Tabellenblatt::Zelle* c = b.zelle(zeile, spalte);
        return c ? c->text : QString();
    }
};

}  // namespace mivo::test
