// The construction program's article export read through mdbtools (its mdb-json stands in from
// the fixtures) and matched to this system's articles: the profile types split off, exact
// numbers before prefixes, the first positive price, surface, price class, supplier price and
// the seals' cost type on both engines; the article sync's transfer of one article.
#include "exchange/cad/LogikalArtikelabgleich.h"
#include "exchange/cad/LogikalArtikeldaten.h"
#include "tests/exchange/cad/LogikalFixture.h"

using namespace mivo;
using namespace mivo::exchange::cad;

namespace {

namespace F = mivo::fields;
namespace A = F::artikel;
namespace L = F::artlief;
using test::u8;
using stock::FieldValues;
using db::Value;

// Flattens the candidates to "part/colour" in their given order, so one comparison checks both
// choice and order. A candidate without a colour row ends in the slash.
QStringList nummern(const std::vector<LogikalKandidat>& k) {
    QStringList r;
    for (const LogikalKandidat& c : k)
        r << c.teil->nummer + QLatin1Char('/') + (c.farbe ? c.farbe->nummer : QString());
    return r;
}

// Reads the export once per test into `daten` and sets up the rows its names are to be matched
// with. Tests may change `daten` in memory to play a later export without touching the file.
class LogikalExport : public test::LogikalFixture {
protected:
    void SetUp() override {
        // The base has to run first: it copies the export into the program folder and creates `f`
        // and `session`, which the lines below use.
        LogikalFixture::SetUp();
        QString fehler;
        auto d = logikalArtikeldatenLesen(logikalArtikeldatei(), fehler);
        // A failed assertion here keeps the test body from running, so the tests can rely on
        // `daten` being filled.
        ASSERT_TRUE(d) << fehler.toStdString();
        daten = std::move(*d);
        // Two addresses share the short name and the id of the first is kept, which lets a test
        // tell which of them was matched.
        lieferant = f->insert(F::adresse::kTable, {{F::adresse::adr_cmatch, Value(u8("Alu Nord"))}});
        f->insert(F::adresse::kTable, {{F::adresse::adr_cmatch, Value(u8("Alu Nord"))}});
        // The name equals the export's colour text "RAL 7016", and the surface is found through
        // that text.
        oberflaeche = session->insertRow(QString::fromUtf8(F::oberflaeche::kTable), {{QString::fromLatin1(F::oberflaeche::obf_cbez), u8("RAL 7016")}});
        // The discount of 10 set here is expected again in the supplier price's `arl_nrab`.
        klasse = f->insert(F::preisklassen::kTable, {{F::preisklassen::prk_cbez, Value(u8("PK A"))}, {F::preisklassen::prk_nrab, Value(10)}});
    }
    qint64 artikel(const char* nr) { return f->insert(A::kTable, {{A::art_nnr, Value(u8(nr))}}); }
    // getartdata as the import runs it: values and purchase data written in one go.
    void getartdata(qint64 artid, const char* nr, bool profil) {
        // The values come from `daten` and from lookups in the database, and nothing is stored
        // until the next call. Without purchase data a null pointer is passed on, and the article
        // gets no supplier price.
        const LogikalArtikelwerte w = logikalArtikelwerte(db(), daten, u8(nr), profil, kKostenart, kDichtungen);
        logikalArtikelSchreiben(*session, artid, w.werte, w.einkauf ? &*w.einkauf : nullptr, profil);
    }
    // The two cost types have to differ, or the seal test could not tell which one was chosen.
    // They are passed in as plain ids; no rows are created for them.
    static constexpr qint64 kKostenart = 41, kDichtungen = 45;
    LogikalArtikeldaten daten;
    qint64 lieferant = 0, oberflaeche = 0, klasse = 0;
};

}  // namespace

TEST_P(LogikalExport, ProfileTypesSplitOffAndExactNumbersFirst) {
    EXPECT_EQ(daten.artikel.size(), 5u) << "the type 31 row went to the profiles";
    EXPECT_EQ(daten.farben.value(1), u8("RAL 7016")) << "first line of the short description";
    EXPECT_EQ(daten.lieferanten.value(1), u8("Alu Nord"));
    EXPECT_TRUE(logikalKandidatenNachTeil(daten, u8("P31"), false).empty()) << "type 31 only as profile";
    // The same number that gave nothing above is found once the profile flag is set, so the flag
    // decides which set is searched.
    EXPECT_EQ(nummern(logikalKandidatenNachTeil(daten, u8("P31"), true)), QStringList{u8("P31/P31 7016")});

    struct Fall {
        const char* nummer;
        QStringList erwartet;
        double preis;
    };
    // An exact hit stands alone: "K12" does not bring K120 along, and blanks around the number are
    // ignored. Without an exact hit prefixes count in both directions: "K1" begins both K120 and
    // K12, while "K1200" begins with either. In both cases K120 comes first, so its price 7 wins
    // over the 5 of K12.
    for (const Fall& c : {Fall{"K12", {u8("K12/K12")}, 5.0}, Fall{" K12 ", {u8("K12/K12")}, 5.0},
                          Fall{"K1", {u8("K120/K120"), u8("K12/K12")}, 7.0}, Fall{"K1200", {u8("K120/K120"), u8("K12/K12")}, 7.0},
                          Fall{"X9", {}, 0.0}}) {
        const auto k = logikalKandidatenNachTeil(daten, u8(c.nummer), false);
        EXPECT_EQ(nummern(k), c.erwartet) << c.nummer;
        const LogikalKandidat* w = logikalWahl(k);
        // No candidates means no choice, which the table of cases writes as price 0.
        EXPECT_EQ(w ? w->farbe->preis : 0.0, c.preis) << c.nummer;
    }
    const LogikalKandidat* p600 = logikalWahl(logikalKandidatenNachTeil(daten, u8("P600"), true));
    ASSERT_TRUE(p600);
    EXPECT_EQ(p600->farbe->id, 201) << "the first row with a price above 0";
}

TEST_P(LogikalExport, ProfileWithSupplierPriceSurfaceAndPriceClass) {
    // The article starts with nothing but its number, so the values checked below come from the
    // transfer.
    const qint64 id = artikel("P600");
    getartdata(id, "P600", true);
    EXPECT_EQ(wert(A::kTable, id, A::art_nek).toDouble(), 12.0);
    EXPECT_EQ(wert(A::kTable, id, A::art_nobfid).toInt(), oberflaeche);
    EXPECT_EQ(wert(A::kTable, id, A::art_nprkid).toInt(), klasse);
    EXPECT_EQ(wert(A::kTable, id, A::art_ngew).toDouble(), 1.5);
    EXPECT_EQ(wert(A::kTable, id, A::art_ngewart).toInt(), 2);
    EXPECT_TRUE(wert(A::kTable, id, A::art_lhoch).toBool());
    EXPECT_EQ(wert(A::kTable, id, A::art_nhoch).toDouble(), 6000.0);
    EXPECT_EQ(wert(A::kTable, id, A::art_nbhoch).toDouble(), 6000.0);
    EXPECT_EQ(wert(A::kTable, id, A::art_neinid2).toInt(), 26) << "packing unit 3 of a profile";
    EXPECT_EQ(wert(A::kTable, id, A::art_ngrpid).toInt(), kKostenart);
    // This has to be fatal: the query below has no condition and takes the id of the one row there
    // is.
    ASSERT_EQ(anzahl(L::kTable), 1) << "two addresses of the short name: the first";
    const qint64 arl = eins(QStringLiteral("SELECT arl_nid FROM artlief")).toLongLong();
    EXPECT_EQ(wert(L::kTable, arl, L::arl_nadrid).toInt(), lieferant);
    // Trimmed because the stored text may come back padded to the column's width.
    EXPECT_EQ(wert(L::kTable, arl, L::arl_cartnr).toString().trimmed(), u8("P600"));
    EXPECT_EQ(wert(L::kTable, arl, L::arl_npreis).toDouble(), 12.0);
    EXPECT_EQ(wert(L::kTable, arl, L::arl_nvpe).toDouble(), 6.0);
    // The price for the whole pack: 12 per unit times 6 units is 72.
    EXPECT_EQ(wert(L::kTable, arl, L::arl_npreis2).toDouble(), 72.0);
    EXPECT_EQ(wert(L::kTable, arl, L::arl_nrab).toDouble(), 10.0);

    // Entry 1 is the row chosen for P600, since its new price arrives in the article. The pack
    // price follows: 13 times 6 is 78. Reading through the old `arl` also shows that the row was
    // changed in place and not replaced.
    daten.profilfarben[1].preis = 13;  // a changed price in a later export
    getartdata(id, "P600", true);
    EXPECT_EQ(anzahl(L::kTable), 1) << "the supplier price is updated, not added";
    EXPECT_EQ(wert(L::kTable, arl, L::arl_npreis2).toDouble(), 78.0);
    EXPECT_EQ(wert(A::kTable, id, A::art_nek).toDouble(), 13.0);
}

TEST_P(LogikalExport, SealsCostTypeAndNumbersWithoutData) {
    struct Fall {
        const char* nummer;
        int kostenart;
        double ek, vpe;
    };
    // The same path with two outcomes: D21 counts as a seal and gets the seals' cost type, while
    // B100 keeps the general one.
    for (const Fall& c : {Fall{"D21", int(kDichtungen), 2.0, 1.0}, Fall{"B100", int(kKostenart), 3.5, 10.0}}) {
        const qint64 id = artikel(c.nummer);
        getartdata(id, c.nummer, false);
        EXPECT_EQ(wert(A::kTable, id, A::art_ngrpid).toInt(), c.kostenart) << c.nummer;
        EXPECT_EQ(wert(A::kTable, id, A::art_nek).toDouble(), c.ek) << c.nummer;
        EXPECT_EQ(wert(A::kTable, id, A::art_neinid2).toInt(), 0) << "no bundle unit without the profile flag";
        // Selected by article, because after the second case the table holds a supplier price for
        // each of the two.
        EXPECT_EQ(eins(QStringLiteral("SELECT arl_nvpe FROM artlief WHERE arl_nartid = ?"), {id}).toDouble(), c.vpe) << c.nummer;
    }
    // The price 4 is set beforehand so that an overwrite with 0 would show. The cost type is
    // written even though the export has no row for X9.
    const qint64 ohne = f->insert(A::kTable, {{A::art_nnr, Value(u8("X9"))}, {A::art_nek, Value(4)}});
    getartdata(ohne, "X9", false);
    EXPECT_EQ(wert(A::kTable, ohne, A::art_nek).toDouble(), 4.0) << "no row: the prices stay";
    EXPECT_EQ(wert(A::kTable, ohne, A::art_ngrpid).toInt(), kKostenart);
    const qint64 z50 = artikel("Z50");
    getartdata(z50, "Z50", false);
    EXPECT_EQ(anzahl(L::kTable, QStringLiteral("arl_nartid = ?"), {z50}), 0) << "a supplier without address gives no supplier price";
}

TEST_P(LogikalExport, ArticleSyncTransfersOneArticle) {
    namespace KF = F::kdfelder;
    // The short name "Anders" does not match the supplier, but the custom field does. SetUp has
    // already stored two addresses named "Alu Nord", so the final check also shows that the custom
    // field goes before the short name.
    const qint64 adresse = f->insert(F::adresse::kTable, {{F::adresse::adr_cmatch, Value(u8("Anders"))}});
    f->insert(KF::kTable, {{KF::kdf_nadrid, Value(adresse)}, {KF::kdf_cvalue, Value(u8("Alu Nord"))}});
    // The middle word is the program's number and the last one picks the colour row. The price 1
    // is a marker that has to survive the refused calls.
    const qint64 id = f->insert(A::kTable, {{A::art_nnr, Value(u8("ABC P600 7016"))}, {A::art_nek, Value(1)}});
    QString fehler;
    // "4711" is a single word and carries no program number; "ABC X9 1" carries X9, which the
    // export does not have.
    for (const char* nr : {"4711", "ABC X9 1"}) {
        EXPECT_FALSE(setArtikelData(*session, logikalArtikeldatei(), id, u8(nr), true, fehler)) << nr;
        EXPECT_FALSE(fehler.isEmpty());
    }
    // A third way to fail: the number is good, but the export file is missing. Only after all
    // three are the marker price and the empty supplier table checked.
    EXPECT_FALSE(setArtikelData(*session, programm.filePath(u8("fehlt.mdb")), id, u8("ABC P600 7016"), true, fehler));
    EXPECT_EQ(wert(A::kTable, id, A::art_nek).toDouble(), 1.0) << "nothing written";
    EXPECT_EQ(anzahl(L::kTable), 0);

    ASSERT_TRUE(setArtikelData(*session, logikalArtikeldatei(), id, u8("ABC P600 7016"), true, fehler)) << fehler.toStdString();
    EXPECT_EQ(wert(A::kTable, id, A::art_nek).toDouble(), 12.0) << "the colour row 7016, not the first of P600";
    EXPECT_EQ(eins(QStringLiteral("SELECT arl_npreis2 FROM artlief WHERE arl_nartid = ?"), {id}).toDouble(), 72.0);
    EXPECT_EQ(eins(QStringLiteral("SELECT arl_nadrid FROM artlief WHERE arl_nartid = ?"), {id}).toLongLong(), adresse)
        << "the supplier through its custom field";
}

TEST_P(LogikalExport, ArticleImportTakesEveryArticleWithAProgramNumber) {
    namespace G = F::stugrp;
    // No profile flag is passed to this import. The group named "Alu-Profile" has to supply it,
    // which the bundle unit 26 below confirms.
    const qint64 alu = f->insert(G::kTable, {{G::grp_cbez, Value(u8("Alu-Profile"))}});
    const qint64 profil = f->insert(A::kTable, {{A::art_nnr, Value(u8("ABC P600 7016"))}, {A::art_ngrpid, Value(alu)}});
    const qint64 griff = f->insert(A::kTable, {{A::art_nnr, Value(u8("XY B100 7016"))}});
    // An article number of one word holds no program number. The article is skipped, counts
    // neither as updated nor as without data, and keeps its price 1.
    const qint64 einWort = f->insert(A::kTable, {{A::art_nnr, Value(u8("P600"))}, {A::art_nek, Value(1)}});
    f->insert(A::kTable, {{A::art_nnr, Value(u8("ABC X9"))}});
    const LogikalAbgleich r = logikalArtikelAbgleichen(*session, logikalArtikeldatei());
    ASSERT_TRUE(r.gelesen) << r.fehler.toStdString();
    // Four articles, three of them counted: the P600 and B100 articles are updated, "ABC X9" is
    // without data.
    EXPECT_EQ(r.aktualisiert, 2);
    EXPECT_EQ(r.ohneDaten, 1);
    EXPECT_EQ(wert(A::kTable, profil, A::art_nek).toDouble(), 12.0);
    EXPECT_EQ(wert(A::kTable, profil, A::art_neinid2).toInt(), 26) << "a profile by its cost type";
    EXPECT_EQ(wert(A::kTable, griff, A::art_nek).toDouble(), 3.5);
    EXPECT_EQ(wert(A::kTable, einWort, A::art_nek).toDouble(), 1.0);

    // Overwrites the copy in the program folder, not the fixture itself. The table rows beside the
    // file stay, so it is the file's own content that must be refused.
    QFile m(logikalArtikeldatei());
    ASSERT_TRUE(m.open(QIODevice::WriteOnly | QIODevice::Truncate));
    m.write("kein Access");
    m.close();
    // This entry point returns nothing, so the message shown to the user is what can be checked.
    artikelImportLogikal(*session, logikalArtikeldatei());
    EXPECT_TRUE(messages->shownTexts().join(u8(" ")).contains(u8("können nicht gelesen werden")));
}

// Runs each test once per engine; the fixture's SetUp picks the database from the parameter.
INSTANTIATE_TEST_SUITE_P(Engines, LogikalExport, ::testing::ValuesIn(test::engines()), test::EngineParamName());
