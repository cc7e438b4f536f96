// The mail merge as the program registers it: the toolbar's rows open it through the template
// dialog, and the word-processor helpers insert fields into the template being edited.
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/procs/WordProcessorHooks.h"
#include "office/documents/SeriendruckHelfer.h"
#include "office/forms/SerbriefForm.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/office/documents/SerienbriefVorlagen.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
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
