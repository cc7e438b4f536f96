// Production orders of order bill-of-material lines: numbers free in the outside production
// database (reached over ODBC, here the SQLite or PostgreSQL ODBC driver on a scratch database)
// and in the own table, the production-order box, and the production state, on both engines.
#include "platform/db/Cursor.h"
#include "platform/db/StoredValues.h"
#include "purchase/orderbom/Fertigungsauftraege.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/forms/BaseSqlAussen.h"
#include "tests/purchase/orderbom/OrderBomTenant.h"

#include <QDate>

namespace mivo {
namespace {

using test::OrderBomTest;
using namespace purchase::orderbom;


class Fertigung : public OrderBomTest {
protected:
    void SetUp() override {
        OrderBomTest::SetUp();
        aussen = std::make_unique<test::ScratchDatabase>(GetParam());
        adb = aussen->connect();
        adb->exec(s("CREATE TABLE tblfertauftrag (fatnr INTEGER, fatdatumnr VARCHAR(20), fatauftragnr VARCHAR(20))"));
        einstellung("velmorawws", test::odbcString(aussen->info()).toUtf8().constData());
        sales::BelegformDienste d;
        d.aussenSql = [](db::DataSession& session) { return std::make_unique<sales::forms::BaseSqlAussen>(session); };
        sales::setBelegformDienste(d);
    }
    void TearDown() override {
        sales::setBelegformDienste({});
        adb.reset();
        aussen.reset();
        OrderBomTest::TearDown();
    }
    void draussen(const char* nummer) { adb->exec(s("INSERT INTO tblfertauftrag (fatnr, fatauftragnr) VALUES (1, ?)"), {s(nummer)}); }
    qint64 fa(const char* nummer, qint64 zeile = 0, QVariantMap mehr = {}) {
        mehr[s("far_nextid")] = s(nummer);
        mehr[s("far_nstuid")] = zeile;
        return insert("fertauftrag", "far_nid", std::move(mehr));
    }
    QString cfert(Auftragsstueckliste& bom, qint64 zeile) {
        bom.aufZeile(zeile);
        return bom.zeilen().value(s("stu_cfert")).toString().trimmed();
    }

    std::unique_ptr<test::ScratchDatabase> aussen;
    std::unique_ptr<db::Database> adb;
};

TEST_P(Fertigung, NewNumberIsFreeOutsideAndInside) {
    struct Fall {
        const char* name;
        std::vector<const char*> aussen, innen;
        const char* nummer;
    };
    const Fall faelle[] = {
        {"K001, K002 outside, K003 inside", {"5001001", "5001002"}, {"5001003"}, "5001004"},
        {"none anywhere", {}, {}, "5001001"},
        {"a gap is filled", {"5001001", "5001003"}, {}, "5001002"},
        // Only the whole order number counts as prefix: 50011's and 5002's numbers do not.
        {"other orders with the same first digits", {"50011001", "5002001"}, {"500101"}, "5001001"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        adb->exec(s("DELETE FROM tblfertauftrag"));
        db().exec(s("DELETE FROM fertauftrag"));
        for (const char* n : f.aussen)
            draussen(n);
        for (const char* n : f.innen)
            fa(n);
        const qint64 a = auftrag("5001");
        const qint64 k = kopf(a);
        const qint64 z = zeile(k, "10");
        const qint64 solid = insert("sollzeit", "sol_nid", {{s("sol_nstuid"), z}, {s("sol_nst2id"), k}, {s("sol_narbid"), 7}, {s("sol_nte"), 12}});
        auto bom = oeffnen(k);
        const auto neu = fertigungsauftragAnlegen(*bom, z);
        ASSERT_TRUE(neu);
        EXPECT_EQ(neu->nummer, s(f.nummer));
        EXPECT_EQ(wert("fertauftrag", "far_nid", neu->id, "far_nstuid").toLongLong(), z);
        EXPECT_EQ(wert("fertauftrag", "far_nid", neu->id, "far_nbearb").toLongLong(), ich);
        EXPECT_EQ(cfert(*bom, z), s(f.nummer));
        // The line's set times are copied to the production order; the line keeps its own.
        EXPECT_EQ(anzahl("sollzeit", s("sol_nfarid = ? AND sol_narbid = 7 AND sol_nstuid = 0"), {neu->id}), 1);
        EXPECT_EQ(wert("sollzeit", "sol_nid", solid, "sol_nstuid").toLongLong(), z);
        ASSERT_TRUE(bom->speichern());
    }
}

TEST_P(Fertigung, PastNineHundredNinetyNineTheCounterHasFourDigits) {
    QStringList vergeben;
    for (int i = 1; i <= 999; ++i)
        vergeben << s("77") + QString::number(i).rightJustified(3, u'0');
    EXPECT_EQ(freieFertigungsnummer(s("77"), vergeben), s("771000"));
    EXPECT_EQ(freieFertigungsnummer(s("77"), {s("77001   ")}), s("77002"));
}

TEST_P(Fertigung, WithoutDsnOrConnectionNothingIsMade) {
    const qint64 k = kopf(auftrag("5001"));
    const qint64 z = zeile(k, "10");
    auto bom = oeffnen(k);
    struct Fall {
        const char* dsn;
        const char* meldung;
    };
    const Fall faelle[] = {{"", "Keine DSN eingerichtet"}, {"Driver=KeinTreiber;Database=nirgends", "Verbindung fehlgeschlagen"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        einstellung("velmorawws", f.dsn);
        EXPECT_FALSE(fertigungsauftragAnlegen(*bom, z));
        EXPECT_TRUE(meldungen->shownTexts().contains(s(f.meldung)));
        EXPECT_EQ(anzahl("fertauftrag"), 0);
        EXPECT_EQ(cfert(*bom, z), QString());
    }
}

TEST_P(Fertigung, TheBoxLinksProductionOrdersByNumber) {
    const qint64 a = auftrag("5001");
    const qint64 k = kopf(a, 0);
    const qint64 z = zeile(k, "10");
    const qint64 k7 = fa("5001007"), k8 = fa("5001008");
    auto bom = oeffnen(k);

    // "5" is the short form of 5001005, which does not exist: asked, and made on Yes.
    meldungen->answerMessage(frame::ResultYes);
    fertigungsauftraegeVerknuepfen(*bom, z, s("5"));
    EXPECT_EQ(meldungen->shown().back().text, s("Ferigungsauftrag 5001005 wurde im mivo nicht gefunden, neu anlegen?"));
    EXPECT_EQ(meldungen->shown().back().title, s("Neu anlegen"));
    EXPECT_EQ(anzahl("fertauftrag", s("far_nextid = '5001005' AND far_nstuid = ? AND far_naufid = ?"), {z, a}), 1);

    fertigungsauftraegeVerknuepfen(*bom, z, s("5001007; 5001008"));
    EXPECT_EQ(wert("fertauftrag", "far_nid", k7, "far_nstuid").toLongLong(), z);
    EXPECT_EQ(wert("fertauftrag", "far_nid", k8, "far_nstuid").toLongLong(), z);
    // Removing one of the numbers leaves both linked.
    fertigungsauftraegeVerknuepfen(*bom, z, s("5001007"));
    EXPECT_EQ(wert("fertauftrag", "far_nid", k7, "far_nstuid").toLongLong(), z);
    EXPECT_EQ(wert("fertauftrag", "far_nid", k8, "far_nstuid").toLongLong(), z);
    // A text that is no number is taken as a full number: No makes nothing.
    meldungen->answerMessage(frame::ResultNo);
    fertigungsauftraegeVerknuepfen(*bom, z, s("abc"));
    EXPECT_EQ(anzahl("fertauftrag", s("far_nextid = 'abc'")), 0);
    // Clearing the box unlinks every production order of the line.
    fertigungsauftraegeVerknuepfen(*bom, z, QString());
    EXPECT_EQ(anzahl("fertauftrag", s("far_nstuid = ?"), {z}), 0);
}

TEST_P(Fertigung, ProductionStateAndFinishedFlag) {
    const qint64 k = kopf(auftrag("5001"));
    const QDate tag(2027, 1, 4);
    struct Fall {
        const char* name;
        std::vector<std::pair<QDate, QDate>> auftraege;  // started, finished
        bool gebrannt;
        Zustand zustand;
        bool erledigt;
    };
    const Fall faelle[] = {
        {"none", {}, false, Zustand::Leer, false},
        {"burnt without production orders", {}, true, Zustand::Gruen, true},
        {"one not started", {{QDate(), QDate()}, {tag, QDate()}}, false, Zustand::Rot, false},
        {"all started", {{tag, QDate()}, {tag, QDate()}}, false, Zustand::Orange, false},
        {"one finished, one not", {{tag, tag}, {tag, QDate()}}, false, Zustand::OrangeGruen, false},
        {"both finished", {{tag, tag}, {tag, tag}}, false, Zustand::Gruen, true},
    };
    std::vector<qint64> zeilen;
    int nr = 0;
    for (const Fall& f : faelle) {
        const qint64 z = zeile(k, "1", {{s("stu_lstatus"), f.gebrannt}, {s("stu_ndispid"), 8}});
        for (const auto& [start, ende] : f.auftraege) {
            QVariantMap m;
            if (start.isValid())
                m[s("far_dinfert")] = start;
            if (ende.isValid())
                m[s("far_dfertig")] = ende;
            fa(QString::number(++nr).toUtf8().constData(), z, m);
        }
        zeilen.push_back(z);
    }
    auto bom = oeffnen(k);
    const Raster r = raster(*bom);
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(faelle[i].name);
        for (const Rasterzeile& z : r.zeilen)
            if (z.stu_nid == zeilen[i]) {
                EXPECT_EQ(z.fertig, faelle[i].zustand);
                EXPECT_EQ(z.stu_lerledigt, faelle[i].erledigt);
            }
        bom->aufZeile(zeilen[i]);
        EXPECT_EQ(bom->zeilen().value(s("stu_lerledigt")).toBool(), faelle[i].erledigt);
    }
    // The flag is stored with the next commit.
    ASSERT_TRUE(bom->speichern());
    EXPECT_TRUE(db::storedBool(wert("stueckliste", "stu_nid", zeilen.back(), "stu_lerledigt")));
}

INSTANTIATE_TEST_SUITE_P(Engines, Fertigung, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
