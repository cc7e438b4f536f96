// The release with its journal, the supplied-material note and its stock issue, the price
// comparison workbook: on every engine.
#include "articles/import/Arbeitsblatt.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "purchase/Registration.h"
#include "purchase/commands/Beistellschein.h"
#include "purchase/commands/Freigabe.h"
#include "purchase/commands/InternerBeleg.h"
#include "purchase/commands/Preisvergleich.h"
#include "purchase/commands/Registration.h"
#include "sales/documents/Registration.h"
#include "schema/Fields.h"
#include "stock/Registration.h"
#include "stock/StockInvariants.h"
#include "tests/purchase/PurchaseTenant.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/SchemaTables.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace mivo;
using db::Value;
using test::dec;
namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;
namespace J = F::journal;
namespace M = F::lagerbewegungen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

class BefehleTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        stock::registerStockServices();
        sales::registerDocumentServices();
        purchase::registerPurchaseServices();
        purchase::commands::registerPurchaseCommandServices();
        tenant_ = &test::PurchaseTenant::forEngine(GetParam());
        // What the article copy of the internal documents writes besides the article.
        static bool angelegt[2] = {false, false};
        if (bool& fertig = angelegt[GetParam() == db::Engine::SQLite ? 0 : 1]; !fertig) {
            for (const char* t : {"stueckliste", "sollzeit", "masartikel", "artschneid", "merkmale", "postexte", "kalkpara", "artzusatz",
                                  "adtzusatz", "zwerte", "zpositionen"})
                if (!db().tableExists(n(t)))
                    test::createSchemaTables(db(), {t});
            fertig = true;
        }
        f_ = std::make_unique<test::StockFixture>(tenant_->db());
        place_ = f_->place(QStringLiteral("Hauptlager"), true);
    }
    void TearDown() override { frame::saveglobsetting(QStringLiteral("Bestellwert für Freigabe"), QStringLiteral("0")); }
    db::Database& db() { return tenant_->db(); }
    qint64 position(qint64 doc, const char* pos, const char* menge, stock::FieldValues more = {}) {
        stock::FieldValues v{{B::bdt_nbesid, Value(doc)}, {B::bdt_npos, Value(n(pos))}, {B::bdt_nmenge, Value::numeric(dec(menge), 3)}};
        v.insert(v.end(), more.begin(), more.end());
        return f_->insert(B::kTable, v);
    }
    std::vector<QString> journal(qint64 doc) {
        std::vector<QString> out;
        QSqlQuery q = db().exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 121 ORDER BY {}", J::jou_mbem, J::kTable, J::jou_naufid,
                                            J::jou_nstatus, J::jou_nid),
                                {doc});
        while (q.next())
            out.push_back(q.value(0).toString().trimmed());
        return out;
    }
    db::Decimal gebucht(qint64 pos) {
        QSqlQuery q = db().exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", M::lag_nmenge, M::kTable, M::lag_nbtdid)
                                    .arg(db().falseLiteral()),
                                {pos});
        db::Decimal sum;
        while (q.next())
            sum = *db::Decimal::add(sum, stock::toDecimal(q.value(0)));
        return sum;
    }
    test::PurchaseTenant* tenant_ = nullptr;
    std::unique_ptr<test::StockFixture> f_;
    qint64 place_ = 0;
};

}  // namespace

TEST_P(BefehleTest, ReleaseRecordsTextAndValueInTheDocumentsCurrency) {
    namespace W = F::waehrung;
    const qint64 chf = f_->insert(W::kTable, {{W::wae_ckbez, Value(QStringLiteral("CHF"))}});
    const qint64 ohneName = f_->insert(W::kTable, {{W::wae_ckbez, Value(QString())}});
    const struct {
        const char* name;
        const char* setting;
        qint64 waeid;
        const char* an;
        const char* aus;
        const char* wert;
    } table[] = {{"value in CHF", "1000", chf, "Freigegeben für 1.234,50CHF", "Freigabe entfernt für 1.234,50CHF", "1234.5"},
                 {"no currency", "1", 0, "Freigegeben für 1.234,50€", "Freigabe entfernt für 1.234,50€", "1234.5"},
                 {"currency without name", "1", ohneName, "Freigegeben für 1.234,50€", "Freigabe entfernt für 1.234,50€", "1234.5"},
                 {"no value asked", "0", chf, "Freigegeben", "Freigabe entfernt", "0"}};
    for (const auto& r : table) {
        SCOPED_TRACE(r.name);
        frame::saveglobsetting(QStringLiteral("Bestellwert für Freigabe"), n(r.setting));
        const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nwaeid, Value(r.waeid)}});
        position(doc, "001", "1", {{B::bdt_npreis, Value::numeric(dec("1234.5"), 2)}});
        db::DataSession session(db());
        db::Cursor& c = session.openTable(n(S::kTable), n(S::kTable), db::OpenSpec::byKey(n(S::bes_nid), doc));
        ASSERT_TRUE(c.first());
        frame::ScriptedMessageService messages;
        EXPECT_EQ(purchase::commands::freigabeGeaendert(db(), c, true), n(r.an));
        EXPECT_EQ(c.value(n(S::bes_nfreiwert)).toDecimal(), dec(r.wert));
        EXPECT_EQ(purchase::commands::freigabeGeaendert(db(), c, false), n(r.aus));
        EXPECT_EQ(c.value(n(S::bes_nfreiwert)).toDecimal(), dec("0"));
        EXPECT_EQ(journal(doc), (std::vector<QString>{n(r.an), n(r.aus)}));
    }
}

// A note made from chosen positions of an order, then issued by the confirmed print's hook as
// often as it is printed without issuing twice.
TEST_P(BefehleTest, SuppliedMaterialNoteIsMadeWholeAndIssuesOnce) {
    const qint64 blech = f_->article(QStringLiteral("Blech"));
    const qint64 lot = f_->parcel(blech, place_, "10");
    const qint64 order = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nadrid, Value(4711)}});
    const qint64 a = position(order, "001", "5", {{B::bdt_nartid, Value(blech)}, {B::bdt_nlplid, Value(place_)}});
    position(order, "002", "2");
    db::DataSession session(db());
    stock::StockContext context = test::stockContext(db());
    frame::ScriptedMessageService messages;

    auto angebot = purchase::commands::beistellAngebot(db(), order);
    ASSERT_EQ(angebot.size(), 2u);
    EXPECT_EQ(angebot[0].menge, dec("5"));
    const int vorher = f_->count(S::kTable);
    const struct {
        const char* name;
        const char* menge;
        bool auswahl;
        qint64 quelle;
        const char* fehler;
    } falsch[] = {{"negative quantity", "-1", true, order, "darf nicht negativ sein"},
                  {"nothing chosen", "3", false, order, "Keine Positionen"},
                  {"source gone", "3", true, 999999, "interner Fehler"}};
    for (const auto& r : falsch) {
        SCOPED_TRACE(r.name);
        auto zeilen = angebot;
        zeilen[0].menge = dec(r.menge);
        zeilen[0].auswahl = zeilen[1].auswahl = r.auswahl;
        const auto e = purchase::commands::beistellscheinAnlegen(session, context, r.quelle, {}, zeilen);
        EXPECT_EQ(e.besid, 0);
        EXPECT_TRUE(e.fehler.contains(n(r.fehler))) << e.fehler.toStdString();
        EXPECT_EQ(f_->count(S::kTable), vorher);
    }
    EXPECT_TRUE(purchase::commands::beistellscheine(db(), order).empty());

    angebot[0].menge = dec("3");
    angebot[1].auswahl = false;
    db::DataSession neu(db());
    const auto e = purchase::commands::beistellscheinAnlegen(neu, context, order, {}, angebot);
    ASSERT_NE(e.besid, 0) << e.fehler.toStdString();
    EXPECT_EQ(f_->value(S::kTable, e.besid, S::bes_nstatus).toInt(), 6);
    EXPECT_EQ(f_->value(S::kTable, e.besid, S::bes_ndach).toInt(), order);
    EXPECT_EQ(f_->value(S::kTable, e.besid, S::bes_nadrid).toInt(), 4711);
    const auto scheine = purchase::commands::beistellscheine(db(), order);
    ASSERT_EQ(scheine.size(), 1u);
    EXPECT_EQ(scheine[0].besid, e.besid);
    ASSERT_EQ(f_->count(B::kTable, db::sqlText(u"{} = ?", B::bdt_nbesid), {e.besid}), 1);
    QSqlQuery q = db().exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", B::bdt_nid, B::bdt_nmenge, B::bdt_nparent3, B::kTable, B::bdt_nbesid),
                            {e.besid});
    ASSERT_TRUE(q.next());
    const qint64 pos = q.value(0).toLongLong();
    EXPECT_EQ(stock::toDecimal(q.value(1)), dec("3"));
    EXPECT_EQ(q.value(2).toLongLong(), a);

    ASSERT_TRUE(sales::print::nachdruckdienste().buchbeistell);
    for (int druck = 0; druck < 2; ++druck) {
        db::DataSession s(db());
        ASSERT_TRUE(sales::print::nachdruckdienste().buchbeistell(s, e.besid));
        EXPECT_EQ(gebucht(pos), dec("-3"));
        EXPECT_EQ(f_->stock(lot), dec("7"));
    }
    EXPECT_TRUE(stock::checkStockInvariants(db(), blech).isEmpty());
}

// Three suppliers' requests of one number: blocks at H, Q and Z with the prices of the position
// of the same number; a request without the number leaves its row empty.
TEST_P(BefehleTest, PriceComparisonBlocksPerSupplier) {
    namespace A = F::adresse;
    const auto anfrage = [&](const char* name, const char* rabatt) {
        const qint64 adr = f_->insert(A::kTable, {{A::adr_cmatch, Value(n(name))}});
        return f_->insert(S::kTable, {{S::bes_nstatus, Value(1)}, {S::bes_nextid, Value(QStringLiteral("PA-7"))}, {S::bes_nadrid, Value(adr)},
                                      {S::bes_mans, Value::memo(n(name) + QStringLiteral(" GmbH\nStraße 1"))},
                                      {S::bes_nrab, Value::numeric(dec(rabatt), 2)}});
    };
    const qint64 c = anfrage("Chrom", "0"), a = anfrage("Alu", "10"), b = anfrage("Blech", "0");
    const auto preis = [](const char* p) { return stock::FieldValues{{B::bdt_npreis, Value::numeric(dec(p), 2)}}; };
    position(a, "001", "4", preis("2.5"));
    position(a, "002", "1", preis("100"));
    position(b, "001", "4", preis("3"));
    position(c, "002", "1", preis("90"));
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("vergleich.xlsx"));
    const auto e = purchase::commands::preisvergleich(db(), a, datei);
    ASSERT_TRUE(e.ok()) << e.fehler.toStdString();
    EXPECT_EQ(e.bloecke, 3);
    const articles::BlattLesen gelesen = articles::leseXlsx(datei);
    ASSERT_TRUE(gelesen.blatt) << gelesen.fehler.toStdString();
    const articles::Arbeitsblatt& w = *gelesen.blatt;
    const auto zelle = [&](int zeile, int spalte) {
        for (int i = 0; i < w.zeilenAnzahl(); ++i)
            if (w.zeilenNummer(i) == zeile)
                return w.zelle(i, spalte);
        return QVariant();
    };
    EXPECT_EQ(zelle(0, 0).toString(), QStringLiteral("Preisvergleich Anfrage-Nr.:PA-7"));
    // Alu, Blech, Chrom by name, from columns H, Q and Z.
    const struct {
        int spalte;
        const char* kopf;
        QVariant gp1, gp2;
        double zwischensumme, gesamt;
    } bloecke[] = {{7, "Alu GmbH", 10.0, 100.0, 110, 99}, {16, "Blech GmbH", 12.0, QVariant(), 12, 12}, {25, "Chrom GmbH", QVariant(), 90.0, 90, 90}};
    for (const auto& blk : bloecke) {
        SCOPED_TRACE(blk.kopf);
        EXPECT_EQ(zelle(1, blk.spalte).toString(), n(blk.kopf));
        EXPECT_EQ(zelle(2, blk.spalte).toString(), QStringLiteral("Preis/PE"));
        EXPECT_EQ(zelle(2, blk.spalte + 7).toString(), QStringLiteral("GP"));
        EXPECT_EQ(zelle(3, blk.spalte + 7), blk.gp1);
        EXPECT_EQ(zelle(4, blk.spalte + 7), blk.gp2);
        EXPECT_DOUBLE_EQ(zelle(5, blk.spalte + 7).toDouble(), blk.zwischensumme);
        EXPECT_DOUBLE_EQ(zelle(9, blk.spalte + 7).toDouble(), blk.gesamt);
    }
    EXPECT_EQ(zelle(5, 3).toString(), QStringLiteral("Zwischensumme"));
    EXPECT_EQ(zelle(9, 3).toString(), QStringLiteral("Gesamt"));
}

// "int. Auftrag" and "int. Anfrage": a new sales document of the kind with the reference text,
// its positions and a copy of each article bound to its position; without a number nothing.
TEST_P(BefehleTest, InternalSalesDocumentIsMadeWhole) {
    namespace A = F::auftrag;
    namespace P = F::auftragdetail;
    namespace N = F::nummern;
    namespace R = F::artikel;
    namespace U = F::umsatzsteuer;
    f_->insert(N::kTable, {{N::num_ckey, Value("IA")}, {N::num_cmaske, Value("IA-####")}, {N::num_nvon, Value(1)}, {N::num_nbis, Value(9999)},
                           {N::num_ntyp, Value(1)}});
    f_->insert(U::kTable, {{U::ums_nart, Value(1)}, {U::ums_nguel, Value(QDate(2000, 1, 1))}});
    const qint64 ust = f_->insert(U::kTable, {{U::ums_nart, Value(1)}, {U::ums_nguel, Value(QDate(2020, 1, 1))}});
    f_->insert(U::kTable, {{U::ums_nart, Value(1)}, {U::ums_nguel, Value(QDate::currentDate().addDays(30))}});
    EXPECT_EQ(purchase::commands::aktuelleUmsatzsteuer(db(), QDate::currentDate()), ust);
    EXPECT_EQ(purchase::commands::internerBezug(QStringLiteral(" B-7 "), QStringLiteral("A-1  ")), QStringLiteral("B-7 (A-1)"));
    EXPECT_EQ(purchase::commands::internerBezug(QStringLiteral("B-7"), {}), QStringLiteral("B-7 ()"));
    const qint64 laser = f_->article(QStringLiteral("Laserteil"), 1, {{R::art_nfert, Value(5)}});
    const qint64 doc = f_->insert(S::kTable, {{S::bes_nstatus, Value(0)}, {S::bes_nextid, Value("B-7")}, {S::bes_caufnr, Value("A-1")}});
    position(doc, "002", "3", {{B::bdt_mpos, Value::memo(QStringLiteral("Winkel\nverzinkt"))}, {B::bdt_npreis, Value::numeric(dec("4.5"), 2)}});
    position(doc, "001", "1", {{B::bdt_mpos, Value::memo(QStringLiteral("Blech"))}, {B::bdt_nartid, Value(laser)}});
    const struct {
        const char* name;
        purchase::commands::InternerBelegArt art;
        std::vector<const char*> reihenfolge;
    } faelle[] = {{"internal order", purchase::commands::InternerBelegArt::Auftrag, {"001", "002"}},
                  {"internal inquiry", purchase::commands::InternerBelegArt::Anfrage, {"002", "001"}}};
    for (const auto& r : faelle) {
        SCOPED_TRACE(r.name);
        db::DataSession session(db());
        frame::ScriptedMessageService messages;
        const auto e = purchase::commands::internerBeleg(session, doc, r.art, QStringLiteral("IA"));
        ASSERT_NE(e.aufid, 0) << e.fehler.toStdString();
        EXPECT_EQ(f_->value(A::kTable, e.aufid, A::auf_nstatus).toInt(), int(r.art));
        EXPECT_TRUE(f_->value(A::kTable, e.aufid, A::auf_cfaufnr).toString().startsWith(QStringLiteral("IA-")));
        EXPECT_EQ(f_->value(A::kTable, e.aufid, A::auf_ckonr).toString().trimmed(), QStringLiteral("B-7 (A-1)"));
        EXPECT_EQ(f_->value(A::kTable, e.aufid, A::auf_nust).toInt(), ust);
        EXPECT_EQ(f_->value(A::kTable, e.aufid, A::auf_lintern).toBool(), r.art == purchase::commands::InternerBelegArt::Auftrag);
        QSqlQuery q = db().exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? ORDER BY {}", P::adt_nid, P::adt_npos, P::adt_crnr, P::adt_cprodukt,
                                            P::kTable, P::adt_naufid, P::adt_nid),
                                {e.aufid});
        std::vector<QString> reihe;
        qint64 blechPos = 0;
        while (q.next()) {
            reihe.push_back(q.value(1).toString().trimmed());
            EXPECT_EQ(q.value(2).toString().trimmed(), QStringLiteral("B-7 (A-1)/") + q.value(1).toString().trimmed());
            if (q.value(3).toString().trimmed() == u"Blech")
                blechPos = q.value(0).toLongLong();
        }
        ASSERT_EQ(reihe.size(), 2u);
        EXPECT_EQ(reihe[0], n(r.reihenfolge[0]));
        ASSERT_NE(blechPos, 0);
        // The laser part becomes a laser calculation bound to the new position.
        QSqlQuery k = db().exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", R::art_nfert, R::kTable, R::art_nadtid), {blechPos});
        ASSERT_TRUE(k.next());
        EXPECT_EQ(k.value(0).toInt(), 3);
    }
    // A folder without a number range makes nothing, positions and copies included.
    const int auftraege = f_->count(A::kTable), positionen = f_->count(P::kTable), artikel = f_->count(R::kTable);
    db::DataSession session(db());
    frame::ScriptedMessageService messages;
    const auto e = purchase::commands::internerBeleg(session, doc, purchase::commands::InternerBelegArt::Auftrag, QStringLiteral("OHNE"));
    EXPECT_EQ(e.aufid, 0);
    EXPECT_FALSE(e.fehler.isEmpty());
    EXPECT_EQ(f_->count(A::kTable), auftraege);
    EXPECT_EQ(f_->count(P::kTable), positionen);
    EXPECT_EQ(f_->count(R::kTable), artikel);
}

INSTANTIATE_TEST_SUITE_P(Engines, BefehleTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
