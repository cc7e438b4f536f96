// First fills of supplier-price and certificate fields.
#include "tests/schema/AreaMigrationFixture.h"

#include <vector>

namespace mivo::test {
namespace {

class PricesMigrationTest : public AreaMigrationTest {};

TEST_P(PricesMigrationTest, PriceWithoutSurchargesStartsAsThePriceInCents) {
    createTable(QStringLiteral("artlief"));
    const std::vector<std::pair<double, double>> cases = {{10.125, 10.13}, {7.5, 7.5}, {0.004, 0}, {-1.255, -1.26}};
    for (std::size_t i = 0; i < cases.size(); ++i)
        insert(QStringLiteral("artlief"), {{"arl_nid", qint64(i + 1)}, {"arl_npreis", cases[i].first}});

    run(QStringLiteral("artlief"), QStringLiteral("artlief_fill_arl_npreis2"));

    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_NEAR(valueOf(QStringLiteral("artlief"), QStringLiteral("arl_npreis2"), QStringLiteral("arl_nid"), qint64(i + 1))
                        .toDouble(),
                    cases[i].second, 1e-9)
            << "price " << cases[i].first;
}

TEST_P(PricesMigrationTest, CertificatesNameTheirIssuerAndArticleWhenTheseStillExist) {
    createTable(QStringLiteral("zeugnis"));
    createStandIn(QStringLiteral("adresse"), QStringLiteral("adr_nid"), {QStringLiteral("adr_cmatch TEXT")});
    createStandIn(QStringLiteral("artikel"), QStringLiteral("art_nid"), {QStringLiteral("art_ckbez TEXT")});
    insert(QStringLiteral("adresse"), {{"adr_nid", 1}, {"adr_cmatch", "Prüfstelle Nord"}});
    insert(QStringLiteral("adresse"), {{"adr_nid", 2}, {"adr_cmatch", QString(60, QLatin1Char('A'))}});
    insert(QStringLiteral("adresse"), {{"adr_nid", 3}, {"adr_cmatch", "Gelöscht"}});
    markDeleted(QStringLiteral("adresse"), QStringLiteral("adr_nid"), 3);
    insert(QStringLiteral("artikel"), {{"art_nid", 5}, {"art_ckbez", "Blech 2 mm S235"}});
    struct Case {
        qint64 issuer, article;
        QString issuerName, articleText;
    };
    const std::vector<Case> cases = {
        {1, 5, QStringLiteral("Prüfstelle Nord"), QStringLiteral("Blech 2 mm S235")},
        {2, 0, QString(50, QLatin1Char('A')), QStringLiteral("")},  // cut to the field's width
        {3, 9, QStringLiteral(""), QStringLiteral("")},             // deleted issuer, missing article
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        insert(QStringLiteral("zeugnis"),
               {{"zeu_nid", qint64(i + 1)}, {"zeu_nadrid2", cases[i].issuer}, {"zeu_nartid", cases[i].article}});

    run(QStringLiteral("zeugnis"), QStringLiteral("zeugnis_fill_zeu_cartikel"));
    run(QStringLiteral("zeugnis"), QStringLiteral("zeugnis_fill_zeu_caussteller"));

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const qint64 id = qint64(i + 1);
        EXPECT_EQ(valueOf(QStringLiteral("zeugnis"), QStringLiteral("zeu_caussteller"), QStringLiteral("zeu_nid"), id).toString(),
                  cases[i].issuerName)
            << "case " << id;
        EXPECT_EQ(valueOf(QStringLiteral("zeugnis"), QStringLiteral("zeu_cartikel"), QStringLiteral("zeu_nid"), id).toString(),
                  cases[i].articleText)
            << "case " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PricesMigrationTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
