// The program's one file dialog as a user meets it: questions one after another on the kept
// dialog, each answered through the keyboard or its buttons. Each question shows only its own
// title, filters, texts and proposed name, whatever the one before showed or the user typed.

#include "frame/forms/Dateiwahl.h"
#include "tests/support/Tippen.h"
#include "ui/base/StandardDialogFit.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace mivo::frame {
namespace {

using Art = Dateifrage::Art;

QString s(const char* t) { return QString::fromUtf8(t); }

void einpassenEinmal() {
    static bool installiert = false;
    if (!installiert) {
        ui::fitStandardDialogs(*qApp);
        installiert = true;
    }
}

// Runs `fragen` and hands the file dialog to `bedienen` once it is open; a dialog still open
// afterwards is closed as cancelled. False when none showed.
bool beiDateidialog(const std::function<void()>& fragen, const std::function<void(QFileDialog&)>& bedienen) {
    bool gesehen = false;
    QTimer uhr;
    uhr.setInterval(20);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        QPointer<QFileDialog> d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d || gesehen)
            return;
        gesehen = true;
        bedienen(*d);
        if (d && d->isVisible())  // the dialog may have gone with the window it was opened over
            d->reject();
    });
    uhr.start();
    fragen();
    uhr.stop();
    return gesehen;
}

QPushButton* annehmenKnopf(QFileDialog& d) {
    auto* knoepfe = d.findChild<QDialogButtonBox*>(s("buttonBox"));
    if (!knoepfe)
        return nullptr;
    QPushButton* k = knoepfe->button(QDialogButtonBox::Open);
    return k ? k : knoepfe->button(QDialogButtonBox::Save);
}
QString text(QFileDialog& d, const char* label) {
    auto* l = d.findChild<QLabel*>(s(label));
    return l ? l->text() : s("<fehlt>");
}

// Qt's own captions of a new dialog of that kind: what a question without texts of its own shows.
struct Eigene {
    QString suchenIn, annehmen;
};
Eigene eigeneTexte(QFileDialog::FileMode modus, QFileDialog::AcceptMode annahme) {
    QFileDialog frisch;
    frisch.setOption(QFileDialog::DontUseNativeDialog);
    frisch.setFileMode(modus);
    frisch.setAcceptMode(annahme);
    QPushButton* k = annehmenKnopf(frisch);
    return {text(frisch, "lookInLabel"), k ? k->text() : QString()};
}

enum class Antwort { Enter, Knopf, Escape };

struct Schritt {
    const char* was;
    Dateifrage frage;          // start relative to the case's folder
    QString tippen;            // typed into the name box
    Antwort antwort;
    QString erwartet;          // relative to the folder; empty: nothing chosen
    QString vorgeschlagen;     // the name box as the dialog opens
    QStringList filter;        // the file types offered
    QFileDialog::FileMode modus;
    QFileDialog::AcceptMode annahme;
};

TEST(Dateiwahl, EachQuestionOnTheKeptDialogShowsOnlyItsOwn) {
    einpassenEinmal();
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QDir dir(ordner.path());
    for (const char* datei : {"brief.txt", "liste.csv", "zweite.csv"}) {
        QFile f(dir.filePath(s(datei)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(dir.mkdir(s("nc")));
    QWidget fenster;
    fenster.resize(1000, 700);
    fenster.show();

    const QString alle = QFileDialog::tr("All Files (*)");
    const std::vector<Schritt> schritte = {
        {"a text file, typed and confirmed with Enter",
         {Art::Datei, nullptr, s("Brief öffnen"), {}, s("Text (*.txt)"), {}, {}, {}},
         s("brief.txt"), Antwort::Enter, s("brief.txt"), {}, {s("Text (*.txt)")}, QFileDialog::ExistingFile, QFileDialog::AcceptOpen},
        {"saving over another window, a new name typed: the last name and filter are gone",
         {Art::Speichern, &fenster, s("Liste speichern"), {}, s("CSV (*.csv);;Alle Dateien (*)"), {}, {}, {}},
         s("neu.csv"), Antwort::Knopf, s("neu.csv"), {}, {s("CSV (*.csv)"), s("Alle Dateien (*)")}, QFileDialog::AnyFile,
         QFileDialog::AcceptSave},
        {"a folder with a prompt of its own",
         {Art::Ordner, nullptr, s("Ordner auswählen"), {}, {}, s("Bitte wählen Sie einen Ordner mit NC-Dateien aus"), {}, {}},
         s("nc"), Antwort::Knopf, s("nc"), {}, {}, QFileDialog::Directory, QFileDialog::AcceptOpen},
        {"a start file proposes its name; the prompt is gone",
         {Art::Datei, nullptr, s("Liste öffnen"), s("zweite.csv"), {}, {}, {}, {}},
         {}, Antwort::Knopf, s("zweite.csv"), s("zweite.csv"), {alle}, QFileDialog::ExistingFile, QFileDialog::AcceptOpen},
        {"a template, new or there, accepted with OK",
         {Art::DateiOderNeu, nullptr, s("Serienbriefvorlage"), {}, s("Textdokumente (*.docx *.odt)"), {}, s("OK"), {}},
         s("vorlage.odt"), Antwort::Knopf, s("vorlage.odt"), {}, {s("Textdokumente (*.docx *.odt)")}, QFileDialog::AnyFile,
         QFileDialog::AcceptOpen},
        {"cancelled with Escape after typing: nothing chosen, OK is gone",
         {Art::Dateien, nullptr, s("Anhang hinzufügen"), {}, {}, {}, {}, {}},
         s("brief.txt"), Antwort::Escape, {}, {}, {alle}, QFileDialog::ExistingFiles, QFileDialog::AcceptOpen},
        {"after a cancel: the typed name is not proposed again",
         {Art::Datei, nullptr, s("Noch einmal"), {}, s("Text (*.txt)"), {}, {}, {}},
         {}, Antwort::Escape, {}, {}, {s("Text (*.txt)")}, QFileDialog::ExistingFile, QFileDialog::AcceptOpen},
    };

    QPointer<QFileDialog> erster;
    for (const Schritt& schritt : schritte) {
        SCOPED_TRACE(schritt.was);
        Dateifrage frage = schritt.frage;
        frage.start = frage.start.isEmpty() ? dir.path() : dir.filePath(frage.start);
        const Eigene qt = eigeneTexte(schritt.modus, schritt.annahme);
        QStringList antwort;
        const bool gesehen = beiDateidialog([&] { antwort = dateiwahl(frage); }, [&](QFileDialog& d) {
            if (!erster)
                erster = &d;
            EXPECT_EQ(&d, erster.data()) << "one dialog for every question";
            EXPECT_EQ(d.windowModality(), Qt::ApplicationModal);
            EXPECT_EQ(d.parentWidget(), frage.eltern);
            EXPECT_EQ(d.windowTitle(), frage.titel);
            EXPECT_EQ(d.fileMode(), schritt.modus);
            EXPECT_EQ(d.acceptMode(), schritt.annahme);
            EXPECT_EQ(d.directory().absolutePath(), dir.absolutePath());
            auto* typen = d.findChild<QComboBox*>(s("fileTypeCombo"));
            ASSERT_NE(typen, nullptr);
            if (!schritt.filter.isEmpty()) {
                QStringList angeboten;
                for (int i = 0; i < typen->count(); ++i)
                    angeboten << typen->itemText(i);
                EXPECT_EQ(angeboten, schritt.filter);
                EXPECT_EQ(typen->currentText(), schritt.filter.constFirst());
            }
            EXPECT_EQ(text(d, "lookInLabel"), frage.hinweis.isEmpty() ? qt.suchenIn : frage.hinweis);
            QPushButton* ok = annehmenKnopf(d);
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(ok->text(), frage.annehmen.isEmpty() ? qt.annehmen : frage.annehmen);
            const QRect frei = d.screen()->availableGeometry();
            EXPECT_GE(d.width(), std::min(900, frei.width())) << "opens wide, fitted once";
            auto* name = d.findChild<QLineEdit*>(s("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text(), schritt.vorgeschlagen);
            if (schritt.vorgeschlagen.isEmpty()) {
                if (auto* liste = d.findChild<QListView*>(s("listView"))) {
                    EXPECT_TRUE(liste->selectionModel()->selectedRows().isEmpty()) << "no file chosen yet";
                }
            }
            if (!schritt.tippen.isEmpty())
                test::ueberschreiben(name, schritt.tippen);
            switch (schritt.antwort) {
            case Antwort::Enter: QTest::keyClick(name, Qt::Key_Return); break;
            case Antwort::Knopf: QTest::mouseClick(ok, Qt::LeftButton); break;
            case Antwort::Escape: QTest::keyClick(name, Qt::Key_Escape); break;
            }
            EXPECT_FALSE(d.isVisible()) << "answered";
        });
        ASSERT_TRUE(gesehen);
        EXPECT_EQ(antwort, schritt.erwartet.isEmpty() ? QStringList() : QStringList{dir.absoluteFilePath(schritt.erwartet)});
        ASSERT_TRUE(erster);
        EXPECT_FALSE(erster->isVisible());
        EXPECT_EQ(erster->parentWidget(), nullptr) << "kept apart from the window that asked";
        EXPECT_EQ(dateiwahlDialog(), erster.data());
        EXPECT_NE(QApplication::activeWindow(), erster.data()) << "no window is opened over the hidden dialog";
    }
}

// Callers ask over the application's active window. Hidden, the kept dialog must not stay that
// window: the next question (or any window) would be opened over it.
TEST(Dateiwahl, QuestionsOverTheActiveWindowFollowOneAnother) {
    QWidget fenster;
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    bool erste = true;
    for (const char* titel : {"Erste", "Zweite", "Dritte"}) {
        SCOPED_TRACE(titel);
        QWidget* ueber = nullptr;
        ASSERT_TRUE(beiDateidialog([&] { dateiOeffnen(QApplication::activeWindow(), s(titel)); }, [&](QFileDialog& d) {
            ueber = d.parentWidget();
            QTest::keyClick(d.findChild<QLineEdit*>(s("fileNameEdit")), Qt::Key_Escape);
        }));
        if (erste) {
            EXPECT_EQ(ueber, &fenster);
        }
        erste = false;
        ASSERT_NE(dateiwahlDialog(), nullptr);
        EXPECT_NE(QApplication::activeWindow(), dateiwahlDialog());
    }
}

TEST(Dateiwahl, AKeptDialogDeletedFromOutsideIsBuiltAgain) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    {
        QFile f(QDir(ordner.path()).filePath(s("a.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // One question builds it if none is kept yet; then it goes as a test closing a form's windows
    // would take it.
    beiDateidialog([&] { dateiOeffnen(nullptr, s("Vorher"), ordner.path()); }, [](QFileDialog&) {});
    ASSERT_NE(dateiwahlDialog(), nullptr);
    delete dateiwahlDialog();
    EXPECT_EQ(dateiwahlDialog(), nullptr);
    QString antwort;
    ASSERT_TRUE(beiDateidialog([&] { antwort = dateiOeffnen(nullptr, s("Danach"), ordner.path(), s("Text (*.txt)")); },
                               [](QFileDialog& d) {
                                   EXPECT_EQ(d.windowTitle(), s("Danach"));
                                   auto* name = d.findChild<QLineEdit*>(s("fileNameEdit"));
                                   ASSERT_NE(name, nullptr);
                                   test::ueberschreiben(name, s("a.txt"));
                                   QTest::mouseClick(annehmenKnopf(d), Qt::LeftButton);
                               }));
    EXPECT_EQ(antwort, QDir(ordner.path()).absoluteFilePath(s("a.txt")));
}

// A window closed for good while its question was open takes the dialog along; the question
// then has no answer and the next one builds a new dialog.
TEST(Dateiwahl, TheAskingWindowGoingWhileOpenTakesTheDialogAlong) {
    auto* fenster = new QWidget;
    fenster->show();
    QStringList antwort{s("nicht gefragt")};
    ASSERT_TRUE(beiDateidialog([&] { antwort = dateiwahl({Art::Datei, fenster, s("Weg"), {}, {}, {}, {}, {}}); },
                               [&](QFileDialog&) { delete fenster; }));
    EXPECT_TRUE(antwort.isEmpty());
    EXPECT_EQ(dateiwahlDialog(), nullptr);
}

}  // namespace
}  // namespace mivo::frame
