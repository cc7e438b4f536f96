// WS-Cad parts lists read through mdbtools (its mdb-json stands in from the fixtures: no tool here
// writes Access files) and imported into purchase orders on both engines: the parts table named
// by WSCADTRANSLATE2 or "mat", the suppliers, the search, one order per ticked supplier with its
// own number, positions 001…, units and prices, the supplier's address, a refused write leaving
// nothing.
#include "exchange/cad/Wscad.h"
#include "tests/purchase/fromlist/FromListFixture.h"

#include <QDir>

using namespace mivo;
using namespace mivo::exchange::cad;

namespace {

namespace F = mivo::fields;
namespace B = F::bestell;
namespace D = F::bestelldetails;
using test::u8;

const QString kFixtures = QStringLiteral(MIVO_CAD_FIXTURES);
QString mdb(const char* name) { return kFixtures + QStringLiteral("/wscad/") + u8(name); }

// The stand-in for mdb-json goes first on the search path.
struct MdbtoolsAttrappe {
    MdbtoolsAttrappe() : vorher(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(kFixtures + QStringLiteral("/mdbtools:")) + vorher); }
    ~MdbtoolsAttrappe() { qputenv("PATH", vorher); }
    QByteArray vorher;
};

QStringList namen(const std::vector<WscadTeil>& teile) {
    QStringList n;
    for (const WscadTeil& t : teile)
        n << t.bauteilname.trimmed();
    return n;
}

}  // namespace

TEST(Wscad, PartsTableNamedByTheTranslationOrMat) {
    MdbtoolsAttrappe attrappe;
    const WscadDatei w = wscadLesen(mdb("projekt.mdb"), false);
    ASSERT_TRUE(w.gelesen) << w.grund.toStdString();
    EXPECT_EQ(w.tabelle, "Mat") << "the row with type, dbtype and alias 0";
    ASSERT_EQ(w.teile.size(), 15u);
    EXPECT_EQ(w.teile[0].bauteilname, u8("Schütz 1 "));
    EXPECT_EQ(w.teile[0].hersteller, " Hager");
    EXPECT_EQ(w.teile[0].anzahl, 1.0);
    EXPECT_EQ(w.teile[12].anzahl, std::nullopt) << "a missing quantity stays unset";
    EXPECT_EQ(w.teile[13].memofeld, "ersetzt");

    EXPECT_FALSE(wscadLesen(mdb("ohne_uebersetzung.mdb"), false).gelesen) << "the search refuses a file without translation";
    const WscadDatei ersatz = wscadLesen(mdb("ohne_uebersetzung.mdb"), true);
    EXPECT_TRUE(ersatz.gelesen);
    EXPECT_EQ(ersatz.tabelle, "mat");
    EXPECT_EQ(ersatz.teile.size(), 2u);

    QTemporaryDir leer;
    QFile kein(leer.filePath(u8("kein.mdb")));
    ASSERT_TRUE(kein.open(QIODevice::WriteOnly));
    kein.write("kein Access");
    kein.close();
    for (const QString& datei : {kein.fileName(), leer.filePath(u8("fehlt.mdb"))}) {
        const WscadDatei w2 = wscadLesen(datei, true);
        EXPECT_FALSE(w2.gelesen) << datei.toStdString();
        EXPECT_FALSE(w2.grund.isEmpty());
    }
}

TEST(Wscad, SuppliersAndSearch) {
    MdbtoolsAttrappe attrappe;
    const WscadDatei w = wscadLesen(mdb("projekt.mdb"), false);
    EXPECT_EQ(wscadLieferanten(w.teile), (QStringList{u8("Elektro Nord"), u8("Kabel Süd"), u8("Schaltbau")}));
    EXPECT_EQ(wscadSuchen(w.teile, {}).size(), 14u) << "every part without remark";
    EXPECT_FALSE(namen(wscadSuchen(w.teile, {})).contains(u8("Klemme")));
    EXPECT_EQ(namen(wscadSuchen(w.teile, {u8(" schütz 1"), {}, {}, {}})), (QStringList{u8("Schütz 1"), u8("Schütz 10"), u8("Schütz 11"), u8("Schütz 12")}));
    EXPECT_EQ(namen(wscadSuchen(w.teile, {{}, u8("nym"), {}, u8("süd")})), (QStringList{u8("Kabel NYM")}));
    EXPECT_TRUE(wscadSuchen(w.teile, {{}, {}, u8("Siemens"), {}}).empty());
}

class WscadImport : public test::FromListFixture {
protected:
    void SetUp() override {
        FromListFixture::SetUp();
        namespace E = F::mengeneinheit;
        for (const auto& [id, name] : {std::pair{1, "Stk"}, std::pair{2, "Stück"}, std::pair{3, "m"}, std::pair{4, "Rolle"}, std::pair{5, "Rolle "}})
            f->insert(E::kTable, {{E::ein_nid, id}, {E::ein_cbez, u8(name)}});
        teile = wscadLesen(mdb("projekt.mdb"), false).teile;
    }
    WscadBestellungen bestellen(const QStringList& lieferanten, bool preise = true) {
        WscadAuftrag a;
        a.teile = teile;
        a.lieferanten = lieferanten;
        a.projekt = 77;
        a.projektnr = u8("P-2026-1");
        a.preise = preise;
        a.schluessel = u8("B1");
        a.ordner = ordner(12, "B1");
        a.bearbeiter = kUser;
        db::DataSession s(db());
        if (hook)
            s.pipeline().add(hook.get());
        auto e = wscadBestellen(s, a);
        if (hook)
            s.pipeline().remove(hook.get());
        return e;
    }
    std::vector<QString> spalte(qint64 besid, const char* feld) {
        std::vector<QString> out;
        for (qint64 id : ids(D::kTable, D::bdt_nid, u8("bdt_nbesid = ?"), {besid}))
            out.push_back(wert(D::kTable, id, feld).toVariant().toString());
        return out;
    }
    MdbtoolsAttrappe attrappe;
    std::vector<WscadTeil> teile;
    std::unique_ptr<test::FailingInsert> hook;
};

TEST_P(WscadImport, TwoTickedSuppliersGiveTwoNumberedOrders) {
    const qint64 nord = f->insert(F::adresse::kTable, {{F::adresse::adr_cmatch, u8("ELEKTRO NORD GmbH")}});
    const WscadBestellungen e = bestellen({u8("Elektro Nord"), u8("Schaltbau")});
    ASSERT_TRUE(e.fehler.isEmpty()) << e.fehler.toStdString();
    ASSERT_EQ(e.ids.size(), 2u);
    EXPECT_EQ(wert(B::kTable, e.ids[0], B::bes_nextid).toVariant().toString(), "B-0001");
    EXPECT_EQ(wert(B::kTable, e.ids[1], B::bes_nextid).toVariant().toString(), "B-0002");
    EXPECT_EQ(wert(B::kTable, e.ids[0], B::bes_nadrid).toVariant().toLongLong(), nord) << "the short name contains the supplier's, any case";
    EXPECT_EQ(wert(B::kTable, e.ids[1], B::bes_mans).toVariant().toString(), "Schaltbau") << "no address: the name as address text";
    EXPECT_EQ(wert(B::kTable, e.ids[0], B::bes_caufnr).toVariant().toString(), "P-2026-1");
    EXPECT_EQ(wert(B::kTable, e.ids[0], B::bes_naufid).toVariant().toLongLong(), 77);
    EXPECT_EQ(anzahl(F::katzuordnung::kTable, u8("akt_nzuord IN (?, ?) AND akt_nstatus = 12"), {e.ids[0], e.ids[1]}), 2);

    std::vector<QString> nummern;
    for (int i = 1; i <= 12; ++i)
        nummern.push_back(QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(spalte(e.ids[0], D::bdt_npos), nummern) << "twelve parts: 001 to 012";
    EXPECT_EQ(spalte(e.ids[0], D::bdt_mpos)[0], u8("Schütz 1\rHager"));
    EXPECT_EQ(spalte(e.ids[0], D::bdt_mtext2)[0], u8("ES001"));
    EXPECT_EQ(spalte(e.ids[0], D::bdt_neinid)[0], u8("1"));
    EXPECT_EQ(spalte(e.ids[0], D::bdt_neinid2)[1], u8("3"));
    EXPECT_DOUBLE_EQ(spalte(e.ids[0], D::bdt_npreis)[3].toDouble(), 5.0);
    EXPECT_EQ(anzahl(B::kTable), 2) << "the unticked supplier gets no order";
}

TEST_P(WscadImport, UnitsQuantitiesAndPricesDefaults) {
    const WscadBestellungen e = bestellen({u8("Kabel Süd")}, false);
    ASSERT_EQ(e.ids.size(), 1u);
    const auto einheiten = spalte(e.ids[0], D::bdt_neinid);
    EXPECT_EQ(einheiten[0], u8("2")) << "\"Rolle\" matches two units: unit 2";
    EXPECT_DOUBLE_EQ(spalte(e.ids[0], D::bdt_nmenge)[0].toDouble(), 1.0) << "a missing quantity is 1";
    EXPECT_DOUBLE_EQ(spalte(e.ids[0], D::bdt_nmenge)[1].toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(spalte(e.ids[0], D::bdt_npreis)[0].toDouble(), 0.0) << "prices not taken over";
}

TEST_P(WscadImport, SupplierAddressByShortNameThenByFolder) {
    namespace A = F::adresse;
    namespace K = F::kategorien;
    namespace Z = F::katzuordnung;
    const qint64 a1 = f->insert(A::kTable, {{A::adr_cmatch, u8("Schaltbau GmbH")}});
    EXPECT_EQ(wscadLieferantenadresse(db(), u8("Schaltbau")), a1);
    const qint64 a2 = f->insert(A::kTable, {{A::adr_cmatch, u8("Schaltbau Service")}});
    EXPECT_EQ(wscadLieferantenadresse(db(), u8("Schaltbau")), 0) << "two without folder";
    const qint64 lieferanten = f->insert(K::kTable, {{K::kat_ntyp, 1}, {K::kat_nart, 2}, {K::kat_ctext, u8("Lieferanten")}});
    f->insert(Z::kTable, {{Z::akt_nkatid, lieferanten}, {Z::akt_nzuord, a2}, {Z::akt_nstatus, 1}});
    EXPECT_EQ(wscadLieferantenadresse(db(), u8("Schaltbau")), a2) << "the one in a supplier folder";
    EXPECT_EQ(wscadLieferantenadresse(db(), u8("50%_")), 0) << "wildcards in the name are plain text";
    EXPECT_EQ(wscadLieferantenadresse(db(), QString()), 0);
}

TEST_P(WscadImport, RefusedPositionLeavesNothing) {
    hook = std::make_unique<test::FailingInsert>(D::kTable, 5);
    const WscadBestellungen e = bestellen({u8("Elektro Nord"), u8("Schaltbau")});
    EXPECT_FALSE(e.fehler.isEmpty());
    EXPECT_TRUE(e.ids.empty());
    EXPECT_EQ(anzahl(B::kTable), 0);
    EXPECT_EQ(anzahl(D::kTable), 0);
    EXPECT_EQ(anzahl(F::katzuordnung::kTable, u8("akt_nstatus = 12")), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, WscadImport, ::testing::ValuesIn(test::engines()), test::EngineParamName());
