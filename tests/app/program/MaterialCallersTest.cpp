// "Material" of the sales document form and of the position editor as the program registers
// them: each saves its own form and opens the material capture, modeless, in its mode.
#include "tests/sales/documents/forms/FormTenant.h"
#include "tests/sales/positions/editor/EditorseitenTenant.h"

#include "app/ProgramRegistration.h"
#include "purchase/materials/forms/MaterfForm.h"
#include "sales/positions/editor/Editorbefehle.h"
#include "ui/base/BaseButton.h"
#include "tests/support/OffeneFenster.h"

#include <QApplication>
#include <QTableWidget>

namespace mivo::test {
namespace {

using purchase::materials::MaterfForm;

// What the capture form reads beyond the document form's tables, and beyond the editor's.
const std::initializer_list<const char*> kZumBeleg = {"eingangsrg", "stugrp"};
// Longer than the list for the document form, because the editor's tenant brings fewer of the
// tables the capture reads.
const std::initializer_list<const char*> kZurPosition = {"materf", "eingangsrg", "konten", "stugrp", "bestell", "bestelldetails",
                                                         "auftragbestell"};

// The commands open the capture without handing it back, so it is looked up among the visible
// top-level windows. The first match is returned, which relies on each test closing its captures;
// null means none is open.
MaterfForm* offeneErfassung() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<MaterfForm*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

void erfassungenSchliessen() {
    test::alleSchliessen<MaterfForm>();  // guarded: a deleted form takes its top-level children along
}

// Collects the first column in row order, so comparisons also check the sorting. Each row needs an
// item in that column, since its text is read without a null check.
QStringList artikelSpalte(const MaterfForm& f) {
    QStringList texte;
    for (int r = 0; r < f.grid->rowCount(); ++r)
        texte << f.grid->item(r, 0)->text();
    return texte;
}

// The document form's tenant plus the tables the capture needs. The program is registered once for
// the suite, before its first test, so that the button finds the real capture.
class MaterialAusBeleg : public FormTenant {
protected:
    static void SetUpTestSuite() { app::registerProgram(); }
    void SetUp() override {
        // The base must run first: it provides the database in which the extra tables are created.
        FormTenant::SetUp();
        createSchemaTables(*db, kZumBeleg);
    }
    void TearDown() override {
        // Captures are modeless and outlast the test body. They are closed before the base tears
        // down the tenant they work on.
        erfassungenSchliessen();
        FormTenant::TearDown();
    }
};

TEST_P(MaterialAusBeleg, TheOrdersMaterialOpensOrderModeOnTheSavedOrder) {
    const qint64 auf = belegMitZusatz(11, {{s("auf_nmatauf"), 10}});
    const qint64 pos = position(auf, "1", "1");
    // Two lines of the same order, the first without a position and the second tied to one through
    // maf_nadtid. Order mode has to list both.
    insert("materf", "maf_nid", {{s("maf_naufid"), auf}, {s("maf_cbez"), s("Blech")}});
    insert("materf", "maf_nid", {{s("maf_naufid"), auf}, {s("maf_nadtid"), pos}, {s("maf_cbez"), s("Schraube")}});
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    f->show();
    // Changed in memory only. The click has to save it before the capture opens, which the later
    // read from the database proves.
    doc->auftrag().setValue(s("auf_csparte"), s("7"));
    f->materialKnopf()->click();
    MaterfForm* erfassung = offeneErfassung();
    ASSERT_NE(erfassung, nullptr) << "opened modeless beside the document";
    EXPECT_EQ(field("auftrag", "auf_csparte", "auf_nid", auf).toString().trimmed(), s("7")) << "saved before";
    EXPECT_EQ(erfassung->erfassung().modus().naufid, auf);
    // Order mode is recognised by naufid alone being set, with the position and nergid left at 0.
    EXPECT_EQ(erfassung->erfassung().modus().nadtid, 0);
    EXPECT_EQ(erfassung->erfassung().modus().nergid, 0);
    EXPECT_EQ(artikelSpalte(*erfassung), (QStringList{s("Blech"), s("Schraube")})) << "every line of the order";
    EXPECT_TRUE(f->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Engines, MaterialAusBeleg, ::testing::ValuesIn(engines()), EngineParamName());

// The same arrangement on the position editor's tenant, with its own table list and the same
// closing order.
class MaterialAusPosition : public EditorseitenTenant {
protected:
    static void SetUpTestSuite() { app::registerProgram(); }
    void SetUp() override {
        EditorseitenTenant::SetUp();
        createSchemaTables(*db, kZurPosition);
    }
    void TearDown() override {
        erfassungenSchliessen();
        EditorseitenTenant::TearDown();
    }
};

TEST_P(MaterialAusPosition, ThePositionsMaterialOpensPositionModeOnTheSavedPosition) {
    const qint64 auf = dokument(11);
    const qint64 pos = position(auf, "1", "1", {{s("adt_npos"), s("001")}, {s("adt_cprodukt"), s("alt")}});
    // A second order, needed to tell a filter by position from a filter by order.
    const qint64 fremd = dokument(11, {{s("auf_cfaufnr"), s("A-200")}});
    insert("materf", "maf_nid", {{s("maf_naufid"), auf}, {s("maf_cbez"), s("Blech")}});
    // This line names the other order but the edited position. Filtering by position finds
    // "Schraube"; filtering by order would give "Blech" instead, so the expected list holds
    // "Schraube" alone.
    insert("materf", "maf_nid", {{s("maf_naufid"), fremd}, {s("maf_nadtid"), pos}, {s("maf_cbez"), s("Schraube")}});
    auto edit = oeffnen(pos);
    // Not yet saved: the database still holds "alt" until the material command stores the
    // position.
    edit->position().setValue(s("adt_cprodukt"), s("neu"));
    ASSERT_TRUE(sales::materialOeffnen(*edit));
    MaterfForm* erfassung = offeneErfassung();
    ASSERT_NE(erfassung, nullptr) << "opened modeless beside the editor";
    EXPECT_EQ(field("auftragdetail", "adt_cprodukt", "adt_nid", pos).toString().trimmed(), s("neu")) << "saved before";
    EXPECT_EQ(erfassung->erfassung().modus().naufid, auf);
    // Unlike order mode, the position's id is set here beside the order's.
    EXPECT_EQ(erfassung->erfassung().modus().nadtid, pos);
    EXPECT_EQ(artikelSpalte(*erfassung), QStringList{s("Schraube")}) << "the position's lines from any document";
}

INSTANTIATE_TEST_SUITE_P(Engines, MaterialAusPosition, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
