// The construction program's costing output of a position, against a link that records its calls.
#include "tests/articles/ArticleTenant.h"

#include "articles/costing/KalkulationLogi.h"
#include "articles/costing/Konstruktionsprogramm.h"
#include "platform/db/Cursor.h"

namespace mivo::test {
namespace {

class Aufzeichnung : public articles::costing::Konstruktionsprogramm {
public:
    bool anmelden() override {
        calls << QStringLiteral("login");
        return loginOk;
    }
    qint64 poBegin(int art) override {
        calls << QStringLiteral("POBegin %1").arg(art);
        return 42;
    }
    void poSetObjName(qint64 job, const QString& name) override { calls << QStringLiteral("POSetObjName %1 %2").arg(job).arg(name); }
    void poSetAdress(qint64 job, const QStringList& a) override {
        calls << QStringLiteral("POSetAdress %1 %2").arg(job).arg(a.join(u'|'));
    }
    void poAddPosF(qint64 job, const QString& datei, const QString& pos, int a, int b) override {
        calls << QStringLiteral("POAddPosF %1 %2 %3 %4 %5").arg(job).arg(datei, pos).arg(a).arg(b);
    }
    void poSetStrParam(qint64 job, const QString& name, const QString& wert) override {
        calls << QStringLiteral("POSetStrParam %1 %2 %3").arg(job).arg(name, wert);
    }
    void poExecute(qint64 job, int modus) override { calls << QStringLiteral("POExecute %1 %2").arg(job).arg(modus); }
    void poEnd(qint64 job) override { calls << QStringLiteral("POEnd %1").arg(job); }
    QStringList calls;
    bool loginOk = true;
};

class KalkulationLogi : public ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        createSchemaTables(*db, {"auftragdetail", "auftrag", "adresse"});
    }
    void TearDown() override {
        articles::costing::setKonstruktionsprogramm({});
        ArticleTenant::TearDown();
    }
};

TEST_P(KalkulationLogi, SevenCallsInOrderWithThePositionAsTheSessionHoldsIt) {
    const qint64 kunde = insert("adresse", "adr_nid",
                                {{"adr_canrede", "Herr"}, {"adr_cvname", "Karl"}, {"adr_cname", "Meyer"}, {"adr_cstrasse", "Weg 1"},
                                 {"adr_cplz", "12345"}, {"adr_cort", "Stadt"}, {"adr_cland", "D"}, {"adr_ctel1", "0123"},
                                 {"adr_cfax", "0124"}});
    const qint64 auf = insert("auftrag", "auf_nid", {{"auf_cfaufnr", "A-100"}, {"auf_nadrid", kunde}});
    const qint64 pos = insert("auftragdetail", "adt_nid",
                              {{"adt_naufid", auf}, {"adt_npos", "001"}, {"adt_mlogi", "C:\\logi\\alt.blob\r\nC:\\logi\\p.dat"}});
    auto link = std::make_shared<Aufzeichnung>();
    articles::costing::setKonstruktionsprogramm(link);
    auto s = session();
    db::Cursor& c = s->openTable("auftragdetail", "pos", db::OpenSpec::byKey("adt_nid", pos));
    c.setValue("adt_mlogi", db::Value(QStringLiteral("C:\\logi\\neu.blob\r\nC:\\logi\\p.dat")));  // unsaved

    EXPECT_TRUE(articles::costing::kalkulation_logi(*s, pos, db::Decimal(3)));
    EXPECT_EQ(link->calls, (QStringList{"login", "POBegin 1", "POSetObjName 42 A-100",
                                        "POSetAdress 42 Herr|Karl|Meyer|Weg 1|12345|Stadt|D|0123|0124",
                                        "POAddPosF 42 C:\\logi\\neu.blob 001 0 1", "POSetStrParam 42 view inside",
                                        "POExecute 42 1", "POEnd 42"}));

    // A position not found gives empty values; a failed login stops before the job.
    link->calls.clear();
    EXPECT_TRUE(articles::costing::kalkulation_logi(*s, pos + 99));
    ASSERT_EQ(link->calls.size(), 8);
    EXPECT_EQ(link->calls[2], "POSetObjName 42 ");
    link->calls.clear();
    link->loginOk = false;
    EXPECT_FALSE(articles::costing::kalkulation_logi(*s, pos));
    EXPECT_EQ(link->calls, QStringList{"login"});
    EXPECT_TRUE(messages.shownTexts().isEmpty());
}

TEST_P(KalkulationLogi, WithoutTheProgramItSaysSoAndDoesNothing) {
    auto s = session();
    EXPECT_FALSE(articles::costing::kalkulation_logi(*s, 1));
    EXPECT_EQ(messages.shownTexts(), QStringList{"Konstruktionsprogramm nicht verfügbar"});
}

INSTANTIATE_TEST_SUITE_P(Engines, KalkulationLogi, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
