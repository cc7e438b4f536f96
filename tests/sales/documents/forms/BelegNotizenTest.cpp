/*
 * Drives the notes page of an open document form: the colour and weight of its caption button,
 * editing on a read-only document, and what closing does with a new note. The fixture registers
 * the page's factory before each test and replaces it with an empty one afterwards. A test stores
 * a document, opens it, builds the form on it, shows the page through the page frame and finds the
 * page widget there by its type. Answers to message boxes are queued before the click that raises
 * the question.
 */
#include "tests/sales/documents/forms/FormTenant.h"

#include "sales/documents/forms/BelegNotizenSeite.h"
#include "sales/documents/forms/BelegPanels.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/Notizen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>

namespace mivo::test {
namespace {

namespace forms = sales::forms;

class BelegNotizenTest : public FormTenant {
protected:
    void SetUp() override {
        FormTenant::SetUp();
        forms::registerBelegPanel(s("notizen"), [](forms::BelegSeitenKontext& k, QWidget* parent) {
            // The cast makes the lambda return the base pointer; without it the return type would
            // be BelegNotizenSeite*.
            return static_cast<forms::BelegSeite*>(new forms::BelegNotizenSeite(k, parent));
        });
    }
    void TearDown() override {
        // Done before the tenant goes down, so a form built after this test no longer gets the
        // page from this factory.
        forms::registerBelegPanel(s("notizen"), {});
        FormTenant::TearDown();
    }
    // The button is looked up by the page title "Notizen", not by the registration key "notizen".
    // The result is dereferenced unchecked, so the form must have the page.
    static QColor farbe(forms::AuftragForm& f) { return f.seitenrahmen()->knopf(s("Notizen"))->palette().color(QPalette::ButtonText); }
    static bool fett(forms::AuftragForm& f) { return f.seitenrahmen()->knopf(s("Notizen"))->font().bold(); }
};

// The caption stands out (bold, dark red) from the opening on while the document has a remark
// or a live note, else it is dark blue; a note written on the page turns it at once.
TEST_P(BelegNotizenTest, TheCaptionShowsWhetherTheDocumentHasNotes) {
    struct Fall {
        const char* name;
        const char* bemerkung;
        bool notiz, geloescht, hervor;
    };
    // The fourth case stores a note row flagged as deleted and still expects the plain caption:
    // rows in the table alone don't count, only live ones.
    const Fall faelle[] = {{"nothing", "", false, false, false},
                           {"a remark", "Kunde ruft zurück", false, false, true},
                           {"a note", "", true, false, true},
                           {"only a deleted note", "", true, true, false}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const qint64 auf = belegMitZusatz(11, {{s("auf_mbem"), s(fall.bemerkung)}});
        if (fall.notiz)
            insert("notizen", "not_nid", {{s("not_naufid"), auf}, {s("not_text"), s("Anruf")}, {s("row_deleted"), fall.geloescht}});
        auto doc = geoeffnet(auf);
        auto f = form(*doc);
        ASSERT_TRUE(f->geoeffnet());
        // Read before the page has been shown, so the marking has to come from opening the form
        // alone.
        EXPECT_EQ(farbe(*f), fall.hervor ? QColor(128, 0, 0) : QColor(0, 0, 128));
        EXPECT_EQ(fett(*f), fall.hervor);
        // Only the first and the last case start out plain and can show the change; the other two
        // are already dark red.
        if (!fall.hervor) {
            f->show();
            ASSERT_TRUE(f->seitenrahmen()->zeigen(s("Notizen")));
            auto* seite = f->seitenrahmen()->inhalt(s("Notizen"))->findChild<forms::BelegNotizenSeite*>();
            ASSERT_TRUE(seite);
            seite->notizen()->neueNotiz();
            // The new note is not stored yet at this point, so the refreshed caption has to count
            // notes that exist only on the page.
            f->seitenrahmen()->auffrischen();
            EXPECT_EQ(farbe(*f), QColor(128, 0, 0));
            EXPECT_TRUE(fett(*f));
        }
        EXPECT_TRUE(f->abbrechenClick());
    }
}

// A read-only document keeps its notes editable: the general note and the buttons of the page.
TEST_P(BelegNotizenTest, NotesStayEditableOnAReadOnlyDocument) {
    const qint64 auf = belegMitZusatz(11);
    auto doc = geoeffnet(auf);
    // Set before the form is built on the document; the assertion on the form's own lreadonly()
    // proves that the flag arrived there.
    doc->lreadonly = true;
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    ASSERT_TRUE(f->lreadonly());
    f->show();
    ASSERT_TRUE(f->seitenrahmen()->zeigen(s("Notizen")));
    auto* seite = f->seitenrahmen()->inhalt(s("Notizen"))->findChild<forms::BelegNotizenSeite*>();
    ASSERT_TRUE(seite);
    EXPECT_TRUE(seite->notizen()->allgemein()->isEnabled());
    EXPECT_FALSE(seite->notizen()->allgemein()->isReadOnly());
    // Collected by type, so a button added to the page later is checked too.
    for (ui::BaseButton* b : seite->findChildren<ui::BaseButton*>())
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    // The page choice stays usable: the user reaches every page of a read-only document.
    for (const QString& seite : f->seitenrahmen()->seiten())
        EXPECT_TRUE(f->seitenrahmen()->knopf(seite)->isEnabled()) << seite.toStdString();
    // The value is passed to save() as the complete file name, whose suffix chooses the picture
    // format. Events are processed first so that the new size is laid out before the grab.
    if (const QString ordner = qEnvironmentVariable("MIVO_NOTIZEN_SHOT"); !ordner.isEmpty()) {
        f->resize(1100, 700);
        QApplication::processEvents();
        f->grab().save(ordner);
    }
    EXPECT_TRUE(f->abbrechenClick());
}

// A note made on a read-only document is offered for saving when the form closes: Yes writes
// the note and leaves the document untouched, No drops it.
TEST_P(BelegNotizenTest, NotesOfAReadOnlyDocumentAreSavedOnClosing) {
    // Each answer gets a document of its own, so the row count after Yes can't include anything
    // from the round with No.
    for (const int antwort : {int(frame::ResultNo), int(frame::ResultYes)}) {
        SCOPED_TRACE(antwort);
        const qint64 auf = belegMitZusatz(11);
        auto doc = geoeffnet(auf);
        doc->lreadonly = true;
        auto f = form(*doc);
        ASSERT_TRUE(f->geoeffnet());
        f->show();
        ASSERT_TRUE(f->seitenrahmen()->zeigen(s("Notizen")));
        auto* seite = f->seitenrahmen()->inhalt(s("Notizen"))->findChild<forms::BelegNotizenSeite*>();
        ASSERT_TRUE(seite);
        seite->notizen()->neueNotiz();
        // Remembered before closing: a different value afterwards would show that the document row
        // was written along with the note.
        const QString version = field("auftrag", "row_version", "auf_nid", auf).toString();
        messages.answerMessage(antwort);
        EXPECT_TRUE(f->abbrechenClick());
        EXPECT_EQ(messages.shownTexts().back(), s("Die Notizen wurden geändert. Möchten Sie sie speichern?"));
        // The count is limited to this document: Yes leaves exactly one row, No leaves none.
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"notizen\" WHERE \"not_naufid\" = ?"), {auf}), antwort == frame::ResultYes ? 1 : 0);
        EXPECT_EQ(field("auftrag", "row_version", "auf_nid", auf).toString(), version) << "the document row stays as it was";
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, BelegNotizenTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
