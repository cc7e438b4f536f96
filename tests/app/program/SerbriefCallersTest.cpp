// The mail merge as the program registers it: the toolbar's rows open it through the template
// dialog, and the word-processor helpers insert fields into the template being edited.
#include "app/LookupServices.h"
#include "articles/forms/MaterialsAuswahl.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/procs/WordProcessorHooks.h"
#include "office/documents/SerienbriefAblage.h"
#include "office/documents/SeriendruckHelfer.h"
#include "platform/db/DataSession.h"
#include "office/forms/SerbriefForm.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/office/documents/SerienbriefVorlagen.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseComboText.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Runs `act` on the modal dialog of type T once it is shown; asks again until it is.
template <typename T>
void beiModal(std::function<void(T&)> act, int versuche = 400) {
    QTimer::singleShot(50, [act, versuche] {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(*d);
        else if (versuche > 0)
            beiModal<T>(act, versuche - 1);
    });
}

class SerbriefCallers : public ProgramTenant {};

// The enclosed material after a merge: the registered picker `materials` opens in the letter's
// session; a material typed into its lookup and OK give the rows the merge files per address.
TEST_P(SerbriefCallers, EnclosedMaterialIsPickedThroughTheRegisteredPicker) {
    ASSERT_TRUE(nav::entryFormRegistered(s("materials")));
    app::registerLookupServices(*db, s(MIVO_SOURCE_DIR "/menu/menubaum.csv"), nullptr);
    insertKeyedRow(*db, s("material"), s("mat_nid"), {{s("mat_cbez"), s("Plakat")}});
    const qint64 prospekt = insertKeyedRow(*db, s("material"), s("mat_nid"), {{s("mat_cbez"), s("Prospekt")}});
    bool gesehen = false;
    beiModal<articles::MaterialsAuswahl>([&](articles::MaterialsAuswahl& p) {
        gesehen = true;
        const auto knopf = [&p](const QString& text) {
            for (QPushButton* b : p.findChildren<QPushButton*>())
                if (b->text() == text)
                    return b;
            return static_cast<QPushButton*>(nullptr);
        };
        QTest::mouseClick(knopf(s("Hinzufügen")), Qt::LeftButton);
        tippen(p.material->textBox(), s("Pros"));
        QTest::mouseClick(knopf(s("OK")), Qt::LeftButton);
    });
    db::DataSession brief(*db);
    const auto zeilen = office::documents::serienbriefdienste().materialien(brief);
    EXPECT_TRUE(gesehen);
    ASSERT_TRUE(zeilen.has_value());
    ASSERT_EQ(zeilen->size(), 1u);
    EXPECT_EQ((*zeilen)[0].nmatid, prospekt);
    EXPECT_EQ((*zeilen)[0].menge, 1);
    EXPECT_EQ(brief.cursor(s("materials")), nullptr) << "the rows are taken, the cursor closed";
}

TEST_P(SerbriefCallers, TheToolbarsRowsOpenTheMergeOverTheChosenTemplate) {
    EXPECT_TRUE(dynamic_cast<office::documents::SeriendruckHelfer*>(&frame::wordProcessorHelpers()))
        << "the registration fills the word-processor helpers";
    ASSERT_TRUE(nav::entryFormRegistered(s("serbrief")));
    const QString ordner = QDir(home.path()).filePath(s("serienbriefe"));
    QDir().mkpath(ordner);
    const QString vorlage = standardvorlage(ordner, office::documents::Vorlagenart::Odt);
    frame::savesetting(s("iexplore2"), s("1"));
    QVariantList zeilen;
    for (int id : {1, 2})
        zeilen << QVariantMap{{s("interne_id"), id}, {s("Anschrift"), s("Kunde %1").arg(id)}, {s("Briefanrede"), s("Hallo %1").arg(id)}};

    QString startordner;
    QStringList felder;
    beiModal<QFileDialog>([&](QFileDialog& d) {
        startordner = d.directory().absolutePath();
        // Typed as the user would: the name field has the focus, so selectFile() would not reach it.
        if (auto* name = d.findChild<QLineEdit*>(s("fileNameEdit")))
            name->setText(QFileInfo(vorlage).fileName());
        QMetaObject::invokeMethod(&d, "accept");
        beiModal<office::forms::SerbriefForm>([&](office::forms::SerbriefForm& f) {
            felder = f.felder();
            f.abbruch->click();
        });
    });
    frame::ScriptedMessageService m;
    // As the toolbar's "serienbrief" calls it: the rows as the one argument.
    EXPECT_TRUE(nav::openEntryForm({s("serbrief"), {zeilen}, true, false})) << m.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(startordner, QDir(ordner).absolutePath());
    EXPECT_EQ(felder, (QStringList{s("Anschrift"), s("Briefanrede"), s("interne_id")}));
    EXPECT_TRUE(m.problems().isEmpty()) << m.problems().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, SerbriefCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
