/*
 * Opens Afelder2Dialog for an article in a folder, fills in the custom fields defined in afelder,
 * saves, and opens the dialog again to see the values. They are stored in a table belonging to the
 * folder, zfelder30 for folder 30, under the article's id in nartid.
 */
#include "tests/masters/properties/PropertiesTenant.h"

#include "masters/properties/forms/Afelder2Dialog.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace mivo;
using namespace mivo::masters::properties;
using test::s;

namespace {

class Afelder2Test : public test::PropertiesTenant {
protected:
    ui::FormSetup setup() {
        ui::FormSetup f;
        f.database = db.get();
        return f;
    }
    void feld(qint64 ordner, const char* name, const char* typ, const char* kbez, int order) {
        // The short name kbez serves twice: the dialog finds the input widget by it, and it names
        // the column in the folder's table.
        insert("afelder", "afe_nid",
               {{s("afe_cname"), s(name)}, {s("afe_ctyp"), s(typ)}, {s("afe_ckbez"), s(kbez)}, {s("afe_norder"), order}, {s("afe_nkatid"), ordner}});
    }
};

TEST_P(Afelder2Test, TheArticlesFieldsAreWrittenIntoTheFolderTable) {
    forms::Afelder2Dialog ohne(setup(), 5, 30);
    EXPECT_FALSE(ohne.geoeffnet()) << "a folder without custom fields shows nothing";
    feld(30, "Werkstoff", "Text", "werkstoff", 1);
    feld(30, "Verzinkt", "Logisch", "verzinkt", 2);
    {
        forms::Afelder2Dialog d(setup(), 5, 30);
        ASSERT_TRUE(d.geoeffnet());
        // The field type decides the widget: Text gives a line edit and Logisch a check box. With
        // another widget the cast would return null and the call would crash.
        qobject_cast<QLineEdit*>(d.feld(s("werkstoff")))->setText(s("S235"));
        qobject_cast<QCheckBox*>(d.feld(s("verzinkt")))->setChecked(true);
        ASSERT_TRUE(d.okClick()) << messages.shownTexts().join(s(" | ")).toStdString();
    }
    EXPECT_EQ(scalar(s("SELECT werkstoff FROM zfelder30 WHERE nartid = 5")).toString(), s("S235"));
    forms::Afelder2Dialog wieder(setup(), 5, 30);
    EXPECT_EQ(qobject_cast<QLineEdit*>(wieder.feld(s("werkstoff")))->text(), s("S235"));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(wieder.feld(s("verzinkt")))->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Engines, Afelder2Test, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
