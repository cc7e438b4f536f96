/*
 * Checks the rules behind the article description without any form: check digits, weight release,
 * coating area, component replacement, where-used lists and translation rows. The first three are
 * plain functions tested from tables of cases. The others run on a fixture with real tables, once
 * per database engine, where small webs of articles and bill of material lines are built, the rule
 * is called and the rows are read back. Helpers return the new ids, since the later checks
 * identify owners and lines by them.
 */
#include "ArticleTenant.h"

#include "articles/ArtikelBeschreibungRegeln.h"
#include "articles/Uebersetzungen.h"
#include "platform/db/Cursor.h"

using namespace mivo;
using articles::Decimal;

namespace {

TEST(ArtikelBeschreibungRegeln, EanCheckDigit) {
    const struct {
        const char* ean;
        bool gueltig;
    } faelle[] = {
        {"4006381333931", true},   // EAN-13
        {"4006381333932", false},  // wrong check digit
        {"96385074", true},        // EAN-8
        {"  4006381333931 ", true},  // blanks around do not count
        {"", true},                // an empty field passes
        {"A0", true},              // letters count as 0
        {"4006381333A31", false},  // a letter in place of a digit breaks the sum
        {"12345670", true},        // any length by the same rule
    };
    // From the right, the digits weigh 1, 3, 1, 3 and so on, and the sum must be a multiple of
    // ten. For 96385074 that is 86 plus 4, which makes 90; for 12345670 it is 60 plus 0. Replacing
    // the 9 of 4006381333931 by a letter drops the sum from 90 to 81, so it fails, while "A0" sums
    // to 0 and passes.
    for (const auto& f : faelle)
        EXPECT_EQ(articles::eanGueltig(QString::fromUtf8(f.ean)), f.gueltig) << f.ean;
}

TEST(ArtikelBeschreibungRegeln, WeightControlsFollowBillOfMaterialRightsAndManualFlag) {
    const struct {
        bool stueckliste, ekGesperrt, manuell, gewichte, manuellOffen;
    } faelle[] = {
        {false, false, false, true, false},  // free weights
        {true, false, false, false, true},   // bill of material: weights from the lines
        {false, true, false, false, true},   // may not change purchase prices
        {true, true, true, true, true},      // manual opens everything
    };
    // The weights are open when neither a bill of material nor the price lock stands against them,
    // or when the manual flag is set. The manual box itself is offered as soon as one of the two
    // locks applies, because without a lock there is nothing to override.
    for (const auto& f : faelle) {
        const auto g = articles::gewichtFreigabe(f.stueckliste, f.ekGesperrt, f.manuell);
        EXPECT_EQ(g.gewichte, f.gewichte) << f.stueckliste << f.ekGesperrt << f.manuell;
        EXPECT_EQ(g.manuell, f.manuellOffen) << f.stueckliste << f.ekGesperrt << f.manuell;
    }
}

TEST(ArtikelBeschreibungRegeln, CoatingAreaFromOrderAndDevelopmentLength) {
    // Both lengths are in millimetres and the result is in square metres, rounded to four
    // decimals: 1234.5 by 333 is 411,088.5 square millimetres, or 0.4110885, which becomes 0.4111.
    // A length of zero gives zero.
    EXPECT_EQ(articles::flaecheQm(Decimal(6000), Decimal(250)).shortest(), QStringLiteral("1.5"));
    EXPECT_EQ(articles::flaecheQm(Decimal(0), Decimal(250)).shortest(), QStringLiteral("0"));
    EXPECT_EQ(articles::flaecheQm(*Decimal::parse(u"1234.5"), Decimal(333)).shortest(), QStringLiteral("0.4111"));
}

// Articles with bills of material around one component X and its replacement R.
class BeschreibungDaten : public test::ArticleTenant {
protected:
    // The languages are not filled here; the translation test sets up its own list.
    void SetUp() override {
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"stueckliste", "stueckliste2", "auftrag", "artikellng", "sprachen"});
    }
    qint64 artikel(const QString& nr, QVariantMap mehr = {}) {
        mehr.insert(QStringLiteral("art_nnr"), nr);
        mehr.insert(QStringLiteral("art_ckbez"), QStringLiteral("Teil ") + nr);
        return insert(QStringLiteral("artikel"), QStringLiteral("art_nid"), mehr);
    }
    // A line belongs either to an article, through besitzer, or to an order bill of material,
    // through auftragsStueckliste; the tests pass 0 as besitzer for the second kind. Quantity is
    // fixed at 2, and the id of the line is returned so that it can be followed through a
    // replacement.
    qint64 zeile(qint64 besitzer, qint64 komponente, const QString& pos = {}, qint64 auftragsStueckliste = 0) {
        return insert(QStringLiteral("stueckliste"), QStringLiteral("stu_nid"),
                      {{QStringLiteral("stu_nartid"), besitzer},
                       {QStringLiteral("stu_nuartid"), komponente},
                       {QStringLiteral("stu_cpos"), pos},
                       {QStringLiteral("stu_nmenge"), 2},
                       {QStringLiteral("stu_nst2id"), auftragsStueckliste}});
    }
    // Reads from the database and not from a cursor, so it shows what was really written.
    qint64 komponente(qint64 line) {
        return scalar(QStringLiteral("SELECT stu_nuartid FROM stueckliste WHERE stu_nid = ?"), {line}).toLongLong();
    }
};

TEST_P(BeschreibungDaten, ReplacementSkipsPositionCalculationsRetiredOwnersBySettingAndCycles) {
    const qint64 x = artikel(QStringLiteral("X"));
    // Material and drawing part are set on R so the test can see them copied into the replaced
    // lines.
    const qint64 r = artikel(QStringLiteral("R"), {{QStringLiteral("art_cwerks"), QStringLiteral("S235")},
                                                   {QStringLiteral("art_cteil"), QStringLiteral("Z-R")}});
    const qint64 frei = artikel(QStringLiteral("O1"));
    const qint64 position = artikel(QStringLiteral("O2"), {{QStringLiteral("art_nadtid"), 55}});
    const qint64 alt = artikel(QStringLiteral("O3"), {{QStringLiteral("art_lerledigt"), true}});
    const qint64 oben = artikel(QStringLiteral("O4"));  // R holds O4 two levels down
    const qint64 mitte = artikel(QStringLiteral("M"));
    zeile(r, mitte);
    zeile(mitte, oben);
    const qint64 kopf = insert(QStringLiteral("stueckliste2"), QStringLiteral("st2_nid"),
                               {{QStringLiteral("st2_cbez"), QStringLiteral("Auftragsstückliste")}});

    // Six lines hold X in each round, and the result accounts for all of them. Without the
    // setting, 3 are replaced, 1 is bound to a position and 2 would form a cycle; with it, the
    // retired owner moves over and the split is 2, 1, 1 and 2.
    const struct {
        bool revidierteNichtAnpassen;
        int ersetzt, erledigt;
    } faelle[] = {{false, 3, 0}, {true, 2, 1}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.revidierteNichtAnpassen);
        // Clears the lines of the previous round, where some already hold R. The chain from R over
        // M to O4 survives because its lines have M and O4 as components, so the cycle is there in
        // both rounds.
        db->exec(QStringLiteral("DELETE FROM stueckliste WHERE stu_nuartid = ? OR stu_nuartid = ?"), {x, r});
        const qint64 lFrei = zeile(frei, x), lPosition = zeile(position, x), lAlt = zeile(alt, x);
        // lOben would close a loop through two levels, as R contains M and M contains O4. lSelbst
        // is the direct case, X inside R's own bill of material.
        const qint64 lOben = zeile(oben, x), lAuftrag = zeile(0, x, {}, kopf), lSelbst = zeile(r, x);

        auto s = session();
        const auto e = articles::ersatzInStuecklisten(*s, x, r, f.revidierteNichtAnpassen);
        ASSERT_FALSE(e.fehler);
        EXPECT_EQ(e.ersetzt, f.ersetzt);
        EXPECT_EQ(e.positionsgebunden, 1);
        EXPECT_EQ(e.erledigt, f.erledigt);
        EXPECT_EQ(e.zyklen, (QStringList{QStringLiteral("O4 Teil O4"), QStringLiteral("R Teil R")}));
        EXPECT_TRUE(articles::zyklusMeldung(e).contains(QStringLiteral("O4 Teil O4")));

        EXPECT_EQ(komponente(lFrei), r);
        EXPECT_EQ(komponente(lAuftrag), r) << "an order bill of material is replaced";
        EXPECT_EQ(komponente(lPosition), x) << "a position calculation keeps the old component";
        EXPECT_EQ(komponente(lAlt), f.revidierteNichtAnpassen ? x : r);
        EXPECT_EQ(komponente(lOben), x) << "R would stand below itself";
        EXPECT_EQ(komponente(lSelbst), x) << "R's own bill of material cannot hold R";
        EXPECT_EQ(scalar(QStringLiteral("SELECT stu_cwerks FROM stueckliste WHERE stu_nid = ?"), {lFrei})
                      .toString()
                      .trimmed(),
                  QStringLiteral("S235"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT stu_cteil FROM stueckliste WHERE stu_nid = ?"), {lFrei})
                      .toString()
                      .trimmed(),
                  QStringLiteral("Z-R"));
        // A replaced line is also marked in stu_lneurev. The skipped line must lack the mark,
        // which shows it was left alone and not rewritten with its old component.
        EXPECT_TRUE(scalar(QStringLiteral("SELECT stu_lneurev FROM stueckliste WHERE stu_nid = ?"), {lFrei}).toBool());
        EXPECT_FALSE(scalar(QStringLiteral("SELECT stu_lneurev FROM stueckliste WHERE stu_nid = ?"), {lOben}).toBool())
            << "nothing is written for a skipped line";
    }
}

TEST_P(BeschreibungDaten, WhereUsedListsEachOwnerOnceAndEachLineWithDetails) {
    const qint64 x = artikel(QStringLiteral("X"));
    const qint64 baugruppe = artikel(QStringLiteral("B1"), {{QStringLiteral("art_crev"), QStringLiteral("A")}});
    zeile(baugruppe, x, QStringLiteral("10"));
    zeile(baugruppe, x, QStringLiteral("20"));
    // The owner with a value in art_nadtid and the retired owner on the next line must both be
    // missing from the lists, even when details are requested.
    zeile(artikel(QStringLiteral("P"), {{QStringLiteral("art_nadtid"), 9}}), x);
    zeile(artikel(QStringLiteral("E"), {{QStringLiteral("art_lerledigt"), true}}), x);
    zeile(baugruppe, 0, QStringLiteral("30"));  // free text
    const qint64 auftrag = insert(QStringLiteral("auftrag"), QStringLiteral("auf_nid"),
                                  {{QStringLiteral("auf_cfaufnr"), QStringLiteral("A-100")}});
    const qint64 kopf = insert(QStringLiteral("stueckliste2"), QStringLiteral("st2_nid"),
                               {{QStringLiteral("st2_cbez"), QStringLiteral("Gestell")},
                                {QStringLiteral("st2_naufid"), auftrag}});
    zeile(0, x, QStringLiteral("1"), kopf);

    // Without details the two lines of B1 collapse into one entry. Type 1 carries the id of the
    // owning article; type 2 carries the id of the order bill of material, not of the order,
    // though its number "A-100" comes from the order and its text "Gestell" from the bill.
    const auto ohne = articles::verwendungsnachweis(*db, x, false);
    ASSERT_EQ(ohne.size(), 2);
    EXPECT_EQ(ohne[0].nr, QStringLiteral("B1"));
    EXPECT_EQ(ohne[0].revision, QStringLiteral("A"));
    EXPECT_EQ(ohne[0].typ, 1);
    EXPECT_EQ(ohne[0].id, baugruppe);
    EXPECT_EQ(ohne[1].nr, QStringLiteral("A-100"));
    EXPECT_EQ(ohne[1].bezeichnung, QStringLiteral("Gestell"));
    EXPECT_EQ(ohne[1].typ, 2);
    EXPECT_EQ(ohne[1].id, kopf);

    // With details both lines of B1 appear with their positions 10 and 20, and the order line
    // makes three.
    const auto mit = articles::verwendungsnachweis(*db, x, true);
    ASSERT_EQ(mit.size(), 3);
    EXPECT_EQ(mit[0].pos, QStringLiteral("10"));
    EXPECT_EQ(mit[1].pos, QStringLiteral("20"));
    EXPECT_EQ(mit[1].menge.shortest(), QStringLiteral("2"));
    EXPECT_EQ(mit[2].typ, 2);

    EXPECT_TRUE(articles::verwendungsnachweis(*db, artikel(QStringLiteral("neu")), true).isEmpty());
}

TEST_P(BeschreibungDaten, TranslationsOneRowPerArticleAndLanguage) {
    db->exec(QStringLiteral("DELETE FROM sprachen"));
    for (const char* name : {"Deutsch", "Englisch", "Französisch"})
        insert(QStringLiteral("sprachen"), QStringLiteral("spr_nid"), {{QStringLiteral("spr_clang"), QString::fromUtf8(name)}});
    const qint64 a = artikel(QStringLiteral("T1")), b = artikel(QStringLiteral("T2"));
    {
        auto s = session();
        db::Cursor& erg = s->createCursor(QStringLiteral("curerg"), {db::FieldMeta{QStringLiteral("interne_id"), db::FieldType::Integer}});
        // The first article is put in twice: ergebnisArtikel has to drop the repeat and keep the
        // order of first appearance.
        for (const qint64 id : {a, b, a}) {
            erg.append();
            erg.setValue(QStringLiteral("interne_id"), id);
        }
        const QList<qint64> ids = articles::ergebnisArtikel(*s);
        EXPECT_EQ(ids, (QList<qint64>{a, b}));
        articles::uebersetzungenLaden(*s, ids);
        db::Cursor& c = *s->cursor(QStringLiteral("artikellng"));
        ASSERT_EQ(c.rowCount(), 4) << "the first language stands for the article's own texts";
        // Writes the language id into each text, so all four rows differ from their defaults
        // before the commit.
        for (bool ok = c.first(); ok; ok = c.next())
            c.setValue(QStringLiteral("ars_ckbez"), QStringLiteral("kurz %1").arg(c.value(QStringLiteral("ars_nsprid")).toInt()));
        ASSERT_TRUE(s->commitAll().ok);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM artikellng")).toInt(), 4);
    // Folds article and language into one number, for example article 12 and language 2 into
    // 12002, so four distinct values prove that no pair was stored twice. This holds while
    // language ids stay below 1000.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT ars_nartid * 1000 + ars_nsprid) FROM artikellng")).toInt(), 4);
    // A new session starts with no cursors of its own, so loading again shows what the stored rows
    // alone give. No pending changes means that loading a complete set can be repeated without
    // writing anything.
    auto s = session();
    articles::uebersetzungenLaden(*s, {a, b});
    EXPECT_EQ(s->cursor(QStringLiteral("artikellng"))->rowCount(), 4) << "stored rows are read, none added";
    EXPECT_FALSE(s->hasPendingChanges());
}

INSTANTIATE_TEST_SUITE_P(Engines, BeschreibungDaten, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
