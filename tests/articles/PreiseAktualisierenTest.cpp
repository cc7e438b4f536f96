/*
 * Checks how a supplier row (artlief) and its article (artikel) are repriced: list price to unit
 * price, then to the article's purchase and sales price. The fixture builds one worked example,
 * and a table of cases changes single fields of it to show which input moves which result. Calls
 * work on a caller's session with its tables open, and the save flag decides whether changes are
 * committed or stay pending there. Further tests cover the previous prices, a run over one
 * currency and the settings read from the ini file. Expected values are exact decimals, so
 * rounding is part of what is tested.
 */
#include "ArticleTenant.h"

#include "articles/PreiseAktualisieren.h"
#include "platform/db/Cursor.h"

#include <functional>

using namespace mivo;
using articles::PreisEinstellungen;
using db::Decimal;
using test::dec;

namespace {

// Separates the lines of cmsg; the case test splits at it to compare the message line by line.
const QString kCr = QStringLiteral("\r");

class PreiseAktualisieren : public test::ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        stueck = unit(QStringLiteral("Stück"), 4);
        kilo = unit(QStringLiteral("kg"), 3);
        // 1.2 dollars make one unit of the house currency, so a foreign price is divided by the
        // factor: 120 / 1.2 = 100.
        dollar = insert(QStringLiteral("waehrung"), QStringLiteral("wae_nid"),
                        {{QStringLiteral("wae_ckbez"), QStringLiteral("USD")}, {QStringLiteral("wae_nfaktor"), 1.2}});
        // Has no wae_nfaktor, for the cases in which a conversion is impossible.
        ohneFaktor = insert(QStringLiteral("waehrung"), QStringLiteral("wae_nid"), {{QStringLiteral("wae_ckbez"), QStringLiteral("XXX")}});
    }

    // The article and supplier row of the worked example, changed by the case.
    struct Zeile {
        // art_nkalk is a markup in percent on the purchase price, applied when art_lvk2 is set:
        // 10.95 × 1.25 gives 13.69. The 50 in art_nvk is what remains visible when the sales price
        // is left alone.
        QVariantMap artikel{{QStringLiteral("art_ngew"), 2.5},     {QStringLiteral("art_lvk2"), true},
                            {QStringLiteral("art_nvpe"), 1},       {QStringLiteral("art_nkalk"), 25},
                            {QStringLiteral("art_nvk"), 50},       {QStringLiteral("art_dpreis"), QDate(2024, 3, 1)}};
        // The expected unit price follows from these numbers. Surcharges per kg are 0.4 + 120 /
        // 1000 = 0.52, times the weight 2.5 = 1.3. The price 10 + 1.3 = 11.3 then loses 5 percent
        // and gains 2 percent: 11.3 × 0.95 × 1.02 = 10.9497.
        QVariantMap artlief{{QStringLiteral("arl_npreis2"), 10},  {QStringLiteral("arl_nvpe"), 1},
                            {QStringLiteral("arl_nlz"), 0.4},     {QStringLiteral("arl_nsz"), 120},
                            {QStringLiteral("arl_nrab"), 5},      {QStringLiteral("arl_ntz"), 2},
                            {QStringLiteral("arl_lkz"), true},    {QStringLiteral("arl_dpreis"), QDate(2024, 3, 1)}};
    };
    // Takes the rows by value, so the keys added here don't reach the caller's copy. The article
    // goes in first because the supplier row needs its id. Returns the id of the supplier row, not
    // of the article.
    qint64 anlegen(Zeile z, qint64 einheit) {
        z.artikel.insert(QStringLiteral("art_neinid"), einheit);
        const qint64 art = insert(QStringLiteral("artikel"), QStringLiteral("art_nid"), z.artikel);
        z.artlief.insert(QStringLiteral("arl_nartid"), art);
        return insert(QStringLiteral("artlief"), QStringLiteral("arl_nid"), z.artlief);
    }
    // The session of a caller with the four tables open.
    std::unique_ptr<db::DataSession> aufrufer() {
        // Built anew on each call; the tests ask for another one after changing rows directly
        // through db, so that they don't work on rows loaded earlier.
        auto s = session();
        for (const char* t : {"artlief", "artikel", "mengeneinheit", "waehrung"})
            s->openTable(QString::fromLatin1(t));
        return s;
    }
    // Goes through the text form of the value, so prices are compared as decimals and not as
    // doubles.
    Decimal feld(const char* sql, qint64 id) { return db::Value(scalar(QString::fromLatin1(sql), {id}).toString()).toDecimal(); }

    qint64 stueck = 0, kilo = 0, dollar = 0, ohneFaktor = 0;
};

// One row of the case table: a change to the worked example, the settings, and the results
// expected from them.
struct Fall {
    const char* name;
    // May be empty, which leaves the example as it is; the loop tests for that, since calling an
    // empty std::function throws.
    std::function<void(QVariantMap& artikel, QVariantMap& artlief)> aendern;
    PreisEinstellungen einstellungen;
    // Compared with the value handed out by the call, before it is rounded to the three decimals
    // of arl_npreis.
    const char* npreis;   // exact unit price
    const char* nek;      // the article's purchase price afterwards
    const char* nvk;      // and its sales price
    QStringList zeilen;   // cmsg
    // Selects the unit of kind 3. The price then refers to one kg, so the article's weight no
    // longer multiplies the surcharges: (10 + 0.52) × 0.969 = 10.19388.
    bool kilo = false;    // the article's unit is kg
};

const QStringList kAlle = {articles::kPreisBeimLieferanten, articles::kEkEingetragen, articles::kVkEingetragen};
// The supplier row is still priced; the article keeps its purchase and sales price.
const QStringList kNicht = {articles::kPreisBeimLieferanten, articles::kEkNichtAngepasst};

const QString ar(const char* f) { return QString::fromLatin1(f); }

TEST_P(PreiseAktualisieren, CasesOfTheUpdate) {
    const PreisEinstellungen standard;
    PreisEinstellungen auto_;
    // Lets a row that is not the standard supplier's update the article too, provided its date is
    // not older than the article's.
    auto_.ekpreisAuto = true;
    PreisEinstellungen addieren;
    // Brings arl_ntza and arl_ntzb into the calculation; without it they have no effect.
    addieren.zuschlagAddieren = true;
    // The sales price is worked out from the purchase price after rounding. The added surcharges
    // show it: 11.6997 becomes 11.70, and 11.70 × 1.25 = 14.625 gives 14.63, while the unrounded
    // price would give 14.62.
    const std::vector<Fall> faelle = {
        {"Beispiel", {}, standard, "10.9497", "10.95", "13.69", kAlle},
        {"Preiseinheit 10", [](QVariantMap&, QVariantMap& l) { l[ar("arl_nvpe")] = 10; l[ar("arl_npreis2")] = 100; },
         standard, "10.9497", "10.95", "13.69", kAlle},
        {"Preiseinheit 0", [](QVariantMap&, QVariantMap& l) { l[ar("arl_nvpe")] = 0; }, standard, "10.9497", "10.95",
         "13.69", kAlle},
        {"Einheit kg", {}, standard, "10.193880", "10.19", "12.74", kAlle, true},
        {"Artikel ohne Gewicht",
         [](QVariantMap& a, QVariantMap&) { a[ar("art_ngew")] = 0; }, standard, "9.69", "9.69", "12.11", kAlle},
        {"Währung", [this](QVariantMap&, QVariantMap& l) {
             // The foreign price replaces the list price of 10. With surcharges and discounts at
             // zero, the result is the bare conversion, 120 / 1.2 = 100.
             l[ar("arl_nwaeid")] = dollar;
             l[ar("arl_npreisw")] = 120;
             l[ar("arl_nlz")] = 0; l[ar("arl_nsz")] = 0; l[ar("arl_nrab")] = 0; l[ar("arl_ntz")] = 0;
         }, standard, "100", "100", "125", kAlle},
        {"Währung ohne Faktor", [this](QVariantMap&, QVariantMap& l) {
             // Without a factor the foreign 120 is ignored and the list price of 10 stands.
             l[ar("arl_nwaeid")] = ohneFaktor;
             l[ar("arl_npreisw")] = 120;
             l[ar("arl_nlz")] = 0; l[ar("arl_nsz")] = 0; l[ar("arl_nrab")] = 0; l[ar("arl_ntz")] = 0;
         }, standard, "10", "10", "12.5", kAlle},
        {"Währung unbekannt", [](QVariantMap&, QVariantMap& l) {
             // No currency row has this id; the result is the same as for a missing factor.
             l[ar("arl_nwaeid")] = 999;
             l[ar("arl_npreisw")] = 120;
             l[ar("arl_nlz")] = 0; l[ar("arl_nsz")] = 0; l[ar("arl_nrab")] = 0; l[ar("arl_ntz")] = 0;
         }, standard, "10", "10", "12.5", kAlle},
        {"nicht Standardlieferant", [](QVariantMap&, QVariantMap& l) { l[ar("arl_lkz")] = false; }, standard, "10.9497",
         "0", "50", kNicht},
        {"ohne VK aus EK", [](QVariantMap& a, QVariantMap&) { a[ar("art_lvk2")] = false; }, standard, "10.9497", "10.95",
         "50", {articles::kPreisBeimLieferanten, articles::kEkEingetragen}},
        {"Fremdleistung", [](QVariantMap&, QVariantMap& l) { l[ar("arl_nartid2")] = 99; }, standard, "10.9497", "0",
         "50", kNicht},
        {"Fremdleistung automatisch", [](QVariantMap&, QVariantMap& l) { l[ar("arl_nartid2")] = 99; }, auto_, "10.9497",
         "0", "50", kNicht},
        {"automatisch, Zeile älter", [](QVariantMap&, QVariantMap& l) {
             // One day before the article's date of 1 March, so the article is not touched even
             // with the automatic setting.
             l[ar("arl_lkz")] = false;
             l[ar("arl_dpreis")] = QDate(2024, 2, 29);
         }, auto_, "10.9497", "0", "50", kNicht},
        {"automatisch, gleicher Tag", [](QVariantMap&, QVariantMap& l) { l[ar("arl_lkz")] = false; }, auto_, "10.9497",
         "10.95", "13.69", kAlle},
        {"automatisch, Zeile ohne Datum", [](QVariantMap&, QVariantMap& l) {
             // A missing date counts as older than the article's date.
             l[ar("arl_lkz")] = false;
             l.remove(ar("arl_dpreis"));
         }, auto_, "10.9497", "0", "50", kNicht},
        {"automatisch, beide ohne Datum", [](QVariantMap& a, QVariantMap& l) {
             // With both dates missing neither is older, so the row is accepted as on an equal
             // day.
             a.remove(ar("art_dpreis"));
             l[ar("arl_lkz")] = false;
             l.remove(ar("arl_dpreis"));
         }, auto_, "10.9497", "10.95", "13.69", kAlle},
        {"Euro-Zuschläge ohne Einstellung", [](QVariantMap&, QVariantMap& l) {
             l[ar("arl_ntza")] = 0.5; l[ar("arl_ntzb")] = 0.25;
         }, standard, "10.9497", "10.95", "13.69", kAlle},
        {"Euro-Zuschläge addiert", [](QVariantMap&, QVariantMap& l) {
             // 0.5 + 0.25 is added after discount and percentage: 10.9497 + 0.75 = 11.6997.
             l[ar("arl_ntza")] = 0.5; l[ar("arl_ntzb")] = 0.25;
         }, addieren, "11.6997", "11.70", "14.63", kAlle},
        {"Euro-Zuschläge je Preiseinheit 10", [](QVariantMap&, QVariantMap& l) {
             // These two surcharges refer to the price unit and are divided by it, 0.75 / 10 =
             // 0.075, which gives 11.0247. The surcharges by weight are not divided.
             l[ar("arl_nvpe")] = 10; l[ar("arl_npreis2")] = 100;
             l[ar("arl_ntza")] = 0.5; l[ar("arl_ntzb")] = 0.25;
         }, addieren, "11.0247", "11.02", "13.78", kAlle},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Zeile z;
        if (f.aendern)
            f.aendern(z.artikel, z.artlief);
        const qint64 id = anlegen(z, f.kilo ? kilo : stueck);
        // anlegen() returns the supplier row's id, so the article's id has to be looked up.
        const qint64 art = scalar(QStringLiteral("SELECT arl_nartid FROM artlief WHERE arl_nid = ?"), {id}).toLongLong();
        auto s = aufrufer();
        // Old text that must be gone afterwards, since the comparison below covers the whole
        // message.
        QString cmsg = QStringLiteral("alt");
        Decimal u;
        ASSERT_TRUE(articles::preise_aktualisieren(*s, id, true, cmsg, f.einstellungen, &u));
        EXPECT_EQ(u, dec(f.npreis));
        EXPECT_EQ(cmsg.split(kCr), f.zeilen);
        // 10.9497 is thus expected as 10.950 in the table, although the call hands out the exact
        // value.
        EXPECT_EQ(feld("SELECT arl_npreis FROM artlief WHERE arl_nid = ?", id), *dec(f.npreis).rescaled(3))
            << "stored with the field's three decimals";
        // A price unit of 0 is not left in the row; the next test pins down that it becomes 1.
        EXPECT_EQ(feld("SELECT arl_nvpe FROM artlief WHERE arl_nid = ?", id).isZero(), false);
        EXPECT_EQ(feld("SELECT art_nek FROM artikel WHERE art_nid = ?", art), dec(f.nek));
        EXPECT_EQ(feld("SELECT art_nvk FROM artikel WHERE art_nid = ?", art), dec(f.nvk));
        EXPECT_FALSE(s->hasPendingChanges()) << "lsave committed both rows";
    }
}

TEST_P(PreiseAktualisieren, TheForeignListPriceAndTheDateReachTheRows) {
    Zeile z;
    z.artlief[ar("arl_nwaeid")] = dollar;
    z.artlief[ar("arl_npreisw")] = 120;
    // Doubles as a check that a price unit of 0 is written back as 1.
    z.artlief[ar("arl_nvpe")] = 0;
    z.artlief[ar("arl_dpreis")] = QDate(2025, 1, 15);
    const qint64 id = anlegen(z, stueck);
    auto s = aufrufer();
    QString cmsg;
    ASSERT_TRUE(articles::preise_aktualisieren(*s, id, true, cmsg, {}));
    EXPECT_EQ(feld("SELECT arl_npreis2 FROM artlief WHERE arl_nid = ?", id), Decimal(100));
    EXPECT_EQ(feld("SELECT arl_nvpe FROM artlief WHERE arl_nid = ?", id), Decimal(1));
    // The article takes over the supplier row's date in place of its own 1 March 2024. No WHERE is
    // needed, as the test creates a single article.
    EXPECT_EQ(scalar(QStringLiteral("SELECT art_dpreis FROM artikel")).toDate(), QDate(2025, 1, 15));
}

TEST_P(PreiseAktualisieren, WithoutSaveNothingIsWrittenAndMissingRowsChangeNothing) {
    const qint64 id = anlegen({}, stueck);
    auto s = aufrufer();
    QString cmsg = QStringLiteral("unverändert");
    // Supplier row not found: the call returns false and leaves the message as it was.
    EXPECT_FALSE(articles::preise_aktualisieren(*s, id + 1000, true, cmsg, {}));
    EXPECT_EQ(cmsg, QStringLiteral("unverändert"));
    // Now the supplier row exists but its article doesn't, which has to end the same way and leave
    // nothing pending.
    db->exec(QStringLiteral("UPDATE artlief SET arl_nartid = 4242"));
    s = aufrufer();
    EXPECT_FALSE(articles::preise_aktualisieren(*s, id, true, cmsg, {}));
    EXPECT_EQ(cmsg, QStringLiteral("unverändert"));
    EXPECT_FALSE(s->hasPendingChanges());
    // Links the row to its article again, so the remaining steps start from valid data.
    db->exec(QStringLiteral("UPDATE artlief SET arl_nartid = (SELECT MIN(art_nid) FROM artikel)"));

    s = aufrufer();
    // Without the save flag the call still succeeds, but the new prices stay in the session: the
    // table shows none, while the cursor holds 10.950.
    ASSERT_TRUE(articles::preise_aktualisieren(*s, id, false, cmsg, {}));
    EXPECT_TRUE(s->hasPendingChanges());
    EXPECT_EQ(feld("SELECT arl_npreis FROM artlief WHERE arl_nid = ?", id), Decimal());
    EXPECT_EQ(scalar(QStringLiteral("SELECT art_nek FROM artikel")).toDouble(), 0.0);
    EXPECT_EQ(s->cursor(QStringLiteral("artlief"))->value(QStringLiteral("arl_npreis")).toDecimal(), dec("10.950"));
}

TEST_P(PreiseAktualisieren, SavedAndPreviousPrices) {
    Zeile z;
    z.artlief[ar("arl_nvpe")] = 10;
    z.artlief[ar("arl_npreis2")] = 100;
    // No currency is set, so this value doesn't enter the price; it is there to be copied to
    // arl_npreisw2.
    z.artlief[ar("arl_npreisw")] = 7;
    const qint64 id = anlegen(z, stueck);
    auto s = aufrufer();
    QString cmsg;
    ASSERT_TRUE(articles::preise_aktualisieren(*s, id, false, cmsg, {}));
    db::Cursor& artlief = *s->cursor(QStringLiteral("artlief"));
    // Copies the current price fields to their counterparts for the previous price, in the cursor
    // and without a commit.
    articles::preise_sichern(artlief);
    for (const auto& [von, nach] : std::vector<std::pair<const char*, const char*>>{
             {"arl_npreis2", "arl_npreis3"}, {"arl_npreis", "arl_npreis4"}, {"arl_nlz", "arl_nlz2"},
             {"arl_nsz", "arl_nsz2"}, {"arl_nrab", "arl_nrab2"}, {"arl_ntz", "arl_ntz2"}, {"arl_npreisw", "arl_npreisw2"}}) {
        SCOPED_TRACE(von);
        EXPECT_EQ(artlief.value(ar(nach)).toDecimal(), artlief.value(ar(von)).toDecimal());
    }
    // The previous price per unit: the surcharges per unit are not thinned out by the price unit.
    artlief.setValue(QStringLiteral("arl_npreis4"), db::Value(Decimal()));
    ASSERT_TRUE(articles::vorherpreis_berechnen(*s, id));
    EXPECT_EQ(artlief.value(QStringLiteral("arl_npreis4")).toDecimal(), dec("10.950"));
    EXPECT_EQ(s->cursor(QStringLiteral("artikel"))->value(QStringLiteral("art_nek2")).toDecimal(), dec("10.95"));
    // Must precede the direct UPDATE below: the new session reads arl_npreis4's inputs and
    // art_nek2 from the table.
    ASSERT_TRUE(s->commitAll().ok);

    // An outside-work row keeps its previous price to itself.
    db->exec(QStringLiteral("UPDATE artlief SET arl_nartid2 = 5, arl_nlz2 = 0"));
    s = aufrufer();
    ASSERT_TRUE(articles::vorherpreis_berechnen(*s, id));
    EXPECT_EQ(s->cursor(QStringLiteral("artlief"))->value(QStringLiteral("arl_npreis4")).toDecimal(), dec("9.981"));
    EXPECT_EQ(s->cursor(QStringLiteral("artikel"))->value(QStringLiteral("art_nek2")).toDecimal(), dec("10.95"));
}

TEST_P(PreiseAktualisieren, ACurrencyIsRecomputedInOneRun) {
    std::vector<qint64> zeilen;
    for (int i = 0; i < 3; ++i) {
        Zeile z;
        z.artlief[ar("arl_nwaeid")] = dollar;
        // Foreign prices of 12, 24 and 36 become 10, 20 and 30. The first equals the example's
        // list price, so it is the other two that prove the conversion.
        z.artlief[ar("arl_npreisw")] = 12 * (i + 1);
        z.artlief[ar("arl_nlz")] = 0;
        z.artlief[ar("arl_nsz")] = 0;
        z.artlief[ar("arl_nrab")] = 0;
        z.artlief[ar("arl_ntz")] = 0;
        zeilen.push_back(anlegen(z, stueck));
    }
    Zeile andere;
    // A row in another currency, which the run must neither count nor price.
    andere.artlief[ar("arl_nwaeid")] = ohneFaktor;
    const qint64 fremd = anlegen(andere, stueck);
    const articles::WaehrungsLauf lauf = articles::preise_aktualisieren_waehrung(*db, dollar, {});
    ASSERT_TRUE(lauf.ok) << lauf.fehler.toStdString();
    EXPECT_EQ(lauf.zeilen, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(feld("SELECT arl_npreis FROM artlief WHERE arl_nid = ?", zeilen[i]), Decimal(10 * (i + 1)));
        EXPECT_EQ(feld("SELECT art_nek FROM artikel WHERE art_nid = (SELECT arl_nartid FROM artlief WHERE arl_nid = ?)",
                       zeilen[i]),
                  Decimal(10 * (i + 1)));
    }
    // Still without a unit price, so the run has passed this row over.
    EXPECT_EQ(feld("SELECT arl_npreis FROM artlief WHERE arl_nid = ?", fremd), Decimal());
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM artikel WHERE art_dlaen2 > ?"), {QDateTime(QDate(2000, 1, 1), QTime(0, 0))}).toInt(), 0)
        << "written through the standard hooks";
}

TEST_P(PreiseAktualisieren, TheSettingsComeFromTheGlobalSettings) {
    const QString ini = folder.filePath(QStringLiteral("mivoglob.ini"));
    context->context().paths.cmivoglobini = ini;
    // Read before the test writes the file: both settings are off by default.
    EXPECT_FALSE(PreisEinstellungen::lesen().ekpreisAuto) << "default 0";
    EXPECT_FALSE(PreisEinstellungen::lesen().zuschlagAddieren);
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Systemeinstellungen]\r\nekpreis_auto=1\r\nzuschlag_addieren=1\r\n");
    // Closing flushes the text to disk before it is read again. The later calls must see the new
    // values, so lesen() may not hold on to its first result.
    f.close();
    EXPECT_TRUE(PreisEinstellungen::lesen().ekpreisAuto);
    EXPECT_TRUE(PreisEinstellungen::lesen().zuschlagAddieren);
}

INSTANTIATE_TEST_SUITE_P(Engines, PreiseAktualisieren, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
