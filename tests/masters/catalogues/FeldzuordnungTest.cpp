// A row of an outside view taken over through the navigator's picker by the view's field mapping.
#include "tests/masters/catalogues/CatalogueTenant.h"

#include "platform/db/Cursor.h"
#include "navigator/services/Picker.h"

namespace mivo {
namespace {

using test::s;

// Adds helpers to write one mapping row and to read one field of the address made from it.
class Feldzuordnung : public test::CatalogueTenant {
public:
    // quelle is either the name of a column in the view or a constant: a number, a quoted text or
    // .T.; ziel is a column of the target table.
    void zuordnen(const char* view, const char* quelle, const char* ziel) {
        insert("feldzuordnung", "fzu_nid", {{s("fzu_cview"), s(view)}, {s("fzu_cfeld1"), s(quelle)}, {s("fzu_cfeld2"), s(ziel)}});
    }
    // A column name can't be bound as a parameter, so it is put into the SQL text; the id is
    // bound.
    QVariant feld(qint64 id, const char* f) {
        return scalar(s("SELECT \"%1\" FROM \"adresse\" WHERE \"adr_nid\" = ?").arg(s(f)), {id});
    }
};

TEST_P(Feldzuordnung, TheViewsMappingsFillTheNewEntry) {
    zuordnen("ANSICHT_X", "name", "adr_cname");
    // The view also has a valuta column, filled with 30 below, so a 5 in the result proves that
    // the constant was used.
    zuordnen("ANSICHT_X", "5", "adr_nvaluta");
    zuordnen("ANSICHT_X", "ort", "adr_cort");
    zuordnen("ANSICHT_X", "'Ulm'", "adr_cort");        // the later row for one target wins
    zuordnen("ANSICHT_X", ".T.", "adr_ltag1");
    zuordnen("ANSICHT_X", "date()", "adr_cmatch");     // a function call is passed over
    zuordnen("ANSICHT_X", "name", "adr_gibtesnicht");  // so is a target the table lacks
    zuordnen("ANSICHT_XY", "'falsch'", "adr_cname");   // another view's row, though its name begins alike
    nav::MenuBaumRow adressen;
    adressen.key = s("ADR");
    adressen.parent = s("VERTRIEB");
    adressen.nstatus = 1;
    adressen.table = s("adresse");
    adressen.katfield = s("adr_nid");
    const std::vector<nav::MenuBaumRow> registry = {adressen};

    db::DataSession ss(*db);
    db::Cursor& view = ss.createCursor(s("curerg"), {{s("name"), db::FieldType::Character, 40},
                                                     {s("ort"), db::FieldType::Character, 40},
                                                     {s("valuta"), db::FieldType::Numeric, 5}});
    // setValue() writes to the current row, so the row must be appended first.
    view.append();
    view.setValue(s("name"), db::Value(s("Muster GmbH")));
    view.setValue(s("ort"), db::Value(s("Berlin")));
    view.setValue(s("valuta"), db::Value(30));
    navigator::PickerContext ctx;
    // Equals the nstatus of the registry entry above, which names adresse as the table and adr_nid
    // as its key.
    ctx.nstatus = 1;
    ctx.akt_typ = -99999;
    // Selects the mapping rows by the whole view name, so those of ANSICHT_XY stay out and
    // adr_cname isn't "falsch".
    ctx.akt_tabelle = s("ANSICHT_X");
    ctx.registry = &registry;
    ctx.session = &ss;
    frame::PickResult pick;
    ASSERT_TRUE(navigator::pickerOk(ctx, &view, nullptr, pick));
    ASSERT_GT(pick.nnummer, 0);
    EXPECT_EQ(feld(pick.nnummer, "adr_cname").toString(), s("Muster GmbH"));
    EXPECT_EQ(feld(pick.nnummer, "adr_nvaluta").toInt(), 5) << "the constant, whatever the row holds";
    EXPECT_EQ(feld(pick.nnummer, "adr_cort").toString(), s("Ulm"));
    EXPECT_TRUE(feld(pick.nnummer, "adr_ltag1").toBool());
    // Qt treats a null and an empty QString as equal, so this holds whether the untouched column
    // is NULL or blank.
    EXPECT_EQ(feld(pick.nnummer, "adr_cmatch").toString(), QString());
    // The mappings together fill one new row, not one row apiece.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"adresse\"")), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Feldzuordnung, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
