// The ledger accounts the VAT rates name: made sure of on their own, inside a save and by the
// schema update.
#include "tests/masters/catalogues/CatalogueTenant.h"

#include "masters/catalogues/Registration.h"
#include "masters/catalogues/Ustkonten.h"
#include "platform/db/Cursor.h"
#include "schema/Registry.h"
#include "schema/UpdateRun.h"
#include "schema/UstKontenSchritt.h"

#include "platform/db/DbError.h"
#include <thread>

namespace mivo {
namespace {

namespace mc = masters::catalogues;
using test::s;

class Ustkonten : public test::CatalogueTenant {
public:
    qint64 satz(QVariantMap v) {
        v.insert(s("ums_cbez"), v.value(s("ums_cbez"), s("Umsatzsteuer 19 % Inland mit langer Bezeichnung")));
        v.insert(s("ums_nart"), v.value(s("ums_nart"), 1));
        return insert("umsatzsteuer", "ums_nid", v);
    }
};

// Refuses every save after the steps before it ran, so the whole commit rolls back.
class VerweigerndeSpeicherung : public db::CommitHook {
public:
    void afterWrite(const db::RowChange&, db::CommitContext&) override { throw db::DbError(db::DbErrorKind::Other, s("verweigert")); }
};

TEST_P(Ustkonten, KontoErstellenByKind) {
    insert("konten", "kon_nid", {{s("kon_ckonto"), s("8401")}, {s("kon_cbez"), s("vorhanden")}});
    const qint64 rate = satz({{s("ums_cerlkto"), s("8400")},
                              {s("ums_cerlkontoart2"), s(" 8401")},
                              {s("ums_cerlkontoart3"), s("8403")},
                              {s("ums_nart"), 3}});
    struct Fall {
        const char* name;
        qint64 ust;
        int art;
        bool angelegt;
        const char* konto;
    };
    const Fall faelle[] = {
        {"the id alone: the main revenue account", rate, 0, true, "8400"},
        {"a second call creates nothing", rate, 0, false, "8400"},
        {"kind 2: present, untouched", rate, 2, false, "8401"},
        {"kind 3: its own account", rate, 3, true, "8403"},
        {"kind 4: empty number, nothing", rate, 4, false, nullptr},
        {"kind 1 takes the main account", rate, 1, false, "8400"},
        {"a missing rate", rate + 100, 0, false, nullptr},
    };
    auto ss = session();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(mc::kontoErstellen(*ss, f.ust, f.art), f.angelegt);
        if (f.konto) {
            EXPECT_EQ(konten(f.konto), 1);
        }
    }
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"konten\"")), 3);
    EXPECT_EQ(scalar(s("SELECT \"kon_cbez\" FROM \"konten\" WHERE \"kon_ckonto\" = '8400'")).toString(),
              s("Umsatzsteuer 19 % Inland mit l")) << "the rate's name cut to 30";
    EXPECT_EQ(scalar(s("SELECT \"kon_nust\" FROM \"konten\" WHERE \"kon_ckonto\" = '8403'")).toInt(), 3);
    EXPECT_EQ(scalar(s("SELECT \"kon_nart\" FROM \"konten\" WHERE \"kon_ckonto\" = '8403'")).toInt(), 0);
    EXPECT_EQ(scalar(s("SELECT \"kon_cbez\" FROM \"konten\" WHERE \"kon_ckonto\" = '8401'")).toString(), s("vorhanden"));
    EXPECT_GT(count(s("SELECT COUNT(*) FROM \"histuser\"")), 0) << "written through the commit steps";
}

TEST_P(Ustkonten, TwoWorkstationsAtOnceGiveOneAccount) {
    const qint64 a = satz({{s("ums_cerlkto"), s("8400")}});
    const qint64 b = satz({{s("ums_cerlkto"), s("8400")}, {s("ums_nart"), 3}});
    // The first workstation holds the accounts in its open transaction; the second asks meanwhile
    // and waits until the first has committed.
    auto zweite = connect();
    db::Transaction tx(*db, db::Database::TxMode::Immediate);
    const std::optional<mc::NeuesKonto> neu = mc::fehlendesKonto(*db, a);
    ASSERT_TRUE(neu.has_value());
    db->exec(s("INSERT INTO \"konten\" (\"kon_nid\", \"kon_ckonto\") VALUES (?, ?)"), {db->nextId(s("konten"), s("kon_nid")), neu->nummer});
    bool zweiteAngelegt = true;
    std::thread andere([&] {
        db::DataSession ss(*zweite);
        zweiteAngelegt = mc::kontoErstellen(ss, b);
    });
    tx.commit();
    andere.join();
    EXPECT_FALSE(zweiteAngelegt);
    EXPECT_EQ(konten("8400"), 1);
}

TEST_P(Ustkonten, ASaveCreatesTheKindAccountsInItsTransaction) {
    const qint64 rate = satz({{s("ums_cerlkto"), s("8400")}});
    mc::UstKontenSchritt schritt;
    {
        auto ss = session();
        ss->pipeline().add(&schritt);
        db::Cursor& c = ss->openTable(s("umsatzsteuer"), s("umsatzsteuer"), db::OpenSpec::byKey(s("ums_nid"), rate));
        c.first();
        c.setValue(s("ums_cerlkontoart2"), db::Value(s("8402")));
        c.setValue(s("ums_cerlkontoart5"), db::Value(s("8405")));
        VerweigerndeSpeicherung verweigert;
        ss->pipeline().add(&verweigert);
        EXPECT_FALSE(ss->commitAll().ok);
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"konten\"")), 0) << "a refused save leaves no account";
        ss->pipeline().remove(&verweigert);
        ASSERT_TRUE(ss->commitAll().ok);
        ss->pipeline().remove(&schritt);
    }
    EXPECT_EQ(konten("8402"), 1);
    EXPECT_EQ(konten("8405"), 1);
    EXPECT_EQ(konten("8400"), 0) << "the main account is the schema update's";
}

TEST_P(Ustkonten, TheSchemaUpdateCreatesTheMainAccountsOnEveryRun) {
    mc::registerCatalogueServices();
    const auto& reg = schema::Registry::instance();
    const schema::Registry flex({*reg.spec(s("umsatzsteuer")), *reg.spec(s("konten"))}, s("a"));
    ASSERT_TRUE(schema::UpdateRun(*db, flex).run().ok());
    satz({{s("ums_cerlkto"), s("8400")}});
    satz({{s("ums_cerlkto"), s("8400")}, {s("ums_nart"), 3}});
    satz({{s("ums_cerlkto"), s("8300")}, {s("ums_cerlkontoart2"), s("8302")}});
    satz({});
    ASSERT_TRUE(schema::UpdateRun(*db, schema::Registry({*reg.spec(s("umsatzsteuer")), *reg.spec(s("konten"))}, s("b"))).run().ok());
    EXPECT_EQ(konten("8400"), 1);
    EXPECT_EQ(konten("8300"), 1);
    EXPECT_EQ(konten("8302"), 0) << "only the main accounts";
    ASSERT_TRUE(schema::UpdateRun(*db, schema::Registry({*reg.spec(s("umsatzsteuer")), *reg.spec(s("konten"))}, s("c"))).run().ok());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"konten\"")), 2) << "a second run creates nothing";
    schema::setUstKontenSchritt({});
}

INSTANTIATE_TEST_SUITE_P(Engines, Ustkonten, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
