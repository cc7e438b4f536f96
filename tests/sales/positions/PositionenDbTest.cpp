// Stored positions on both engines: side records, sub-positions, numbers read from the
// document, renumbering in the editor's buffer, discountability, recalculation and master prices.
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include "articles/KalkDienste.h"
#include "articles/costing/Registration.h"
#include "frame/procs/ArticlePrices.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "sales/positions/Neukalk.h"
#include "sales/positions/Positionsnummern.h"
#include "sales/positions/PositionsSatz.h"
#include "sales/positions/Preisblock.h"
#include "sales/positions/Rabattfaehigkeit.h"
#include "sales/positions/Registration.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace mivo::sales {
namespace {

using db::Decimal;
Decimal d(const char* text) { return *Decimal::parse(QString::fromUtf8(text)); }

class Positionen : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        test::createSchemaTables(*db, {"auftragdetail", "adtzusatz", "artikel", "stueckliste", "histuser", "auftrag", "artpreis", "preisgrp"});
        session = std::make_unique<db::DataSession>(*db);
        frame::attachStandardHooks(*session, 7);
    }
    void TearDown() override {
        articles::setKalkDienste({});
        setVkPreisDienst({});
        session.reset();
        db.reset();
        scratch.reset();
    }
    qint64 position(qint64 aufid, const char* nr, QVariantMap more = {}) {
        more.insert(QStringLiteral("adt_naufid"), aufid);
        more.insert(QStringLiteral("adt_npos"), QString::fromUtf8(nr));
        return test::insertKeyedRow(*db, QStringLiteral("auftragdetail"), QStringLiteral("adt_nid"), more);
    }
    // A position with its side record, discountable or not.
    qint64 mitZusatz(qint64 aufid, const char* nr, bool keinRabatt) {
        const qint64 id = position(aufid, nr);
        test::insertKeyedRow(*db, QStringLiteral("adtzusatz"), QStringLiteral("adz_nid"),
                             {{QStringLiteral("adz_nadtid"), id}, {QStringLiteral("adz_lkeinrabatt"), keinRabatt}});
        return id;
    }
    QStringList gespeicherteNummern(qint64 aufid) {
        QStringList r = dokumentNummern(*db, aufid);
        for (QString& s : r)
            s = s.trimmed();
        r.sort();
        return r;
    }

    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::DataSession> session;
    frame::ScriptedMessageService messages;
};

TEST_P(Positionen, SeitensatzWirdAngelegtWennErFehlt) {
    const qint64 ohne = position(1, "001");
    db::Cursor& z = seitensatz(*session, QStringLiteral("zus"), ohne);
    ASSERT_EQ(z.rowCount(), 1);
    ASSERT_TRUE(session->commit(z).ok);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM adtzusatz WHERE adz_nadtid = ?"), {ohne}).toInt(), 1);
    // Opened again it finds that one and adds none.
    session->close(QStringLiteral("zus"));
    db::Cursor& wieder = seitensatz(*session, QStringLiteral("zus"), ohne);
    EXPECT_EQ(wieder.rowCount(), 1);
    EXPECT_FALSE(session->hasPendingChanges());
}

TEST_P(Positionen, UnterpositionenNachPraefix) {
    const qint64 a = position(1, "001.001"), b = position(1, "001.001.002");
    position(1, "0010");
    position(1, "002");
    position(1, "001");
    position(2, "001.003");  // another document
    const qint64 geloescht = position(1, "001.009");
    db->exec(QStringLiteral("UPDATE auftragdetail SET row_deleted = ? WHERE adt_nid = ?"), {true, geloescht});
    EXPECT_EQ(unterpositionen(*db, 1, QStringLiteral("001")), (std::vector<qint64>{a, b}));
}

TEST_P(Positionen, NummernAusDemDokument) {
    for (const char* nr : {"001", "004", "004.600", "R-003"})
        position(1, nr);
    position(2, "999");
    EXPECT_EQ(naechsteHauptnummer(dokumentNummern(*db, 1), 1), QStringLiteral("005"));
    EXPECT_EQ(naechsteUnternummer(dokumentNummern(*db, 1), QStringLiteral("004"), 1), QStringLiteral("004.601"));
    EXPECT_EQ(reklamationsnummer(dokumentNummern(*db, 1), QStringLiteral("003")), QStringLiteral("R-0031"));
}

TEST_P(Positionen, UmnummerierenBleibtImPuffer) {
    for (const char* nr : {"003", "003.001", "003.001.002", "0030", "004"})
        position(1, nr);
    db::OpenSpec spec;
    spec.keyFields = {QStringLiteral("adt_naufid")};
    spec.params = {1};
    db::Cursor& c = session->openTable(QStringLiteral("auftragdetail"), QStringLiteral("pos"), spec);
    EXPECT_EQ(unterpositionenUmnummerieren(c, QStringLiteral("003"), QStringLiteral("007")), 2);
    EXPECT_EQ(gespeicherteNummern(1), QStringList({"003", "003.001", "003.001.002", "0030", "004"})) << "nothing stored yet";
    session->revertAll();
    EXPECT_EQ(gespeicherteNummern(1), QStringList({"003", "003.001", "003.001.002", "0030", "004"})) << "cancel drops it";

    EXPECT_EQ(unterpositionenUmnummerieren(c, QStringLiteral("003"), QStringLiteral("007")), 2);
    EXPECT_EQ(unterpositionenUmnummerieren(c, QStringLiteral("004"), QString()), 0) << "an empty number changes nothing";
    ASSERT_TRUE(session->commitAll().ok);
    EXPECT_EQ(gespeicherteNummern(1), QStringList({"003", "0030", "004", "007.001", "007.001.002"}));
}

TEST_P(Positionen, Rabattfaehigkeit) {
    struct Fall {
        const char* name;
        std::vector<std::pair<const char*, bool>> gespeichert;  // number, not discountable
        const char* bearbeitet;
        bool keinRabatt;
        const char* meldungBeginnt;  // nullptr: accepted
    };
    const Fall faelle[] = {
        {"Vorgänger nicht rabattfähig", {{"010", true}}, "020", false, "Die vorhergehende Position ist nicht Rabattfähig!"},
        {"Nachfolger rabattfähig", {{"010", false}, {"030", false}}, "020", true, "Die nachfolgende Position ist Rabattfähig!"},
        {"erste Position ohne Vorgänger", {{"020", true}}, "010", true, nullptr},
        {"letzte Position ohne Nachfolger", {{"010", false}}, "020", true, nullptr},
        {"eigene Unterpositionen sind keine Nachbarn", {{"010", false}, {"020.001", false}, {"030", true}}, "020", true, nullptr},
        {"Unterposition nach nicht rabattfähiger Eltern", {{"010", false}, {"020", true}, {"030", true}}, "020.001", false,
         "Die vorhergehende Position ist nicht Rabattfähig!"},
    };
    qint64 dokument = 100;
    for (const Fall& f : faelle) {
        ++dokument;
        for (const auto& [nr, kein] : f.gespeichert)
            mitZusatz(dokument, nr, kein);
        const qint64 selbst = mitZusatz(dokument, f.bearbeitet, !f.keinRabatt);  // the stored flag is the old one
        const auto fehler = rabattfaehigkeitFehler(*db, dokument, selbst, QString::fromUtf8(f.bearbeitet), f.keinRabatt);
        if (!f.meldungBeginnt)
            EXPECT_FALSE(fehler.has_value()) << f.name << ": " << fehler.value_or(QString()).toStdString();
        else
            EXPECT_TRUE(fehler && fehler->startsWith(QString::fromUtf8(f.meldungBeginnt))) << f.name;
    }
    // A neighbour without side record is skipped for the next one that has one.
    mitZusatz(200, "010", true);
    position(200, "015");
    EXPECT_TRUE(rabattfaehigkeitFehler(*db, 200, 0, QStringLiteral("020"), false).has_value());
    // The message is shown with the exclamation icon and title "mivo".
    EXPECT_FALSE(rabattfaehigkeitpruefen(*db, 200, 0, QStringLiteral("020"), false));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shownTexts().first().contains(QStringLiteral("\n\nDas bedeutet")));
    EXPECT_TRUE(rabattfaehigkeitpruefen(*db, 200, 0, QStringLiteral("020"), true));
}

// With the registered costing the position takes the formula price of its calculation article:
// the labour of its set times at the position's quantity with the article's surcharge.
TEST_P(Positionen, NeukalkNimmtDenPreisDerKalkulation) {
    test::createSchemaTables(*db, {"sollzeit", "kalkpara", "arbeitsschritte", "fertigungsstufe"});
    articles::costing::registerCostingServices();
    const qint64 stamm = test::insertKeyedRow(*db, QStringLiteral("artikel"), QStringLiteral("art_nid"),
                                              {{QStringLiteral("art_nnr"), 4712}, {QStringLiteral("art_lvk"), true}});
    const qint64 pos = position(1, "001", {{QStringLiteral("adt_nartid2"), stamm}, {QStringLiteral("adt_nartid"), stamm},
                                           {QStringLiteral("adt_nvko"), 10}, {QStringLiteral("adt_nmenge"), 10},
                                           {QStringLiteral("adt_nbreit"), 1000}, {QStringLiteral("adt_nhoch"), 500}});
    const qint64 kalk = test::insertKeyedRow(*db, QStringLiteral("artikel"), QStringLiteral("art_nid"),
                                             {{QStringLiteral("art_nadtid"), pos}, {QStringLiteral("art_nvpe"), 1}});
    for (const QVariantMap& z : {QVariantMap{{QStringLiteral("sol_nte"), 2}, {QStringLiteral("sol_nmenge"), 1}},
                                 QVariantMap{{QStringLiteral("sol_nte"), 3}, {QStringLiteral("sol_ntr"), 30}, {QStringLiteral("sol_nmenge"), 2}}}) {
        QVariantMap v = z;
        v.insert(QStringLiteral("sol_nartid"), kalk);
        v.insert(QStringLiteral("sol_nstdsatz"), 60);
        test::insertKeyedRow(*db, QStringLiteral("sollzeit"), QStringLiteral("sol_nid"), v);
    }
    test::insertKeyedRow(*db, QStringLiteral("kalkpara"), QStringLiteral("kal_nid"),
                         {{QStringLiteral("kal_nartid"), kalk}, {QStringLiteral("kal_npara1"), 10}, {QStringLiteral("kal_npar11"), 1}});
    db::Cursor& c = session->select(QStringLiteral("pos"), QStringLiteral("SELECT * FROM auftragdetail WHERE adt_nid = ?"), {pos});
    neukalk(*session, c, 0);
    // At 10 pieces: 2.00 + r2(r4((30/10 + 6)/60) x 60) = 11.00 labour, 10 % on it.
    EXPECT_EQ(c.value(0, c.fieldIndex(QStringLiteral("adt_nvko"))).toDecimal(), d("12.10"));
    // The totals of the costing: unit and set-up minutes of the set times.
    EXPECT_EQ(c.value(0, c.fieldIndex(QStringLiteral("adt_nsoll_te"))).toDecimal(), d("8"));
    EXPECT_EQ(c.value(0, c.fieldIndex(QStringLiteral("adt_nsoll_tr"))).toDecimal(), d("30"));
    EXPECT_EQ(c.value(0, c.fieldIndex(QStringLiteral("adt_nqm"))).toDecimal(), d("0.5")) << "1000 x 500 mm";
    frame::setArticlePriceCalculator({});
}

TEST_P(Positionen, NeukalkPreisNurBeiFormelUndOhneFix) {
    const qint64 stamm = test::insertKeyedRow(*db, QStringLiteral("artikel"), QStringLiteral("art_nid"),
                                              {{QStringLiteral("art_nnr"), 4711}, {QStringLiteral("art_crev"), QStringLiteral("B")},
                                               {QStringLiteral("art_lvk"), true}});
    const qint64 pos = position(1, "001", {{QStringLiteral("adt_nartid2"), stamm}, {QStringLiteral("adt_nartid"), stamm},
                                           {QStringLiteral("adt_nvko"), 10}, {QStringLiteral("adt_nbreit"), 250},
                                           {QStringLiteral("adt_nmenge"), 3}});
    const qint64 kalk = test::insertKeyedRow(*db, QStringLiteral("artikel"), QStringLiteral("art_nid"),
                                             {{QStringLiteral("art_nadtid"), pos}});
    db::Cursor& c = session->select(QStringLiteral("pos"), QStringLiteral("SELECT * FROM auftragdetail WHERE adt_nid = ?"), {pos});
    const auto feld = [&](const char* f) { return c.value(0, c.fieldIndex(QString::fromUtf8(f))); };

    // Without the costing routine nothing changes.
    try {
        neukalk(*session, c, 0);
        ADD_FAILURE() << "expected the missing routine to be told";
    } catch (const articles::DienstFehlt& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Die Formelkalkulation ist nicht verfügbar."));
    }
    EXPECT_FALSE(session->hasPendingChanges());

    articles::KalkulierenAufruf gesehen;
    articles::KalkDienste dienste;
    dienste.kalkulieren = [&](db::DataSession&, const articles::KalkulierenAufruf& a) {
        gesehen = a;
        return d("123.45");
    };
    articles::setKalkDienste(dienste);
    neukalk(*session, c, 0);
    EXPECT_EQ(gesehen.artnid, kalk) << "the calculation article bound to the position";
    EXPECT_EQ(gesehen.masse.breit, d("250"));
    EXPECT_EQ(gesehen.menge, d("3"));
    EXPECT_EQ(feld("adt_nvko").toDecimal(), d("123.45"));
    EXPECT_EQ(feld("adt_cartnr").toString().trimmed(), QStringLiteral("4711-B"));

    neukalk(*session, c, 0, {.ohneRevision = true});
    EXPECT_EQ(feld("adt_cartnr").toString().trimmed(), QStringLiteral("4711"));

    c.setValue(0, c.fieldIndex(QStringLiteral("adt_nvko")), db::Value::numeric(d("10"), 2));
    neukalk(*session, c, 0, {.lnopreis = true});
    EXPECT_EQ(feld("adt_nvko").toDecimal(), d("10")) << "lnopreis";
    c.setValue(0, c.fieldIndex(QStringLiteral("adt_lfixpreis")), db::Value(true));
    neukalk(*session, c, 0, {.lneukalk = true});
    EXPECT_EQ(feld("adt_nvko").toDecimal(), d("10")) << "fixed price";

    db->exec(QStringLiteral("UPDATE artikel SET art_lvk = ? WHERE art_nid = ?"), {false, stamm});
    c.setValue(0, c.fieldIndex(QStringLiteral("adt_lfixpreis")), db::Value(false));
    neukalk(*session, c, 0);
    EXPECT_EQ(feld("adt_nvko").toDecimal(), d("10")) << "not priced by formula";
    neukalk(*session, c, 0, {.lneukalk = true});
    EXPECT_EQ(feld("adt_nvko").toDecimal(), d("123.45")) << "lneukalk counts as formula";
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT adt_nvko FROM auftragdetail WHERE adt_nid = ?"), {pos}).toDouble(), 10.0)
        << "nothing committed";
}

// A calculation whose bill of material is the master article alone: that line takes the
// position's data and is stored at once; any other bill of material stays as it is.
TEST_P(Positionen, NeukalkUebergibtDieEinzigeStuecklistenzeile) {
    const auto q = [](const char* t) { return QString::fromUtf8(t); };
    articles::KalkDienste dienste;
    dienste.kalkulieren = [](db::DataSession&, const articles::KalkulierenAufruf&) { return Decimal(); };
    articles::setKalkDienste(dienste);
    struct Fall {
        const char* name;
        bool andereKomponente, zweiteZeile;
        const char* kurztext;
        bool uebernommen;
        const char* erwarteterKurztext;
    } const faelle[] = {
        {"one line of the master article", false, false, "", true, "Geländerpfosten"},
        {"its short text is kept", false, false, "Pfosten alt", true, "Pfosten alt"},
        {"a line of another article", true, false, "", false, ""},
        {"two lines", false, true, "", false, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 stamm = test::insertKeyedRow(*db, q("artikel"), q("art_nid"), {{q("art_nnr"), 5}});
        const qint64 pos = position(1, "001", {{q("adt_nartid2"), stamm}, {q("adt_cprodukt"), q("Geländerpfosten")},
                                               {q("adt_mpos"), q("Pfosten\nfeuerverzinkt")}, {q("adt_nbreit"), q("40.5")},
                                               {q("adt_nhoch"), 1200}, {q("adt_ndick"), q("2.25")}, {q("adt_ngew"), q("3.125")},
                                               {q("adt_czgnr"), q("Z-17")}, {q("adt_cmaterial"), q("S235")},
                                               {q("adt_nadrid"), 44}, {q("adt_mdatei"), q("/cad/z17.dxf")}});
        const qint64 kalk = test::insertKeyedRow(*db, q("artikel"), q("art_nid"), {{q("art_nadtid"), pos}});
        const qint64 zeile = test::insertKeyedRow(*db, q("stueckliste"), q("stu_nid"),
                                                  {{q("stu_nartid"), kalk}, {q("stu_nuartid"), f.andereKomponente ? stamm + 1000 : stamm},
                                                   {q("stu_cartbez"), q(f.kurztext)}, {q("stu_nbreit"), 1}});
        if (f.zweiteZeile)
            test::insertKeyedRow(*db, q("stueckliste"), q("stu_nid"), {{q("stu_nartid"), kalk}, {q("stu_nuartid"), 9}});
        db::Cursor& c = session->select(q("pos"), q("SELECT * FROM auftragdetail WHERE adt_nid = ?"), {pos});
        neukalk(*session, c, 0);
        QSqlQuery r = db->exec(q("SELECT stu_cartbez, stu_martbez, stu_nbreit, stu_nhoch, stu_ndick, stu_ngew, stu_cteil, "
                                 "stu_cwerks, stu_nadrid, stu_manhang FROM stueckliste WHERE stu_nid = ?"),
                               {zeile});
        ASSERT_TRUE(r.next());
        EXPECT_EQ(r.value(0).toString().trimmed(), q(f.uebernommen ? f.erwarteterKurztext : f.kurztext));
        EXPECT_EQ(r.value(2).toDouble(), f.uebernommen ? 40.5 : 1.0);
        if (f.uebernommen) {
            EXPECT_EQ(r.value(1).toString(), q("Pfosten\nfeuerverzinkt"));
            EXPECT_EQ(r.value(3).toDouble(), 1200.0);
            EXPECT_EQ(r.value(4).toDouble(), 2.25);
            EXPECT_EQ(r.value(5).toDouble(), 3.125);
            EXPECT_EQ(r.value(6).toString().trimmed(), q("Z-17"));
            EXPECT_EQ(r.value(7).toString().trimmed(), q("S235"));
            EXPECT_EQ(r.value(8).toLongLong(), 44);
            EXPECT_EQ(r.value(9).toString(), q("/cad/z17.dxf"));
        }
        session->close(q("pos"));
    }
}

TEST_P(Positionen, StammpreiseDesPreisblocks) {
    // The price 1, from 2 pieces on the tier price 120.
    const qint64 stamm = test::insertKeyedRow(*db, QStringLiteral("artikel"), QStringLiteral("art_nid"),
                                              {{QStringLiteral("art_nmivk"), QStringLiteral("80.50")},
                                               {QStringLiteral("art_nvk"), 1},
                                               {QStringLiteral("art_nmeng1"), 2},
                                               {QStringLiteral("art_nvk1"), 120}});
    PositionsPreisDaten p;
    stammpreiseLaden(*session, p);  // a free position needs no routine
    EXPECT_EQ(p.mindestpreis, d("0"));
    p.stammartikel = stamm;
    p.menge = d("2");
    EXPECT_THROW(stammpreiseLaden(*session, p), articles::DienstFehlt);
    registerPositionServices();
    stammpreiseLaden(*session, p);
    EXPECT_EQ(p.mindestpreis, d("80.50"));
    EXPECT_EQ(p.stammpreis, d("120"));
}

// `vkpreis` as the program registers it: the tier of the quantity (the greatest tier quantity up
// to it, whatever the order stored) picks its tier price when that is not 0; a document with a
// price group takes the group's row of the article (its tier price, else its price), and the
// article's own prices when the group has no row for it.
TEST_P(Positionen, VerkaufspreisFromTiersAndPriceGroup) {
    const auto zeile = [&](const char* table, const char* key, const QVariantMap& v) {
        return test::insertKeyedRow(*db, QString::fromUtf8(table), QString::fromUtf8(key), v);
    };
    const qint64 art = zeile("artikel", "art_nid",
                             {{QStringLiteral("art_nvk"), QStringLiteral("50")}, {QStringLiteral("art_nmeng1"), 100},
                              {QStringLiteral("art_nvk1"), QStringLiteral("40")}, {QStringLiteral("art_nmeng2"), 10},
                              {QStringLiteral("art_nvk2"), QStringLiteral("45")}, {QStringLiteral("art_nmeng3"), 50}});
    const qint64 ohneGruppe = zeile("auftrag", "auf_nid", {{QStringLiteral("auf_npgpid"), 0}});
    const qint64 gruppe = zeile("auftrag", "auf_nid", {{QStringLiteral("auf_npgpid"), 7}});
    const qint64 fremdeGruppe = zeile("auftrag", "auf_nid", {{QStringLiteral("auf_npgpid"), 8}});
    const qint64 rabattgruppe = zeile("preisgrp", "pgp_nid", {{QStringLiteral("pgp_nrab"), QStringLiteral("10")}});
    const qint64 mitRabatt = zeile("auftrag", "auf_nid", {{QStringLiteral("auf_npgpid"), rabattgruppe}});
    zeile("artpreis", "apr_nid",
          {{QStringLiteral("apr_nartid"), art}, {QStringLiteral("apr_npgpid"), 7}, {QStringLiteral("apr_nvk"), QStringLiteral("48")},
           {QStringLiteral("apr_nvk2"), QStringLiteral("44")}});
    registerPositionServices();
    const VkPreisDienst& vkpreis = vkPreisDienst();
    ASSERT_TRUE(vkpreis);
    const struct {
        const char* name;
        qint64 beleg;
        const char* menge;
        const char* preis;
    } faelle[] = {
        {"below every tier", ohneGruppe, "9", "50"},
        {"tier 10", ohneGruppe, "10", "45"},
        {"tier 50 has no price", ohneGruppe, "60", "50"},
        {"tier 100, stored first", ohneGruppe, "150", "40"},
        {"no document", 0, "10", "45"},
        {"group price", gruppe, "1", "48"},
        {"group tier price", gruppe, "10", "44"},
        {"group without a tier price", gruppe, "150", "48"},
        {"group without a row for the article", fremdeGruppe, "10", "45"},
        {"discount group without a row, on the tier price", mitRabatt, "10", "40.50"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(vkpreis(*session, art, d(f.menge), f.beleg), d(f.preis)) << f.name;
    EXPECT_EQ(vkpreis(*session, art + 99, d("1"), gruppe), d("0")) << "an unknown article";
}

INSTANTIATE_TEST_SUITE_P(Engines, Positionen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::sales
