/*
 * Runs the extra fields form of a document against the test database, once per engine. The fixture
 * helpers insert field definitions and a document, the form is built on that same database, and
 * the tests then compare what the form shows with the rows in kdfelder. Typed text reaches the
 * table through okClick.
 */
#include "tests/sales/documents/forms/FormTenant.h"

#include "sales/documents/forms/AufzusatzForm.h"
#include "tests/support/Tippen.h"
#include "ui/base/Zusatzfelder.h"

#include <QLineEdit>
#include <QTableWidget>

namespace mivo::test {
namespace {

class AufzusatzFormTest : public FormTenant {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the next line already dereferences db.
        FormTenant::SetUp();
        createSchemaTables(*db, {"kdzusatz2", "aenderung_katzuordnung"});
    }

public:
    qint64 feld(const char* caption, int type) {
        return insert("felder", "fel_nid", {{s("fel_cbez"), s(caption)}, {s("fel_nart"), 1}, {s("fel_ntype"), type}});
    }
    ui::FormSetup einrichtung() {
        ui::FormSetup setup;
        setup.database = db.get();
        return setup;
    }
};

// The document's own fields are listed and stored under the document; an address field of the
// same id space is neither shown nor touched.
TEST_P(AufzusatzFormTest, DocumentFieldsAreEditedAndStoredUnderTheDocument) {
    const qint64 bauherr = feld("Bauherr", sales::forms::AufzusatzForm::kTyp);
    // Type 20 instead of kTyp, so the row count of 1 below fails if the form lists fields without
    // looking at their type.
    feld("Branche", 20);
    const qint64 auf = dokument(11, {{s("auf_cfaufnr"), s("AU-77")}});
    // The same id as an address's value: stays where it is.
    insert("kdfelder", "kdf_nid", {{s("kdf_nfelid"), bauherr}, {s("kdf_nadrid"), auf}, {s("kdf_ntype"), 20}, {s("kdf_cvalue"), s("fremd")}});
    sales::forms::AufzusatzForm f(einrichtung(), auf);
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_EQ(f.windowTitle(), s("Zusatzfelder AU-77"));
    EXPECT_EQ(f.felder()->grid()->rowCount(), 1);
    auto* zeile = qobject_cast<QLineEdit*>(f.felder()->editorOf(bauherr));
    ASSERT_TRUE(zeile);
    EXPECT_TRUE(zeile->text().isEmpty());
    tippen(zeile, s("Stadt Bremen"));
    f.show();
    if (const QString datei = qEnvironmentVariable("MIVO_AUFZUSATZ_SHOT"); !datei.isEmpty())
        bildschirmfoto(datei);
    ASSERT_TRUE(f.okClick());
    EXPECT_EQ(db->scalar(s("SELECT \"kdf_cvalue\" FROM \"kdfelder\" WHERE \"kdf_naufid\" = ? AND \"kdf_ntype\" = ?"),
                         {auf, sales::forms::AufzusatzForm::kTyp})
                  .toString()
                  .trimmed(),
              s("Stadt Bremen"));
    EXPECT_EQ(db->scalar(s("SELECT \"kdf_cvalue\" FROM \"kdfelder\" WHERE \"kdf_nadrid\" = ?"), {auf}).toString().trimmed(), s("fremd"));

    // A second form has to read the value from the database. The comparison is untrimmed, so
    // padding in the result would fail it.
    sales::forms::AufzusatzForm wieder(einrichtung(), auf);
    EXPECT_EQ(wieder.felder()->fields().value(bauherr), s("Stadt Bremen"));
}

TEST_P(AufzusatzFormTest, UnknownDocumentDoesNotOpen) {
    sales::forms::AufzusatzForm f(einrichtung(), 987654);
    EXPECT_FALSE(f.geoeffnet());
    // Comparing the whole list also proves that exactly one message came up.
    EXPECT_EQ(messages.shownTexts(), QStringList{s("Der Vorgang wurde nicht gefunden.")});
}

INSTANTIATE_TEST_SUITE_P(Engines, AufzusatzFormTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
