/*
 * Runs the creation of month folders twice on one parent, on each engine, and checks the rows left
 * in kategorien: twelve children per run, with their caption, position, type and key.
 */
#include "PropertiesTenant.h"

#include "masters/properties/Monatsordner.h"

using namespace mivo;
using namespace mivo::masters::properties;
using test::s;

namespace {

class Monatsordner : public test::PropertiesTenant {};

TEST_P(Monatsordner, TwiceGivesFurtherFoldersWithRepeatedDigits) {
    const qint64 id = ordner(s("20_"), s("AUF"), 11, s("Aufträge 2026"));
    // An empty QString means success, here as in the other calls of these tests that return an
    // error text.
    ASSERT_EQ(monatsordnerAnlegen(*db, id, kUser), QString());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM kategorien WHERE kat_cparent = '20_'")), 12);
    EXPECT_EQ(scalar(s("SELECT kat_ctext FROM kategorien WHERE kat_ckey = '20_1'")).toString(), s("Januar"));
    EXPECT_EQ(scalar(s("SELECT kat_npos FROM kategorien WHERE kat_ckey = '20_12'")).toInt(), 12);
    EXPECT_EQ(scalar(s("SELECT kat_ntyp FROM kategorien WHERE kat_ckey = '20_3'")).toInt(), 11) << "a copy of the folder";
    ASSERT_EQ(monatsordnerAnlegen(*db, id, kUser), QString());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM kategorien WHERE kat_cparent = '20_'")), 24);
    // 20_1 is January's key from the first run and 20_11 is November's, so the digit is repeated
    // until a key is free.
    EXPECT_EQ(scalar(s("SELECT kat_ctext FROM kategorien WHERE kat_ckey = '20_111'")).toString(), s("Januar"))
        << "20_1 and 20_11 are taken for January";
}

INSTANTIATE_TEST_SUITE_P(Engines, Monatsordner, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
