#include "CopyTenant.h"

#include "navigator/entries/Registration.h"

using namespace mivo;
using mivo::test::CopyTenant;

namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

// The copy with the services the program registers: the sales position copy, the article copy
// and the document journal.
class CopyRegistration : public CopyTenant {
protected:
    void SetUp() override {
        CopyTenant::SetUp();
        createOrderBoms();
        test::createSchemaTables(*db, {"journal", "posschritte", "aufparam", "postexte", "sollzeit", "masartikel", "artschneid", "merkmale",
                                 "kalkpara", "artzusatz", "zwerte", "zpositionen"});
        navigator::entries::registerEntryServices();
        auftraege = folder(t("AUF"), t("AUF0"), t("Aufträge"), 11);
        artikel = folder(t("ART"), t("ART0"), t("Artikel"), 2);
    }
    qint64 auftraege = 0, artikel = 0;
};

// An order with two positions, one with its side row, and the quality check done: one copy
// with both positions, the side row on its copied position and one journal row for the mark.
TEST_P(CopyRegistration, AnOrderIsCopiedWithItsPositionsAndJournal) {
    const qint64 source = insert(t("auftrag"), t("auf_nid"), {{t("auf_cfaufnr"), t("A0007")}, {t("auf_nstatus"), 11}, {t("auf_lqs"), true}});
    const qint64 p1 = insert(t("auftragdetail"), t("adt_nid"), {{t("adt_naufid"), source}, {t("adt_npos"), t("001")}, {t("adt_nmenge"), 2}});
    insert(t("auftragdetail"), t("adt_nid"), {{t("adt_naufid"), source}, {t("adt_npos"), t("002")}, {t("adt_nmenge"), 3}});
    insert(t("adtzusatz"), t("adz_nid"), {{t("adz_nadtid"), p1}, {t("adz_lkeinrabatt"), true}});
    messages.answerMessage(frame::ResultYes);  // "Wollen Sie wirklich 1 Eintrag kopieren?"
    messages.answerMessage(frame::ResultNo);   // "Kalkulation kopieren"
    pick(auftraege, t("AUF"));
    const navigator::entries::CopyOutcome out = copy(request(11, t("auftrag"), t("auf_nid"), {source}, {t("auftragdetail,adt_naufid")}));
    ASSERT_EQ(out.copies.size(), 1u) << messages.shownTexts().join(u'|').toStdString();
    const qint64 c = out.copies.front();
    EXPECT_EQ(rows(t("auftrag")), 2);
    EXPECT_EQ(rows(t("auftragdetail"), t("adt_naufid = ?"), {c}), 2);
    EXPECT_EQ(count(t("SELECT COUNT(*) FROM adtzusatz z JOIN auftragdetail p ON p.adt_nid = z.adz_nadtid WHERE p.adt_naufid = ? "
                      "AND z.adz_lkeinrabatt = %1").arg(db->trueLiteral()),
                    {c}),
              1);
    EXPECT_EQ(rows(t("journal"), t("jou_naufid = ?"), {c}), 1);
    EXPECT_EQ(db->scalar(t("SELECT jou_ctag FROM journal WHERE jou_naufid = ?"), {c}).toString().trimmed(), t("QS erfolgt"));
    EXPECT_EQ(rows(t("journal"), t("jou_naufid = ?"), {source}), 0);
    EXPECT_EQ(messages.problems(), QStringList());
}

// An article with a set time: one copy whose short text says it is a copy, with its own set
// time, under a number of its own.
TEST_P(CopyRegistration, AnArticleIsCopiedWithItsSetTimes) {
    const qint64 source = insert(t("artikel"), t("art_nid"), {{t("art_ckbez"), t("Konsole")}, {t("art_nnr"), t("T0009")}});
    insert(t("sollzeit"), t("sol_nid"), {{t("sol_nartid"), source}, {t("sol_nte"), 12}});
    pick(artikel, t("ART"));
    const navigator::entries::CopyOutcome out = copy(request(2, t("artikel"), t("art_nid"), {source}));
    ASSERT_EQ(out.copies.size(), 1u) << messages.shownTexts().join(u'|').toStdString();
    const qint64 c = out.copies.front();
    EXPECT_EQ(value(t("artikel"), t("art_ckbez"), c).toString().trimmed(), t("Konsole - Kopie"));
    EXPECT_EQ(value(t("artikel"), t("art_nnr"), c).toString().trimmed(), t("T0001"));
    EXPECT_EQ(rows(t("sollzeit"), t("sol_nartid = ?"), {c}), 1);
    EXPECT_EQ(rows(t("sollzeit"), t("sol_nartid = ?"), {source}), 1);
    EXPECT_EQ(messages.problems(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Engines, CopyRegistration, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
