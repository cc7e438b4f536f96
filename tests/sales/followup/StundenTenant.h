/*
 * Sets up an order with hours, a rate row with surcharges and an invoice folder, then gives tests
 * short calls to book hours, run the invoicing and read the result back. SetUp keeps the ids of
 * the rows it makes in members, and the helpers fall back on them, so it must run first. A test
 * usually books with buchung, runs abrechnen and compares the text lines from zeilen.
 */
#pragma once

#include "sales/followup/Stundenabrechnung.h"
#include "tests/sales/followup/TakeOverTenant.h"

#include "platform/db/Value.h"

namespace mivo::test {

// A labour-leasing order with its hours: the hours unit, a folder of type 9013 whose key has
// the invoice range, wage types "Nachtzuschlag" (5) and "Sonntag" (6), Anna Berg with a normal
// rate of 30.00, a base rate of 20.00, 25 % night surcharge and a fixed 7.50 on Sundays, and
// "Kurz" without conditions.
class StundenTenant : public TakeOverTenant {
protected:
    void SetUp() override {
        TakeOverTenant::SetUp();
        createSchemaTables(*db, {"istzeit", "auftragdetail2", "stundenzuschläge", "lohnart", "poszuordnung2", "mengeneinheit", "texte"});
        einheit = insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("Std.")}, {s("ein_ntyp"), 5}});
        ordner = insert("kategorien", "kat_nid", {{s("kat_ctext"), s("AÜ-Rechnungen")}, {s("kat_ntyp"), 9013}, {s("kat_ckey"), s("K13")}});
        // Must come after the folder insert, because the callback copies the id held in ordner at
        // this moment.
        ordnerWaehlen(true);
        db->exec(s("INSERT INTO lohnart (loh_nid, loh_cbez) VALUES (5, 'Nachtzuschlag'), (6, 'Sonntag')"));
        db->exec(s("INSERT INTO person (per_nid, per_cname, per_cvorname, per_cnachname) VALUES (21, 'BERG', 'Anna', 'Berg')"));
        db->exec(s("INSERT INTO person (per_nid, per_cname) VALUES (22, 'Kurz')"));
        auftrag = beleg(3011, "AÜ-1", {{s("auf_dadatum"), s("2026-03-01")}, {s("auf_nbearb"), 3}});
        // The rate row belongs to person 21 alone, and both surcharge rows below point to it
        // through std_nadtid. Person 22 gets no such row.
        const qint64 satz = insert("auftragdetail2", "adt_nid",
                                   {{s("adt_naufid"), auftrag}, {s("adt_nperid"), 21}, {s("adt_npreis"), s("30.00")}, {s("adt_npreis2"), s("20.00")}});
        insert("stundenzuschläge", "std_nid", {{s("std_nadtid"), satz}, {s("std_nlohid"), 5}, {s("std_nsatz"), 25}});
        // Carries a rate of 50 as well as an amount of 7.50, so the invoiced price shows which of
        // the two was used.
        insert("stundenzuschläge", "std_nid", {{s("std_nadtid"), satz}, {s("std_nlohid"), 6}, {s("std_nsatz"), 50}, {s("std_nbetrag"), s("7.50")}});
    }
    // The folder picker chooses the invoices' folder, or nothing.
    void ordnerWaehlen(bool waehlen, const char* key = "K13") {
        // Starts from dienste() and replaces the folder callback only, then installs the whole
        // set.
        sales::followup::TakeOverDienste d = dienste();
        const qint64 id = ordner;
        const QString schluessel = s(key);
        // Captures by value because the callback outlives this call. The int argument is ignored,
        // so the same answer comes back whatever is asked for.
        d.ordner = [waehlen, id, schluessel](int) {
            return waehlen ? std::optional<std::pair<QString, qint64>>({schluessel, id}) : std::nullopt;
        };
        sales::followup::setTakeOverDienste(d);
    }
    // A beiAuftrag of 0 books on the fixture's order; another id books elsewhere.
    qint64 buchung(qint64 person, qint64 lohnart, const char* zeit, const char* stunden, int art = 2, qint64 beiAuftrag = 0) {
        return insert("istzeit", "ist_nid",
                      {{s("ist_naufid"), beiAuftrag ? beiAuftrag : auftrag}, {s("ist_nperid"), person}, {s("ist_nlohid"), lohnart},
                       {s("ist_nart"), art}, {s("ist_ddatum"), gespeichert("istzeit", "ist_ddatum", QDateTime::fromString(s(zeit), Qt::ISODate))}, {s("ist_nte"), s(stunden)}});
    }
    sales::followup::StundenErgebnis abrechnen(const char* von, const char* bis, int summierung = 2, db::Database* auf = nullptr) {
        // A new object per call, so a second run shares only what is in the database. With auf the
        // run uses that database object instead of db.
        sales::followup::Stundenabrechnung run(auf ? *auf : *db, auftrag);
        return run.ok({QDate::fromString(s(von), Qt::ISODate), QDate::fromString(s(bis), Qt::ISODate), summierung});
    }
    // The positions of an invoice: number, text, hours, price, list price, discount and group label.
    QStringList zeilen(qint64 rechnung) {
        QStringList out;
        // The left join keeps positions without a group; their label comes out as "[]".
        QSqlQuery q = db->exec(s("SELECT p.adt_npos, p.adt_cprodukt, p.adt_nmenge, p.adt_nvk, p.adt_nvko, p.adt_nrab, g.pog_cgrp FROM auftragdetail p "
                                 "LEFT JOIN posgruppen g ON g.pog_nid = p.adt_npogid WHERE p.adt_naufid = ? AND p.row_deleted = %1 "
                                 "ORDER BY p.adt_npos").arg(db->falseLiteral()),
                               {rechnung});
        // Two hours at 30 without discount read "2.00h 30.00/30.00/0.00" if the list price is also
        // 30. Nulls print as 0.00.
        while (q.next())
            out << s("%1 %2 %3h %4/%5/%6 [%7]")
                       .arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                            QString::number(q.value(2).toDouble(), 'f', 2), QString::number(q.value(3).toDouble(), 'f', 2),
                            QString::number(q.value(4).toDouble(), 'f', 2), QString::number(q.value(5).toDouble(), 'f', 2),
                            q.value(6).toString().trimmed());
        return out;
    }
    QVariant gespeichert(const char* table, const char* feld, const QDateTime& wert) {
        // The column's catalog entry decides the stored form for the engine in use, so table and
        // field must both exist in the catalog.
        return db::toStorage(db->engine(), *db->catalog()->table(s(table))->field(feld), db::Value(wert));
    }
    // Counts the whole table, not one invoice's rows.
    int links() { return count(s("SELECT COUNT(*) FROM poszuordnung2")); }

    qint64 auftrag = 0, einheit = 0, ordner = 0;
};

}  // namespace mivo::test
