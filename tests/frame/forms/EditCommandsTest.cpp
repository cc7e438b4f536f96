#include "frame/forms/MenuBarWidget.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>

using namespace mivo::frame;

namespace {

// The Bearbeiten pad as the menu table builds it.
MenuBarModel bearbeiten() {
    MenuBarModel m;
    m.pads.push_back({QStringLiteral("pad_bearbeiten"), QStringLiteral("&Bearbeiten"), QChar(), true, false, QStringLiteral("bearbeiten")});
    MenuPopup p{QStringLiteral("bearbeiten"), {}};
    for (const char* b : {"_med_undo", "_med_cut", "_med_copy", "_med_paste"}) {
        MenuEntry e;
        e.nr = QStringLiteral("B") + QLatin1String(b);
        e.builtin = QLatin1String(b);
        e.prompt = e.nr;
        p.entries.push_back(e);
    }
    m.popups[p.name] = p;
    return m;
}

// The edit items act on the widget that had the focus when the pad opened, also while the menu
// itself holds the focus: line edit, text edits and the spin box's own line edit.
TEST(EditCommandsTest, EditItemsActOnTheFocusedEditor) {
    QMainWindow window;
    auto* inhalt = new QWidget(&window);
    auto* zeile = new QLineEdit(inhalt);
    auto* text = new QTextEdit(inhalt);
    auto* klar = new QPlainTextEdit(inhalt);
    auto* zahl = new QSpinBox(inhalt);
    zahl->setRange(0, 10000);
    auto* layout = new QVBoxLayout(inhalt);
    for (QWidget* w : std::initializer_list<QWidget*>{zeile, text, klar, zahl})
        layout->addWidget(w);
    window.setCentralWidget(inhalt);
    fillMenuBar(window.menuBar(), bearbeiten(), [](const QString&) {}, &window);
    window.show();
    QApplication::setActiveWindow(&window);
    QMenu* pad = window.menuBar()->findChild<QMenu*>(QStringLiteral("pad_bearbeiten"));
    ASSERT_TRUE(pad);
    auto ausloesen = [&](QWidget* fokus, const char* nr) {
        fokus->setFocus();
        QApplication::processEvents();
        emit pad->aboutToShow();
        pad->setFocus();  // the open pop-up holds the focus
        window.menuBar()->findChild<QAction*>(QLatin1String(nr))->trigger();
    };
    QClipboard* ablage = QGuiApplication::clipboard();

    struct Fall {
        const char* name;
        QWidget* editor;
        std::function<void()> vorher;
        const char* nr;
        std::function<QString()> inhalt;
        QString erwartet;
        QString ablageDanach;  // empty: not checked
    };
    const Fall faelle[] = {
        {"copy from a line edit", zeile, [&] { zeile->setText(QStringLiteral("Welle")); zeile->selectAll(); }, "B_med_copy",
         [&] { return zeile->text(); }, QStringLiteral("Welle"), QStringLiteral("Welle")},
        {"cut from a text edit", text, [&] { text->setPlainText(QStringLiteral("Lager")); text->selectAll(); }, "B_med_cut",
         [&] { return text->toPlainText(); }, QString(), QStringLiteral("Lager")},
        {"paste into a plain text edit", klar, [&] { ablage->setText(QStringLiteral("Montage")); klar->clear(); }, "B_med_paste",
         [&] { return klar->toPlainText(); }, QStringLiteral("Montage"), {}},
        {"copy from a spin box", zahl, [&] { zahl->setValue(1250); zahl->selectAll(); }, "B_med_copy",
         [&] { return zahl->text(); }, QStringLiteral("1250"), QStringLiteral("1250")},
        {"undo in a line edit", zeile, [&] { zeile->clear(); zeile->setFocus(); QTest::keyClicks(zeile, QStringLiteral("xy")); }, "B_med_undo",
         [&] { return zeile->text(); }, QString(), {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ablage->setText(QStringLiteral("vorher"));
        f.vorher();
        ausloesen(f.editor, f.nr);
        EXPECT_EQ(f.inhalt(), f.erwartet);
        if (!f.ablageDanach.isEmpty()) {
            EXPECT_EQ(ablage->text(), f.ablageDanach);
        }
    }
    EXPECT_FALSE(runEditCommand(QStringLiteral("_med_copy"), window.menuBar()));
    EXPECT_FALSE(runEditCommand(QStringLiteral("_med_copy"), nullptr));
}

}  // namespace
