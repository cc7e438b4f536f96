// The boxes leave what only their use needs to their first use, and plain captions take their
// sizes from the first one measured: each behaves and measures as the box made at once does.
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/Textmasse.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {
namespace {

const QStringList kLaender{QString(), QStringLiteral("DE  Deutschland"), QStringLiteral("DK  Dänemark"),
                           QStringLiteral("FR  Frankreich")};

// The country box of the article details: editable, the list and its completion made on first
// use. Typed as a user types, it shows, completes, chooses and reports what the box made
// editable at once does.
TEST(BoxSetUp, AComboMadeEditableOnFirstUseTypesAsOneMadeEditableAtOnce) {
    struct Fall {
        const char* name;
        const char* getippt;
        bool fokusZuerst;  // focused before typing (a click) or typed at without the focus
    };
    const Fall faelle[] = {
        {"one letter completes inline, case folded", "d", true},
        {"two letters choose the second entry", "dk", true},
        {"a letter without entry", "x", true},
        {"typed while another box has the focus", "fr", false},
        {"backspace after a completion", "de\b", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QWidget fenster;
        auto* zeile = new QHBoxLayout(&fenster);
        auto* vorher = new QLineEdit(&fenster);
        zeile->addWidget(vorher);
        struct Box {
            QComboBox* box;
            QStringList getippt;
            QStringList gewaehlt;
        };
        std::vector<Box> boxen;
        for (bool spaet : {false, true}) {
            auto* box = new QComboBox(&fenster);
            box->addItems(kLaender);
            if (spaet)
                ui::editierbarMachen(*box);
            else
                box->setEditable(true);
            zeile->addWidget(box);
            boxen.push_back({box, {}, {}});
        }
        for (Box& b : boxen) {
            QObject::connect(b.box->lineEdit(), &QLineEdit::textEdited, [&b](const QString& t) { b.getippt << t; });
            QObject::connect(b.box, &QComboBox::activated, [&b](int i) { b.gewaehlt << b.box->itemText(i); });
        }
        fenster.show();
        QApplication::setActiveWindow(&fenster);
        for (Box& b : boxen) {
            vorher->setFocus();
            if (f.fokusZuerst)
                QTest::mouseClick(b.box->lineEdit(), Qt::LeftButton);
            QTest::keyClicks(f.fokusZuerst ? static_cast<QWidget*>(b.box) : b.box->lineEdit(), QString::fromUtf8(f.getippt));
            b.getippt << b.box->lineEdit()->text() << b.box->lineEdit()->selectedText();
            if (f.fokusZuerst)
                QTest::keyClick(b.box, Qt::Key_Tab);
            b.getippt << b.box->currentText() << QString::number(b.box->currentIndex());
            ASSERT_TRUE(b.box->isEditable());
            QCompleter* c = b.box->completer();
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->model(), b.box->model());
            EXPECT_EQ(c->caseSensitivity(), Qt::CaseInsensitive);
            EXPECT_EQ(c->completionMode(), QCompleter::InlineCompletion);
            EXPECT_EQ(c->completionColumn(), b.box->modelColumn());
        }
        EXPECT_EQ(boxen[1].getippt, boxen[0].getippt);
        EXPECT_EQ(boxen[1].gewaehlt, boxen[0].gewaehlt);
        EXPECT_FALSE(boxen[0].getippt.value(0).isEmpty());
    }
    // Its list opens with the same rows, scroll bars and look.
    QComboBox sofort, spaet;
    for (QComboBox* b : {&sofort, &spaet})
        b->addItems(kLaender);
    sofort.setEditable(true);
    ui::editierbarMachen(spaet);
    QAbstractItemView* a = sofort.view();
    QAbstractItemView* b = spaet.view();
    EXPECT_EQ(b->model()->rowCount(), a->model()->rowCount());
    EXPECT_EQ(b->verticalScrollBarPolicy(), a->verticalScrollBarPolicy());
    EXPECT_EQ(b->hasMouseTracking(), a->hasMouseTracking());
    EXPECT_STREQ(b->itemDelegate()->metaObject()->className(), a->itemDelegate()->metaObject()->className());
    EXPECT_EQ(spaet.sizeHint(), sofort.sizeHint());
}

// A plain caption measures as Qt measures it, taken from the first of its text and look; a
// changed text, font, margin or indent, rich text and wrapping are measured anew.
TEST(BoxSetUp, ACaptionMeasuresAsQtMeasuresItWhatEverChanges) {
    struct Fall {
        const char* name;
        std::function<void(QLabel&)> setzen;
    };
    QFont gross = QApplication::font();
    gross.setPointSize(gross.pointSize() + 6);
    const Fall faelle[] = {
        {"as made", [](QLabel&) {}},
        {"another text", [](QLabel& l) { l.setText(QStringLiteral("Mengeneinheit (Stückliste)")); }},
        {"a larger font", [gross](QLabel& l) { l.setFont(gross); }},
        {"a bold font", [](QLabel& l) {
             QFont f = l.font();
             f.setBold(true);
             l.setFont(f);
         }},
        {"a margin", [](QLabel& l) { l.setMargin(7); }},
        {"an indent", [](QLabel& l) { l.setIndent(12); }},
        {"a frame", [](QLabel& l) { l.setFrameStyle(QFrame::Box | QFrame::Plain); l.setLineWidth(3); }},
        {"two lines", [](QLabel& l) { l.setText(QStringLiteral("Artikel-Nr des\nHerstellers")); }},
        {"rich text", [](QLabel& l) { l.setText(QStringLiteral("<b>Kunde</b> und <i>Lieferant</i>")); }},
        {"wrapped", [](QLabel& l) {
             l.setText(QStringLiteral("Wiederbeschaffungszeit in Werktagen des Lieferanten"));
             l.setWordWrap(true);
         }},
        {"a minimum width", [](QLabel& l) { l.setMinimumWidth(333); }},
        {"selectable", [](QLabel& l) { l.setTextInteractionFlags(Qt::TextSelectableByMouse); }},
    };
    QWidget form;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (int mal = 0; mal < 2; ++mal) {  // the second label of the same look takes the first's sizes
            auto* unsere = new ui::BaseLabel(QStringLiteral("Oberfläche / Beschichtung"), &form);
            EXPECT_EQ(unsere->sizeHint(), QLabel(QStringLiteral("Oberfläche / Beschichtung")).sizeHint());
            f.setzen(*unsere);
            // Against a label measured first in its new look: Qt's own keeps a size it measured
            // across a new minimum size.
            auto* qt = new QLabel(QStringLiteral("Oberfläche / Beschichtung"), &form);
            f.setzen(*qt);
            EXPECT_EQ(unsere->sizeHint(), qt->sizeHint()) << mal;
            EXPECT_EQ(unsere->minimumSizeHint(), qt->minimumSizeHint()) << mal;
            if (qt->hasHeightForWidth()) {
                EXPECT_EQ(unsere->heightForWidth(120), qt->heightForWidth(120));
            }
        }
    }
}

// The lookups' buttons measure as a push button of their text does, inside a dialog (where a
// button is an automatic default and wider) and outside.
TEST(BoxSetUp, ALookupButtonMeasuresAsAPushButton) {
    QDialog dialog;
    QWidget fenster;
    for (QWidget* eltern : {static_cast<QWidget*>(&dialog), &fenster})
        for (const char* text : {"Suchen", "Ansehen", "Suchen"}) {
            SCOPED_TRACE(text);
            auto* unserer = new ui::TextKnopf(QString::fromUtf8(text), eltern);
            auto* qt = new QPushButton(QString::fromUtf8(text), eltern);
            EXPECT_EQ(unserer->sizeHint(), qt->sizeHint());
            EXPECT_EQ(unserer->minimumSizeHint(), qt->minimumSizeHint());
            for (QPushButton* b : {static_cast<QPushButton*>(unserer), qt})
                b->setText(QStringLiteral("Ansehen und Ändern"));
            EXPECT_EQ(unserer->sizeHint(), qt->sizeHint());
            for (QPushButton* b : {static_cast<QPushButton*>(unserer), qt})
                b->setFlat(true);
            EXPECT_EQ(unserer->sizeHint(), qt->sizeHint());
        }
}

}  // namespace
}  // namespace mivo::test
