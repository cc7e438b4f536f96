/*
 * Builds the database that the leasing rate tests start from and gives them short helpers to fill
 * and read it. SetUp extends the sales tenant with rate, surcharge, wage type and unit tables,
 * seeds them and stores two documents, whose ids the tests pass on as vertrag and rechnung. The
 * helpers write rows directly by SQL and read them back as short strings, so a whole set of
 * surcharges can be compared in one assertion. Rows count as gone once row_deleted is set, and the
 * reading and counting queries here filter on it.
 */
#pragma once

#include "tests/sales/documents/BelegTenant.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QSqlQuery>

namespace mivo::test {

// A sales tenant with the rate tables, the hour unit "Std." (kind 5) beside the piece unit,
// three wage types ("Nachtzuschlag" 25 %, "Sonntag" 50 %, "Feiertag" 100 % or a fixed 8 an
// hour), the workers Anna Berg and Kurz, a labour-leasing document (3011) and an invoice of
// hours (13, marked labour leasing).
class LeasingTenant : public BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        // The tables must exist before the inserts below, which fill three of them straight away.
        createSchemaTables(*db, {"auftragdetail2", "stundenzuschläge", "lohnart", "mengeneinheit", "uiconfig", "columnsort"});
        insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("Stk")}, {s("ein_ntyp"), 0}});
        stunde = insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("Std.")}, {s("ein_ntyp"), 5}});
        // The ids are fixed at 5, 6 and 7 because the tests name wage types by number. "Feiertag"
        // alone carries a fixed amount, so its default row reads "7:100.00/8.00".
        db->exec(s("INSERT INTO lohnart (loh_nid, loh_cbez, loh_nsatz, loh_npreis, loh_nsort) VALUES (5, 'Nachtzuschlag', 25, 0, 1), "
                   "(6, 'Sonntag', 50, 0, 2), (7, 'Feiertag', 100, 8, 3)"));
        db->exec(s("INSERT INTO person (per_nid, per_cname, per_cnummer) VALUES (21, 'Anna Berg', '21'), (22, 'Kurz', '22')"));
        vertrag = beleg(3011, {{s("auf_cfaufnr"), s("AÜ-1")}});
        rechnung = beleg(13, {{s("auf_cfaufnr"), s("R-1")}, {s("auf_laül"), true}});
        // Only code 8 is known here and leads to the person table by per_nid; any other code gets
        // no lookup row.
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            if (code != 8)
                return std::nullopt;
            ui::LookupTypeRow r;
            r.nstatus = code;
            r.table = s("person");
            r.idField = s("per_nid");
            r.key = s("P1");
            return r;
        });
    }
    void TearDown() override {
        // The source is set through a free function, not held by the fixture, so it is emptied
        // here before the base class cleans up.
        ui::setLookupTypeSource({});
        BelegTenant::TearDown();
    }

public:
    // A stored rate row with its surcharge rows (wage type, percentage, fixed amount).
    struct Zuschlag {
        // Not checked against the master table: a test may store a wage type such as 99 that has
        // no lohnart row.
        qint64 lohnart;
        const char* satz;
        const char* betrag = "0";
    };
    qint64 satz(qint64 auf, qint64 person, const char* normal, const char* basis, std::initializer_list<Zuschlag> zuschlaege = {}) {
        // The rate row goes in first because its new id links the surcharge rows to it.
        const qint64 id = insert("auftragdetail2", "adt_nid",
                                 {{s("adt_naufid"), auf}, {s("adt_nperid"), person}, {s("adt_npreis"), s(normal)}, {s("adt_npreis2"), s(basis)}});
        for (const Zuschlag& z : zuschlaege)
            insert("stundenzuschläge", "std_nid",
                   {{s("std_nadtid"), id}, {s("std_nlohid"), z.lohnart}, {s("std_nsatz"), s(z.satz)}, {s("std_nbetrag"), s(z.betrag)}});
        return id;
    }
    // The live surcharge rows of a rate row: "wage type:percentage/amount", by wage type.
    QStringList zuschlaege(qint64 satzId) {
        QStringList out;
        // std_nid as second sort key keeps the order fixed if a wage type occurs twice.
        QSqlQuery q = db->exec(s("SELECT std_nlohid, std_nsatz, std_nbetrag FROM \"stundenzuschläge\" WHERE std_nadtid = ? AND row_deleted = ") +
                                   db->falseLiteral() + s(" ORDER BY std_nlohid, std_nid"),
                               {satzId});
        while (q.next())
            out << s("%1:%2/%3").arg(q.value(0).toInt()).arg(q.value(1).toDouble(), 0, 'f', 2).arg(q.value(2).toDouble(), 0, 'f', 2);
        return out;
    }
    // The rows of the grid's working list: "name:percentage/amount".
    static QStringList liste(db::Cursor& c) {
        QStringList out;
        // Rows come in the cursor's own order, so a comparison also checks how the working list is
        // sorted.
        for (int r = 0; r < c.rowCount(); ++r)
            out << s("%1:%2/%3")
                       .arg(c.value(r, c.fieldIndex(s("loh_cbez"))).toString().trimmed())
                       .arg(c.value(r, c.fieldIndex(s("std_nsatz"))).toDecimal().toDouble(), 0, 'f', 2)
                       .arg(c.value(r, c.fieldIndex(s("std_nbetrag"))).toDecimal().toDouble(), 0, 'f', 2);
        return out;
    }
    int saetze() { return count(s("SELECT COUNT(*) FROM auftragdetail2 WHERE row_deleted = ") + db->falseLiteral()); }
    int alleZuschlaege() { return count(s("SELECT COUNT(*) FROM \"stundenzuschläge\" WHERE row_deleted = ") + db->falseLiteral()); }
    int positionen() { return count(s("SELECT COUNT(*) FROM auftragdetail WHERE row_deleted = ") + db->falseLiteral()); }
    QVariant satzFeld(const char* f, qint64 id) { return field("auftragdetail2", f, "adt_nid", id); }
    QVariant posFeld(const char* f, qint64 id) { return field("auftragdetail", f, "adt_nid", id); }
    QString posBetrag(const char* f, qint64 id) { return amount("auftragdetail", f, "adt_nid", id); }
    // Only marks rows as deleted. The key can be any column, so one call may hit several rows:
    // std_nadtid takes all surcharges of a rate row.
    void loeschen(const char* table, const char* key, qint64 id) {
        db->exec(QStringLiteral("UPDATE \"%1\" SET row_deleted = %2 WHERE \"%3\" = ?").arg(s(table), db->trueLiteral(), s(key)), {id});
    }
    QString meldungen() const { return messages.shownTexts().join(s(" | ")); }

    qint64 stunde = 0, vertrag = 0, rechnung = 0;
};

}  // namespace mivo::test
