// The clocks' connection to the in-house system's databases binds its values as the tenant
// binds its own: a value the tenant would refuse never reaches the outside table.
#include "tests/time/imports/Aussensystem.h"
#include "time/imports/Fremddatenbank.h"

#include <QDate>
#include <gtest/gtest.h>

#include <cmath>

namespace mivo {
namespace {

using namespace time::imports;
QString t(const char* s) { return QString::fromUtf8(s); }

class Fremddatenbanken : public ::testing::TestWithParam<db::Engine> {};

TEST_P(Fremddatenbanken, ValuesAreCheckedBeforeTheyAreBound) {
    test::Aussensystem aussen(GetParam());
    auto fremd = odbcVerbindung();
    ASSERT_TRUE(fremd->verbinden(aussen.zeitVerbindung())) << fremd->fehler().toStdString();
    // The ?names are bound from the map given to each call.
    const QString insert = t("INSERT INTO zeitbuchungen (z_terminal, z_zdatum, z_status) VALUES (?terminal, ?tag, ?status)");
    // The first three rows each carry one value that is refused beside two that would pass, so the
    // message must come from that value. The null character is joined in as a QChar because t()
    // reads a literal up to its first zero byte.
    const struct {
        const char* name;
        QVariant terminal, tag, status;
        const char* grund;  // null: written
    } faelle[] = {
        {"U+0000 in a text", QString(t("Halle") + QChar(u'\0') + t("2")), QDate(2025, 3, 7), 1,
         "der Text enthält ein Nullzeichen (U+0000), das nicht gespeichert werden kann"},
        {"year 10000", t("Halle 2"), QDate(10000, 1, 1), 1, "das Jahr 10000 liegt nicht zwischen 1 und 9999"},
        {"no number", t("Halle 2"), QDate(2025, 3, 7), std::nan(""), "die Zahl ist unbestimmt oder unendlich"},
        {"plain values", t("Halle 2"), QDate(2025, 3, 7), 1, nullptr},
    };
    // Rows expected in the table so far; it grows with the plain values alone.
    int zeilen = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const bool ok = fremd->ausfuehren(insert, {{t("terminal"), f.terminal}, {t("tag"), f.tag}, {t("status"), f.status}});
        EXPECT_EQ(ok, f.grund == nullptr) << fremd->fehler().toStdString();
        if (f.grund)
            EXPECT_TRUE(fremd->fehler().contains(t(f.grund))) << fremd->fehler().toStdString();
        else
            ++zeilen;
        // Counted over the test's own connection after each case: a refused insert must leave the
        // table as it was, not merely report an error.
        EXPECT_EQ(aussen.zeit->scalar(t("SELECT COUNT(*) FROM zeitbuchungen")).toInt(), zeilen);
    }
    // Queries alike; a name is found whatever its case, a missing one is named.
    EXPECT_FALSE(fremd->abfrage(t("SELECT id FROM zeitbuchungen WHERE z_terminal = ?t"), {{t("t"), QString(QChar(u'\0'))}}));
    EXPECT_TRUE(fremd->fehler().contains(t("(U+0000)"))) << fremd->fehler().toStdString();
    // ?Terminal is matched with the key terminal, and the one row found is the plain one written
    // above.
    const auto gefunden = fremd->abfrage(t("SELECT z_terminal FROM zeitbuchungen WHERE z_terminal = ?Terminal"), {{t("terminal"), t("Halle 2")}});
    ASSERT_TRUE(gefunden) << fremd->fehler().toStdString();
    ASSERT_EQ(gefunden->size(), 1u);
    EXPECT_EQ(fremdText(gefunden->front().value(t("z_terminal"))), t("Halle 2"));
    // No values are handed over here, so the query fails and the message gives the name as it
    // stands in the SQL.
    EXPECT_FALSE(fremd->abfrage(t("SELECT id FROM zeitbuchungen WHERE z_terminal = ?fehlt")));
    EXPECT_EQ(fremd->fehler(), t("Der Parameter „?fehlt“ hat keinen Wert."));
}

INSTANTIATE_TEST_SUITE_P(Engines, Fremddatenbanken, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
