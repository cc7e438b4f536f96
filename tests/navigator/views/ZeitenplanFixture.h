/*
 * Gives a parameterised test its own scratch database and fills it row by row. SetUp() connects,
 * creates the tables and puts the connection into the application context, so a derived fixture
 * has to call it before it touches db. The row helpers end in insert(); position() and plan()
 * first merge their defaults with the caller's values through mit(). zeilen() then runs the real
 * loader over whatever has been inserted so far.
 */
#pragma once

// A tenant with the tables the time plan reads and writes, and short ways to fill them.
#include "frame/core/AppContext.h"
#include "schema/Registry.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"
#include "navigator/views/ZeitenplanDaten.h"

#include <QByteArray>
#include <algorithm>
#include <gtest/gtest.h>

namespace mivo::navigator::views {

inline QString u(const char* text) { return QString::fromUtf8(text); }

class Zeitenplandaten : public ::testing::TestWithParam<db::Engine> {
public:
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        test::createSchemaTables(*db, {"adresse", "adrmatch", "auftrag", "auftragdetail", "tagplan", "istzeit", "person",
                                       "arbeitsschritte", "sollzeit", "bestell", "bestelldetails", "mengeneinheit", "kategorien",
                                       "katzuordnung", "histuser", "loeschprotokoll", "ntabelle", "nummern"});
        db->setCatalog(&schema::Registry::instance());
        context.context().tenant.database = db.get();
        context.context().user.nuserlogin = 7;
    }
    void insert(const char* table, const std::vector<std::pair<const char*, QVariant>>& values) {
        QStringList cols, marks;
        QVariantList params;
        for (const auto& [c, v] : values) {
            cols << db::Database::quote(u(c));
            marks << u("?");
            params << v;
        }
        // One arg() call fills all three markers at once, so a percent sign in an inserted name is
        // not taken for another marker. The values are bound in the order of the columns.
        db->exec(u("INSERT INTO %1 (%2) VALUES (%3)").arg(db::Database::quote(u(table)), cols.join(u','), marks.join(u',')), params);
    }
    // Also adds the customer's adrmatch row, so two orders with the same kunde would insert that
    // row twice.
    void auftrag(qint64 id, int art, const char* nr, qint64 kunde, const char* match, const QDate& termin) {
        insert("auftrag", {{"auf_nid", id}, {"auf_nstatus", art}, {"auf_cfaufnr", u(nr)}, {"auf_nadrid", kunde}, {"auf_dldate", termin}});
        insert("adrmatch", {{"adr_nid", kunde}, {"adr_cmatch", u(match)}});
    }
    // Values named in `mehr` take the place of the defaults.
    static std::vector<std::pair<const char*, QVariant>> mit(std::vector<std::pair<const char*, QVariant>> standard,
                                                             const std::vector<std::pair<const char*, QVariant>>& mehr) {
        for (const auto& m : mehr) {
            // Compares the text of the column names; == on the two const char* would compare
            // addresses. A match is overwritten in place because an INSERT may name a column only
            // once: plan() with tag_nsoll2 = 90 sends 90 and no 60.
            const auto same = std::find_if(standard.begin(), standard.end(), [&](const auto& s) { return QByteArray(s.first) == m.first; });
            if (same != standard.end())
                same->second = m.second;
            else
                standard.push_back(m);
        }
        return standard;
    }
    void position(qint64 id, qint64 auftrag, const char* produkt, const std::vector<std::pair<const char*, QVariant>>& mehr = {}) {
        insert("auftragdetail", mit({{"adt_nid", id}, {"adt_naufid", auftrag}, {"adt_npos", u("1")}, {"adt_cprodukt", u(produkt)},
                                     {"adt_nmenge", 4}},
                                    mehr));
    }
    void plan(qint64 id, qint64 position, const QDate& tag, qint64 werker, const std::vector<std::pair<const char*, QVariant>>& mehr = {}) {
        insert("tagplan", mit({{"tag_nid", id}, {"tag_nadtid", position}, {"tag_dfert", tag}, {"tag_nperid1", werker}, {"tag_nsoll2", 60}},
                              mehr));
    }
    std::vector<qint64> zeilen(const ZeitenplanAnfrage& a) {
        std::vector<qint64> out;
        for (const Zeitenplanzeile& z : ladeZeitenplan(*db, a).zeilen)
            out.push_back(z.position);
        return out;
    }

    // Members go in reverse order: the context with its raw pointer to the connection first, then
    // the connection, then the scratch database.
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    frame::ScopedAppContext context;
};

}  // namespace mivo::navigator::views
