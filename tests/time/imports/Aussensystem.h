/*
 * Creates the tables of a time and a production database in two scratch databases and gives two
 * ways to reach them. The connections zeit and prod let a test seed rows and read back results,
 * while the ODBC connection texts let the code under test open its own connection to the same
 * data. The tables exist once the constructor is done and hold no rows, so a test seeds what it
 * needs first.
 */
#pragma once

// The in-house system's time and production databases, as same-named tables in two scratch
// databases of the engine under test, reached over its ODBC driver.
#include "platform/db/Database.h"
#include "tests/support/TestDatabases.h"

#include <memory>

namespace mivo::test {

class Aussensystem {
public:
    explicit Aussensystem(db::Engine engine) : engine_(engine), zeitDb_(engine), prodDb_(engine) {
        zeit = zeitDb_.connect();
        prod = prodDb_.connect();
        // Only the booking table numbers its own rows, and the column type for that differs by
        // engine; the text replaces %1 in the DDL below. Tests that sort by id thus read bookings
        // in the order they were made.
        const QString id = engine == db::Engine::SQLite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT") : QStringLiteral("SERIAL PRIMARY KEY");
        for (const QString& ddl :
             {QStringLiteral("CREATE TABLE personalstamm (pers_nr NUMERIC(10,0), pers_name1 VARCHAR(40), pers_name2 VARCHAR(40), "
                             "pers_abteilung NUMERIC(6,0), pers_werk NUMERIC(4,0), pers_austritt DATE)"),
              QStringLiteral("CREATE TABLE tagesjournal (id INTEGER, tj_pers_nr NUMERIC(10,0), tj_datum TIMESTAMP, tj_von TIMESTAMP, tj_bis TIMESTAMP, "
                             "tj_kappung NUMERIC(6,2), tj_ist NUMERIC(6,2), tj_diff NUMERIC(6,2), tj_abw VARCHAR(20), tj_berechnet TIMESTAMP)"),
              QStringLiteral("CREATE TABLE zeitbuchungen (id %1, z_zeit TIMESTAMP, z_zdatum DATE, z_pers_nr NUMERIC(10,0), z_status NUMERIC(4,0), "
                             "z_anr NUMERIC(12,0), z_tnr NUMERIC(8,0), z_terminal VARCHAR(40), z_kernzeitverletzung NUMERIC(4,0))")
                  .arg(id)})
            zeit->exec(ddl);
        for (const QString& ddl :
             {QStringLiteral("CREATE TABLE tblPZEErgebnisdaten (ergnr INTEGER, erg_pers_nr NUMERIC(10,0), erg_t_nr INTEGER, erg_datum DATE, "
                             "erg_a_nr VARCHAR(20), erg_zeit NUMERIC(8,2), erg_start TIMESTAMP, erg_ende TIMESTAMP)"),
              QStringLiteral("CREATE TABLE tbltaetigkeit (taenr INTEGER, taetaetnr INTEGER, taebezeich VARCHAR(60))"),
              QStringLiteral("CREATE TABLE tblfertauftrag (fatnr INTEGER, fatauftragnr VARCHAR(20), fatbezeichnung VARCHAR(80), "
                             "fatmenge NUMERIC(10,2), fatprojektnr INTEGER)"),
              QStringLiteral("CREATE TABLE tbldocprojektnr (prjnr INTEGER)"),
              QString::fromUtf8("CREATE TABLE tbltätigkeitliste (taltaetigkeitnr INTEGER, talfertauftragnr INTEGER, talmenge NUMERIC(10,2), "
                                "tallohnkosten NUMERIC(10,2))")})
            prod->exec(ddl);
    }
    // Built from the scratch database's own data, so it leads to the same tables as zeit.
    QString zeitVerbindung() const { return odbcString(zeitDb_.info()); }
    QString produktionVerbindung() const { return odbcString(prodDb_.info()); }
    db::Engine engine() const { return engine_; }

    std::unique_ptr<db::Database> zeit, prod;

private:
    db::Engine engine_;
    ScratchDatabase zeitDb_, prodDb_;
};

}  // namespace mivo::test
