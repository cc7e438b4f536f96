/*
 * Checks that the picture page shows the document's picture list, edits it in the buffer and
 * respects the read-only state. The fixture registers the page, and the test opens one stored
 * document twice: first to empty the list and cancel, then read-only to see the picture again. The
 * second half relies on Cancel having left the database untouched.
 */
#include "tests/sales/documents/forms/FormTenant.h"

#include "sales/documents/forms/BelegBildSeite.h"
#include "sales/documents/forms/BelegPanels.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "ui/base/BaseImageExt.h"
#include "ui/base/BildFeld.h"
#include "ui/base/StandardForm2.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace mivo::test {
namespace {

namespace forms = sales::forms;

class BelegBildTest : public FormTenant {
protected:
    void SetUp() override {
        FormTenant::SetUp();
        forms::registerBelegPanel(s("bild"), [](forms::BelegSeitenKontext& k, QWidget* parent) {
            return static_cast<forms::BelegSeite*>(new forms::BelegBildSeite(k, parent));
        });
    }
    void TearDown() override {
        forms::registerBelegPanel(s("bild"), {});
        FormTenant::TearDown();
    }
    static forms::BelegBildSeite* seite(forms::AuftragForm& f) {
        // Call this only once the page "Bild" has been shown, since its content is dereferenced
        // directly.
        return f.seitenrahmen()->inhalt(s("Bild"))->findChild<forms::BelegBildSeite*>();
    }
};

// The first line of the picture list is shown; emptying it is an edit of the document that
// Cancel takes back; a read-only document shows the picture without the buttons.
TEST_P(BelegBildTest, ThePictureFollowsTheBufferedDocument) {
    // Lives for the whole test, as both halves need the picture file; the directory is removed
    // with the object.
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(s("skizze.png"));
    QImage(40, 30, QImage::Format_RGB32).save(datei);
    // Paths are separated by CR LF. The second file is not written, which does no harm as only the
    // first line is displayed.
    const QString liste = datei + s("\r\n") + ordner.filePath(s("zweites.png"));
    const qint64 auf = belegMitZusatz(11, {{s("auf_mbild"), liste}});
    {
        auto doc = geoeffnet(auf);
        auto f = form(*doc);
        ASSERT_TRUE(f->geoeffnet());
        f->show();
        ASSERT_TRUE(f->seitenrahmen()->zeigen(s("Bild")));
        forms::BelegBildSeite* b = seite(*f);
        ASSERT_TRUE(b);
        // isVisible is true only if every parent is visible too, so the form and the page have to
        // be shown beforehand.
        EXPECT_TRUE(b->feld()->bild->isVisible());
        EXPECT_FALSE(b->feld()->keins->isVisible());
        EXPECT_EQ(b->feld()->bild->image(), datei);
        if (const QString shot = qEnvironmentVariable("MIVO_BILD_SHOT"); !shot.isEmpty())
            f->grab().save(shot);
        b->feld()->loeschen->click();
        // The whole list is emptied, not just its first line, but so far only in the buffer.
        EXPECT_TRUE(doc->auftrag().value(s("auf_mbild")).toString().isEmpty());
        EXPECT_FALSE(b->feld()->bild->isVisible());
        EXPECT_TRUE(b->feld()->keins->isVisible());
        messages.answerMessage(frame::ResultYes);
        EXPECT_TRUE(f->abbrechenClick());
        EXPECT_EQ(messages.shown().back().text, ui::StandardForm2::kCancelQuestion);
    }
    // Both lines must still be stored, which proves that the edit did not reach the table.
    EXPECT_EQ(field("auftrag", "auf_mbild", "auf_nid", auf).toString(), liste);
    auto doc = geoeffnet(auf);
    doc->lreadonly = true;
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    ASSERT_TRUE(f->seitenrahmen()->zeigen(s("Bild")));
    EXPECT_TRUE(seite(*f)->feld()->bild->isVisible());
    EXPECT_FALSE(seite(*f)->feld()->waehlen->isEnabled());
    EXPECT_FALSE(seite(*f)->feld()->loeschen->isEnabled());
    EXPECT_TRUE(f->abbrechenClick());
}

INSTANTIATE_TEST_SUITE_P(Engines, BelegBildTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
