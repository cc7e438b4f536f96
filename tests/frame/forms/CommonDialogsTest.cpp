#include "DialogDriver.h"

#include "frame/forms/CancelProgressWindow.h"
#include "frame/forms/WidgetMessageService.h"

#include <gtest/gtest.h>

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace mivo::frame;
using mivo::test::click;
using mivo::test::whenModalOpens;

namespace {

class CommonDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { setMessageService(&service); }
    void TearDown() override { setMessageService(nullptr); }
    WidgetMessageService service{1};
};

TEST_F(CommonDialogsTest, MessageBoxShowsProductNameAndReturnsTheButton) {
    QString title, text;
    whenModalOpens([&](QWidget* box) {
        title = box->windowTitle();
        text = static_cast<QMessageBox*>(box)->text();
        click(box, "button1");
    });
    EXPECT_EQ(basemsgbox(QStringLiteral("Gespeichert")), ResultOk);
    EXPECT_EQ(title, QStringLiteral("mivo"));
    EXPECT_EQ(text, QStringLiteral("Gespeichert"));

    QStringList buttons;
    whenModalOpens([&](QWidget* box) {
        for (QAbstractButton* b : static_cast<QMessageBox*>(box)->buttons())
            buttons << b->text();
        click(box, "button7");
    });
    EXPECT_EQ(basemsgbox(QStringLiteral("Löschen?"), ButtonsYesNoCancel + IconQuestion,
                         QStringLiteral("Frage")),
              ResultNo);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Ja"),
                                    QStringLiteral("Nein")}));
}

TEST_F(CommonDialogsTest, MessageBoxTimesOut) {
    EXPECT_EQ(basemsgbox(QStringLiteral("Erinnerung"), ButtonsOk, {}, 1), ResultTimeout);
}

TEST_F(CommonDialogsTest, FourWayQuestionAnswersOnlyWithAButton) {
    bool stillOpen = false;
    whenModalOpens([&](QWidget* dialog) {
        dialog->close();
        QTest::keyClick(dialog, Qt::Key_Escape);
        stillOpen = dialog->isVisible();
        click(dialog, "jaAlle");
    });
    EXPECT_EQ(msgbox(QStringLiteral("Eintrag löschen?"), QStringLiteral("Löschen")),
              FourWayAnswer::YesAll);
    EXPECT_TRUE(stillOpen);
}

TEST_F(CommonDialogsTest, InputGivesNumbersForNumericDefaultsAndLimitsLength) {
    whenModalOpens([&](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("eingabe"));
        edit->setText(QStringLiteral("2025"));  // typed, the box never lost the focus
        click(dialog, "ok");
    });
    const QVariant year = input(QStringLiteral("Jahr"), QStringLiteral("Jahr:"), 2024);
    EXPECT_EQ(year.typeId(), QMetaType::LongLong);
    EXPECT_EQ(year.toInt(), 2025);

    QString shownDefault;
    whenModalOpens([&](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("eingabe"));
        shownDefault = edit->text();
        edit->setText(QStringLiteral("3,75"));
        click(dialog, "ok");
    });
    EXPECT_DOUBLE_EQ(input({}, QStringLiteral("Faktor"), 2.5).toDouble(), 3.75);
    EXPECT_EQ(shownDefault, QStringLiteral("2,5"));

    bool masked = false;
    whenModalOpens([&](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("eingabe"));
        masked = edit->echoMode() == QLineEdit::Password;
        QTest::keyClicks(edit, QStringLiteral("geheim-und-lang"));
        click(dialog, "ok");
    });
    EXPECT_EQ(input({}, QStringLiteral("Kennwort"), {}, true, 10), QStringLiteral("geheim-und"));
    EXPECT_TRUE(masked);
}

// The cancellable text input: OK gives the text, "Abbrechen" and Esc close it with no answer,
// while the plain input still has no way out but OK.
TEST_F(CommonDialogsTest, CancellableInputClosesOnAbbrechenAndEsc) {
    struct Case {
        const char* name;
        std::function<void(QWidget*)> act;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"OK", [](QWidget* d) { click(d, "ok"); }, QStringLiteral("Neu")},
        {"Abbrechen", [](QWidget* d) { click(d, "abbrechen"); }, std::nullopt},
        {"Esc", [](QWidget* d) { QTest::keyClick(d->findChild<QLineEdit*>(QStringLiteral("eingabe")), Qt::Key_Escape); },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        whenModalOpens([&](QWidget* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("eingabe"))->setText(QStringLiteral("Neu"));
            c.act(dialog);
        });
        EXPECT_EQ(inputOrCancel(QStringLiteral("Name"), QStringLiteral("Neue Bezeichnung"), QStringLiteral("Alt")), c.expected);
    }
    bool stillOpen = false, hasCancel = true;
    whenModalOpens([&](QWidget* dialog) {
        hasCancel = dialog->findChild<QPushButton*>(QStringLiteral("abbrechen")) != nullptr;
        QTest::keyClick(dialog->findChild<QLineEdit*>(QStringLiteral("eingabe")), Qt::Key_Escape);
        stillOpen = dialog->isVisible();
        click(dialog, "ok");
    });
    EXPECT_EQ(input(QStringLiteral("Name"), QStringLiteral("Text"), QStringLiteral("Alt")), QStringLiteral("Alt"));
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(hasCancel);
}

TEST_F(CommonDialogsTest, FileNameWithFormat) {
    int offered = -1;
    whenModalOpens([&](QWidget* dialog) {
        auto* format = dialog->findChild<QComboBox*>(QStringLiteral("format"));
        offered = format->currentIndex();
        dialog->findChild<QLineEdit*>(QStringLiteral("eingabe"))->setText(QStringLiteral(" Scan1 "));
        format->setCurrentIndex(2);
        click(dialog, "ok");
    });
    const FileNameAnswer answer = input2(QStringLiteral("Scannen"), QStringLiteral("Dateiname"),
                                         QStringLiteral("Scan"), 1);
    EXPECT_EQ(offered, 0);
    EXPECT_EQ(answer.fileName(), QStringLiteral("Scan1.PDF"));
    EXPECT_EQ(answer.formatPosition, 3);

    whenModalOpens([&](QWidget* dialog) {
        offered = dialog->findChild<QComboBox*>(QStringLiteral("format"))->currentIndex();
        click(dialog, "ok");
    });
    input2({}, {}, QStringLiteral("Scan2"), answer.formatPosition);
    EXPECT_EQ(offered, 2);
}

TEST_F(CommonDialogsTest, DateOkAndCancel) {
    QString caption;
    whenModalOpens([&](QWidget* dialog) {
        caption = dialog->windowTitle();
        dialog->findChild<QDateEdit*>(QStringLiteral("datum"))->setDate(QDate(2025, 2, 28));
        click(dialog, "ok");
    });
    EXPECT_EQ(datum(QStringLiteral("Lieferdatum"), QDate(2025, 1, 1)), QDate(2025, 2, 28));
    EXPECT_EQ(caption, QStringLiteral("Zeitraum"));

    whenModalOpens([&](QWidget* dialog) { click(dialog, "abbrechen"); });
    EXPECT_EQ(datum(), std::nullopt);
}

TEST_F(CommonDialogsTest, ChoiceCancelledKeepsTheRowTheUserLeft) {
    const QStringList printers{QStringLiteral("Laser"), QStringLiteral("Etiketten"),
                               QStringLiteral("PDF")};
    int firstSelected = -1;
    whenModalOpens([&](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("liste"));
        firstSelected = list->currentRow();
        list->setCurrentRow(1);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    const ChoiceAnswer cancelled = druckauswahl(QStringLiteral("Drucker"), printers);
    EXPECT_EQ(firstSelected, 0);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.row, 1);

    whenModalOpens([&](QWidget* dialog) {
        dialog->findChild<QListWidget*>(QStringLiteral("liste"))->setCurrentRow(2);
        click(dialog, "ok");
    });
    const ChoiceAnswer chosen = druckauswahl(QStringLiteral("Drucker"), printers);
    EXPECT_FALSE(chosen.cancelled);
    EXPECT_EQ(chosen.row, 2);
}

TEST_F(CommonDialogsTest, ProgressWindowCancelsOnItsButton) {
    auto progress = abbruch(QStringLiteral("Emails übertragen"), QStringLiteral("Bitte warten"));
    auto* window = dynamic_cast<CancelProgressWindow*>(progress.get());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Emails übertragen"));
    progress->setMeldung(QStringLiteral("Mail 1 von 3"));
    EXPECT_EQ(window->meldung(), QStringLiteral("Mail 1 von 3"));
    EXPECT_FALSE(progress->cancelled());
    QTimer::singleShot(0, window, [window] { click(window, "abbrechen"); });
    progress->setMeldung(QStringLiteral("Mail 2 von 3"));  // the pause lets the click through
    EXPECT_TRUE(progress->cancelled());
    EXPECT_FALSE(window->isVisible());
}

std::vector<ColumnInfo> sampleColumns() {
    return {{true, QStringLiteral("Nummer"), true, 1, QStringLiteral("art_cnr")},
            {false, QStringLiteral("Name"), false, 2, QStringLiteral("art_cbez")},
            {true, QStringLiteral("Preis"), false, 3, QStringLiteral("art_npreis")}};
}

TEST_F(CommonDialogsTest, ColumnChooserKeepsTheListOrderAndVisibility) {
    whenModalOpens([&](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("liste"));
        list->insertItem(0, list->takeItem(2));  // what a drag to the top does
        list->setCurrentRow(2);                   // "Name"
        dialog->findChild<QCheckBox*>(QStringLiteral("sichtbar"))->setChecked(true);
        click(dialog, "ok");
    });
    const auto chosen = spalten(sampleColumns());
    ASSERT_TRUE(chosen);
    EXPECT_FALSE(chosen->defaults);
    ASSERT_EQ(chosen->columns.size(), 3u);
    EXPECT_EQ(chosen->columns[0].csrc, QStringLiteral("art_npreis"));
    EXPECT_EQ(chosen->columns[2].csrc, QStringLiteral("art_cbez"));
    EXPECT_TRUE(chosen->columns[2].sichtbar);
    EXPECT_TRUE(chosen->columns[1].sortieren);  // carried through
}

TEST_F(CommonDialogsTest, ColumnChooserDefaultsAndCancel) {
    bool defaultsShown = true;
    whenModalOpens([&](QWidget* dialog) {
        auto* button = dialog->findChild<QAbstractButton*>(QStringLiteral("standardwerte"));
        defaultsShown = button && button->isVisibleTo(dialog);
        click(dialog, "abbrechen");
    });
    EXPECT_EQ(spalten(sampleColumns(), true), std::nullopt);
    EXPECT_FALSE(defaultsShown);

    whenModalOpens([&](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("liste"));
        list->insertItem(0, list->takeItem(2));
        click(dialog, "standardwerte");
    });
    const auto defaults = spalten(sampleColumns());
    ASSERT_TRUE(defaults);
    EXPECT_TRUE(defaults->defaults);
    QStringList order;
    for (const ColumnInfo& c : defaults->columns) {
        order << c.csrc;
        EXPECT_TRUE(c.sichtbar);
        EXPECT_FALSE(c.sortieren);
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("art_cnr"), QStringLiteral("art_cbez"),
                                  QStringLiteral("art_npreis")}));
}

}  // namespace
