// The payment text a document takes from a term, and the language rows of a term.
#include "tests/sales/receivables/SkontoTenant.h"

#include "platform/db/Cursor.h"
#include "sales/receivables/Skonto.h"

using namespace mivo;

namespace mivo::test {
namespace {

class Skontotexte : public SkontoTenant {};

TEST_P(Skontotexte, ADocumentTakesItsLanguagesTextOrElseTheBaseText) {
    const qint64 franz = insert("sprachen", "spr_nid", {{s("spr_csprache"), s("FRA")}, {s("spr_clang"), s("Französisch")}});
    const qint64 italien = insert("sprachen", "spr_nid", {{s("spr_csprache"), s("ITA")}, {s("spr_clang"), s("Italienisch")}});
    const qint64 sko = insert("skonto", "sko_nid", {{s("sko_mbem"), s("14 Tage 2 %, 30 Tage netto")}});
    insert("skontolng", "sks_nid", {{s("sks_nskoid"), sko}, {s("sks_nsprid"), englisch}, {s("sks_mtxt"), s("14 days 2 %")}});
    insert("skontolng", "sks_nid", {{s("sks_nskoid"), sko}, {s("sks_nsprid"), franz}, {s("sks_mtxt"), s("  ")}});
    insert("skontolng", "sks_nid",
           {{s("sks_nskoid"), sko}, {s("sks_nsprid"), italien}, {s("sks_mtxt"), s("gelöscht")}, {s("row_deleted"), true}});
    const qint64 andere = insert("skonto", "sko_nid", {{s("sko_mbem"), s("sofort netto")}});
    insert("skontolng", "sks_nid", {{s("sks_nskoid"), andere}, {s("sks_nsprid"), italien}, {s("sks_mtxt"), s("subito")}});

    const struct Fall {
        const char* name;
        qint64 sprache;
        const char* text;
    } faelle[] = {
        {"the base language", deutsch, "14 Tage 2 %, 30 Tage netto"},
        {"no language", 0, "14 Tage 2 %, 30 Tage netto"},
        {"a translated language", englisch, "14 days 2 %"},
        {"an empty page gives the base text", franz, "14 Tage 2 %, 30 Tage netto"},
        {"a deleted row counts as none", italien, "14 Tage 2 %, 30 Tage netto"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(sales::skonto::zahlungstext(*db, sko, f.sprache), s(f.text)) << f.name;
    EXPECT_EQ(sales::skonto::zahlungstext(*db, 4711, englisch), QString()) << "no term, no text";
    EXPECT_EQ(sales::skonto::zahlungstext(*db, andere, italien), s("subito")) << "another term's rows stay its own";
}

TEST_P(Skontotexte, ALanguageRowIsMadeOnceAndOnlyWhenAsked) {
    const qint64 sko = insert("skonto", "sko_nid", {{s("sko_mbem"), s("netto")}});
    db::DataSession session(*db);
    ASSERT_FALSE(sales::skonto::sprachzeile(session, sko, englisch, false)) << "a read-only form makes none";
    ASSERT_TRUE(sales::skonto::sprachzeile(session, sko, englisch));
    db::Cursor& c = *session.cursor(s("skontolng"));
    c.setValue(s("sks_mtxt"), db::Value::memo(s("net")));
    ASSERT_TRUE(sales::skonto::sprachzeile(session, sko, deutsch));
    ASSERT_TRUE(sales::skonto::sprachzeile(session, sko, englisch));
    EXPECT_EQ(c.value(s("sks_mtxt")).toString(), s("net")) << "the row made before, not a second one";
    ASSERT_TRUE(session.commitAll().ok);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM skontolng WHERE sks_nskoid = ?"), {sko}), 2);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM skontolng WHERE sks_nskoid = ? AND sks_nsprid = ?"), {sko, englisch}), 1);
    EXPECT_EQ(sales::skonto::sprachen(*db).size(), 2u);
    EXPECT_EQ(sales::skonto::sprachen(*db).front().name, s("Deutsch"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Skontotexte, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
