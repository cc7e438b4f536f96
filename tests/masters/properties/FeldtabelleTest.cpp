/*
 * Checks that the field definitions of a folder become real columns of a table belonging to that
 * folder. The tests insert definitions, let feldtabelleAufbauen bring the table in line with them
 * and read the columns back from the database. The call is repeated after changes and must keep
 * existing values. It returns an error text, and an empty string means success; the same goes for
 * passing definitions down to subfolders.
 */
#include "PropertiesTenant.h"

#include "masters/properties/Feldtabelle.h"
#include "schema/Ddl.h"
#include "schema/Introspection.h"

using namespace mivo;
using namespace mivo::masters::properties;
using test::s;

namespace {

class Feldtabellen : public test::PropertiesTenant {
public:
    // Inserts one definition. kbez becomes the column name, typ picks the kind of column, and
    // order sets the position among the folder's fields.
    qint64 feld(qint64 ordner, const char* name, const char* typ, const char* kbez, int order) {
        return insert("afelder", "afe_nid",
                      {{s("afe_cname"), s(name)}, {s("afe_ctyp"), s(typ)}, {s("afe_ckbez"), s(kbez)}, {s("afe_norder"), order}, {s("afe_nkatid"), ordner}});
    }
    QString typ(qint64 ordner, const char* spalte) {
        // Reads the type from the database itself. A missing table column gives an empty string,
        // which tests use to show that nothing was created.
        const auto spalten = schema::tableColumns(*db, feldtabelle(ordner));
        const schema::ColumnInfo* c = schema::findColumn(spalten, s(spalte));
        return c ? c->type : QString();
    }
    // Translates a kind into the type name the current engine reports for it, so the comparison
    // works on each engine without fixed type names.
    QString erwartet(const char* art) {
        db::FieldMeta m;
        feldSpalte(s(art), m);
        schema::FieldSpec f;
        f.meta = m;
        return schema::ddl::reportedType(db->engine(), f);
    }
};

TEST_P(Feldtabellen, TheFiveKindsAndAKindChange) {
    const qint64 ordner = 12;
    EXPECT_EQ(feldtabelleAufbauen(*db, ordner), QString()) << "without definitions nothing happens";
    // Without definitions the call succeeds but must not create an empty table either.
    EXPECT_FALSE(schema::tableNames(*db).contains(feldtabelle(ordner)));
    const qint64 staerke = feld(ordner, "Stärke", "Text", "staerke", 1);
    feld(ordner, "Geprüft am", "Datum", "geprueft", 2);
    feld(ordner, "Gewicht", "Numerisch", "gewicht", 3);
    feld(ordner, "Farben", "Auswahl", "farben", 4);
    feld(ordner, "Verzinkt", "Logisch", "verzinkt", 5);
    ASSERT_EQ(feldtabelleAufbauen(*db, ordner), QString());
    for (const auto& [spalte, art] : {std::pair{"staerke", "Text"}, std::pair{"geprueft", "Datum"}, std::pair{"gewicht", "Numerisch"},
                                      std::pair{"farben", "Auswahl"}, std::pair{"verzinkt", "Logisch"}})
        EXPECT_EQ(typ(ordner, spalte), erwartet(art)) << spalte;
    // The value is text with a decimal comma. After the change to Numerisch it must read 12.5, so
    // the conversion has to understand the comma.
    db->exec(s("INSERT INTO zfelder12 (nartid, staerke) VALUES (5, '12,5')"));

    db->exec(s("UPDATE afelder SET afe_ctyp = 'Numerisch' WHERE afe_nid = ?"), {staerke});
    // Order 0 places the field before the existing ones; its column must still be added to a table
    // that already holds data.
    feld(ordner, "Länge", "Text", "laenge", 0);
    ASSERT_EQ(feldtabelleAufbauen(*db, ordner), QString());
    EXPECT_EQ(typ(ordner, "staerke"), erwartet("Numerisch")) << "a kind change alters the column";
    EXPECT_EQ(scalar(s("SELECT staerke FROM zfelder12 WHERE nartid = 5")).toDouble(), 12.5) << "the value is kept";
    EXPECT_EQ(typ(ordner, "laenge"), erwartet("Text")) << "a field added anywhere gets its column";

    // Marks the definitions as deleted without removing the rows. An empty set must not be taken
    // as a reason to drop columns or the table.
    db->exec(s("UPDATE afelder SET row_deleted = ") + db->trueLiteral());
    EXPECT_EQ(feldtabelleAufbauen(*db, ordner), QString());
    EXPECT_EQ(typ(ordner, "staerke"), erwartet("Numerisch")) << "removing every definition leaves the table";
}

TEST_P(Feldtabellen, AShortNameThatIsNoIdentifierLeavesTheTable) {
    feld(13, "Breite", "Text", "breite", 1);
    ASSERT_EQ(feldtabelleAufbauen(*db, 13), QString());
    // The blank makes the name unusable as an identifier. The call must name it in its message and
    // leave the columns built before untouched.
    feld(13, "Höhe", "Numerisch", "hö he", 2);
    const QString fehler = feldtabelleAufbauen(*db, 13);
    EXPECT_TRUE(fehler.startsWith(s("Felder konnten in Datenbank nicht angelegt werden\n"))) << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(s("\"hö he\""))) << fehler.toStdString();
    EXPECT_EQ(typ(13, "hö he"), QString());
    EXPECT_EQ(schema::tableColumns(*db, feldtabelle(13)).size(), 4u) << "nartid, breite, row_version, row_deleted";
}

TEST_P(Feldtabellen, DefinitionsArePassedOnToEveryDescendant) {
    // Three folders in a chain: the second argument is the key of the folder above, so 72_ lies
    // under 71_ and that under 70_.
    const qint64 oben = ordner(s("70_"), s("S1_0"), 2);
    const qint64 mitte = ordner(s("71_"), s("70_"), 2);
    const qint64 unten = ordner(s("72_"), s("71_"), 2);
    feld(oben, "Farbe", "Text", "farbe", 1);
    feld(oben, "Gewicht", "Numerisch", "gewicht", 2);
    // The lowest folder starts with a field of its own. It must end up with exactly the two
    // inherited ones, so passing on replaces and does not add.
    feld(unten, "Alt", "Text", "alt", 1);
    ASSERT_EQ(definitionenVererben(*db, oben, s("70_"), kUser), QString());
    EXPECT_EQ(felddefinitionen(*db, oben).size(), 2u);
    for (const qint64 id : {mitte, unten}) {
        const auto defs = felddefinitionen(*db, id);
        ASSERT_EQ(defs.size(), 2u) << id;
        // The definitions come back in their given order, farbe with 1 before gewicht with 2.
        EXPECT_EQ(defs[0].kbez, s("farbe"));
        EXPECT_EQ(defs[1].typ, s("Numerisch"));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Feldtabellen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
