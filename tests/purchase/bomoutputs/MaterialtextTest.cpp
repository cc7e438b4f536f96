// The material text of a sales position, worked out from the articles behind it.
#include "purchase/bomoutputs/Materialtext.h"
#include "purchase/bomoutputs/Registration.h"
#include "schema/Migration.h"
#include "tests/purchase/bomoutputs/BomOutputsTenant.h"

#include <QLocale>

// The schema update's step that introduces the hand-set flag.
void mivo_migration_auftragdetail_fill_adt_lmatman(::mivo::schema::MigrationContext& ctx);

namespace mivo {
namespace {

using test::BomOutputsTest;
using namespace purchase::bomoutputs;
using db::Decimal;

Decimal d(const char* t) { return *Decimal::parse(QString::fromUtf8(t)); }
QString s(const char* t) { return QString::fromUtf8(t); }

TEST(Convmat, ThicknessWithOneDecimalThenGradeAndSurface) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        const char *dick, *werks, *obf, *text;
    } faelle[] = {
        {"5", "S235JR", "verzinkt", "5,0 mm S235JR verzinkt"},
        {"3", " 1.4301 ", "", "3,0 mm 1.4301 "},
        {"2.45", "S355", "roh", "2,5 mm S355 roh"},
        {"0", "S235JR", "verzinkt", "S235JR verzinkt"},
        {"5", "", "verzinkt", "5,0 mm  verzinkt"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(convmat(d(f.dick), s(f.werks), s(f.obf)), s(f.text)) << f.text;
}

class Materialtext : public BomOutputsTest {
protected:
    void SetUp() override {
        BomOutputsTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        einstellung("Kurzbezeichnung als Basismaterial", "0");
        auf = auftrag("4711");
        verzinkt = oberflaeche("verzinkt");
    }
    qint64 blech(const char* kurz, const char* dick, const char* werks, QVariantMap mehr = {}) {
        mehr[s("art_ndick")] = d(dick).toString();
        mehr[s("art_cwerks")] = s(werks);
        mehr[s("art_nobfid")] = verzinkt;
        return artikel(kurz, mehr);
    }
    qint64 gebunden(qint64 adt, int fert, QVariantMap mehr = {}) {
        mehr[s("art_nadtid")] = adt;
        mehr[s("art_nfert")] = fert;
        return artikel("gebunden", mehr);
    }
    void stl(qint64 owner, qint64 komponente) {
        insert("stueckliste", "stu_nid", {{s("stu_nartid"), owner}, {s("stu_nuartid"), komponente}});
    }
    // The costing record carries the laser article's id as its own.
    void laserkalk(qint64 laser, qint64 blechId) {
        db().exec(s("INSERT INTO masartikel (mar_nid, mar_nartid) VALUES (?, ?)"), {laser, blechId});
    }
    QString mat(qint64 adt, bool nurName = false) { return getmat(db(), adt, nurName); }
    qint64 auf = 0, verzinkt = 0;
};

TEST_P(Materialtext, MaterialOrMasterArticleAndTheTextSetByHand) {
    const qint64 b5 = blech("Blech 5", "5", "S235JR");
    const qint64 ohne = artikel("Rohteil", {{s("art_ndick"), 0}});
    const qint64 hand = position(auf, "10", {{s("adt_nartid3"), b5}, {s("adt_cmaterial"), s("von Hand")}, {s("adt_lmatman"), true}});
    const qint64 handLeer = position(auf, "20", {{s("adt_nartid3"), b5}, {s("adt_lmatman"), true}});
    const qint64 stamm = position(auf, "30", {{s("adt_nartid2"), b5}, {s("adt_cmaterial"), s("alt")}});
    const qint64 leer = position(auf, "40", {{s("adt_nartid3"), ohne}, {s("adt_cmaterial"), s("alt")}});
    const qint64 fehlt = position(auf, "50", {{s("adt_nartid3"), 99999}, {s("adt_cmaterial"), s("alt")}});
    const qint64 nichts = position(auf, "60", {{s("adt_cmaterial"), s("alt")}});

    EXPECT_EQ(mat(hand), s("von Hand"));
    EXPECT_EQ(mat(handLeer), s("5,0 mm S235JR verzinkt"));
    EXPECT_EQ(mat(stamm), s("5,0 mm S235JR verzinkt"));
    EXPECT_EQ(mat(stamm, true), s("Blech 5"));
    EXPECT_EQ(mat(leer), QString()) << "thickness 0, no grade, no surface: empty, not the stored text";
    EXPECT_EQ(mat(fehlt), s("alt"));
    EXPECT_EQ(mat(nichts), s("alt"));
    EXPECT_EQ(mat(424242), QString());

    // The short-name setting counts for the material article only.
    einstellung("Kurzbezeichnung als Basismaterial", "1");
    const qint64 laserPos = position(auf, "70");
    const qint64 laser = gebunden(laserPos, 5);
    laserkalk(laser, blech("Blech 3", "3", "S355"));
    EXPECT_EQ(mat(stamm), s("Blech 5"));
    EXPECT_EQ(mat(laserPos), s("3,0 mm S355 verzinkt"));
}

TEST_P(Materialtext, BoundLaserArticleAndBoundAssembly) {
    const qint64 b3 = blech("Blech 3", "3", "S235JR"), b4 = blech("Blech 4", "4", "S235JR");
    const qint64 rund = artikel("Rundstahl", {{s("art_lform"), true}});
    const qint64 duenn = artikel("Winkel", {});

    struct Fall {
        const char* name;
        std::function<void(qint64 adt)> aufbau;
        const char* text;
    };
    const Fall faelle[] = {
        {"laser part with its own text", [&](qint64 p) { gebunden(p, 5, {{s("art_cmat"), s(" eigener Text ")}}); }, "eigener Text"},
        {"laser part through its costing", [&](qint64 p) { laserkalk(gebunden(p, 3), b3); }, "3,0 mm S235JR verzinkt"},
        {"laser part without costing", [&](qint64 p) { gebunden(p, 5); }, ""},
        {"assembly with two lines of one sheet",
         [&](qint64 p) {
             const qint64 g = gebunden(p, 1);
             stl(g, b3);
             stl(g, b3);
         },
         "3,0 mm S235JR verzinkt"},
        {"assembly with two different sheets",
         [&](qint64 p) {
             const qint64 g = gebunden(p, 1);
             stl(g, b3);
             stl(g, b4);
         },
         "alt"},
        {"assembly whose material has no thickness and no form", [&](qint64 p) { stl(gebunden(p, 1), duenn); }, "alt"},
        {"assembly with a round bar asked for its form", [&](qint64 p) { stl(gebunden(p, 1), rund); }, "Rundstahl"},
        {"assembly over a laser part", [&](qint64 p) {
             const qint64 g = gebunden(p, 1);
             const qint64 teil = artikel("Laserteil", {{s("art_nfert"), 5}});
             laserkalk(teil, b4);
             stl(g, teil);
             stl(g, 99999);  // a component that no longer exists is passed over
         },
         "4,0 mm S235JR verzinkt"},
        {"assembly without lines", [&](qint64 p) { gebunden(p, 1); }, "alt"},
    };
    int nr = 100;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 p = position(auf, QByteArray::number(nr++).constData(), {{s("adt_cmaterial"), s("alt")}});
        f.aufbau(p);
        EXPECT_EQ(mat(p), s(f.text));
    }
}

TEST_P(Materialtext, UnsavedPositionValuesCount) {
    const qint64 b5 = blech("Blech 5", "5", "S235JR");
    const qint64 p = position(auf, "10", {{s("adt_cmaterial"), s("gespeichert")}});
    Positionsmaterial ungespeichert{p, s("gespeichert"), false, b5, 0};
    EXPECT_EQ(getmat(db(), ungespeichert, false, false), s("5,0 mm S235JR verzinkt"));
    EXPECT_EQ(mat(p), s("gespeichert"));
}

TEST_P(Materialtext, TheSchemaUpdateFillsEveryPositionOnce) {
    purchase::bomoutputs::registerBomOutputServices();
    const qint64 b5 = blech("Blech 5", "5", "S235JR");
    const qint64 getippt = position(auf, "10", {{s("adt_nartid3"), b5}, {s("adt_cmaterial"), s("von Hand")}});
    const qint64 leer = position(auf, "20", {{s("adt_nartid3"), b5}});
    const qint64 ohne = position(auf, "30");
    db().begin();
    schema::MigrationContext ctx{db(), s("auftragdetail"), s("adt_lmatman")};
    mivo_migration_auftragdetail_fill_adt_lmatman(ctx);
    db().commit();
    auto text = [&](qint64 p) { return wert("auftragdetail", "adt_nid", p, "adt_cmaterial").toString().trimmed(); };
    EXPECT_EQ(text(getippt), s("von Hand"));
    EXPECT_TRUE(wert("auftragdetail", "adt_nid", getippt, "adt_lmatman").toBool());
    EXPECT_EQ(text(leer), s("5,0 mm S235JR verzinkt"));
    EXPECT_FALSE(wert("auftragdetail", "adt_nid", leer, "adt_lmatman").toBool());
    EXPECT_EQ(text(ohne), QString());
}

INSTANTIATE_TEST_SUITE_P(Engines, Materialtext, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
