// The marked articles copied into another tenant's database, on both engines: new keys, the
// additions row along, links kept only where the target holds the row, numbers already there
// left alone.
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include "articles/ArtikelMandantExport.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

namespace mivo::articles {
namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

const std::initializer_list<const char*> kTabellen{"artikel",      "artzusatz",   "mengeneinheit", "stugrp",    "artgrp",
                                                  "zeichnungen", "preisklassen", "rohmaterial",  "kostst",    "oberfläche"};

class ArtikelMandantExportTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        quelleScratch = std::make_unique<test::ScratchDatabase>(GetParam());
        zielScratch = std::make_unique<test::ScratchDatabase>(GetParam());
        quelle = quelleScratch->connect();
        ziel = zielScratch->connect();
        test::createSchemaTables(*quelle, kTabellen);
        test::createSchemaTables(*ziel, kTabellen);
    }
    qint64 artikel(db::Database& db, const char* nr, QVariantMap v = {}) {
        v.insert(s("art_nnr"), s(nr));
        return test::insertKeyedRow(db, s("artikel"), s("art_nid"), v);
    }
    QVariant feld(const char* sql, const QVariantList& p) { return ziel->scalar(s(sql), p); }

    std::unique_ptr<test::ScratchDatabase> quelleScratch, zielScratch;
    std::unique_ptr<db::Database> quelle, ziel;
};

TEST_P(ArtikelMandantExportTest, CopiesArticleAndAdditionsWithLinksTheTargetKnows) {
    // The target's own rows first, so that its keys differ from the source's.
    artikel(*ziel, "ALT-1");
    artikel(*ziel, "ALT-2");
    const qint64 stueck = test::insertKeyedRow(*ziel, s("mengeneinheit"), s("ein_nid"), {{s("ein_cbez"), s("Stk")}});
    const qint64 quellStueck = test::insertKeyedRow(*quelle, s("mengeneinheit"), s("ein_nid"), {{s("ein_cbez"), s("Stk")}});
    ASSERT_EQ(stueck, quellStueck) << "both tenants started from the same units";
    const qint64 fremdeGruppe = 4711;  // a group only the source knows
    const qint64 a = artikel(*quelle, "P-100", {{s("art_ckbez"), s("Profil 100")}, {s("art_neinid"), quellStueck}, {s("art_nagrid"), fremdeGruppe},
                                               {s("art_nadrid"), 12}, {s("art_nersatz"), 3}, {s("art_nvk"), s("12.5")}});
    test::insertKeyedRow(*quelle, s("artzusatz"), s("arz_nid"), {{s("arz_nartid"), a}, {s("arz_nkalkvk"), s("9.75")}});
    const qint64 schon = artikel(*quelle, "ALT-1", {{s("art_ckbez"), s("anders")}});

    db::DataSession session(*ziel);
    const ArtikelMandantErgebnis e = artikelInMandantKopieren(*quelle, session, {a, schon, a});
    EXPECT_EQ(e.kopiert, 1);
    EXPECT_EQ(e.vorhanden, QStringList{s("ALT-1")});

    const qint64 neu = feld("SELECT art_nid FROM artikel WHERE art_nnr = ?", {s("P-100")}).toLongLong();
    ASSERT_NE(neu, 0);
    EXPECT_NE(neu, a) << "a key of the target";
    struct Fall {
        const char* feld;
        QVariant erwartet;
    };
    for (const Fall& f : std::vector<Fall>{{"art_ckbez", s("Profil 100")}, {"art_neinid", stueck}, {"art_nagrid", 0}, {"art_nadrid", 0}, {"art_nersatz", 0}}) {
        const QVariant ist = feld(qPrintable(s("SELECT %1 FROM artikel WHERE art_nid = ?").arg(s(f.feld))), {neu});
        EXPECT_EQ(ist.toString().trimmed(), f.erwartet.toString()) << f.feld;
    }
    EXPECT_DOUBLE_EQ(feld("SELECT art_nvk FROM artikel WHERE art_nid = ?", {neu}).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(feld("SELECT arz_nkalkvk FROM artzusatz WHERE arz_nartid = ?", {neu}).toDouble(), 9.75);
    EXPECT_EQ(feld("SELECT art_ckbez FROM artikel WHERE art_nnr = ?", {s("ALT-1")}).toString().trimmed(), s("")) << "the target's article untouched";
    EXPECT_EQ(feld("SELECT COUNT(*) FROM artikel", {}).toInt(), 3);

    EXPECT_EQ(artikelMandantMeldung(e, s("Werk2")),
              s("1 Artikel wurde an den Mandanten Werk2 übertragen.\n\nDort schon vorhanden und nicht übertragen:\nALT-1"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ArtikelMandantExportTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::articles
