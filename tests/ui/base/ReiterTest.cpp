// Tab bars that keep the sizes they measured, and the colour of the chosen page under the
// program's style.
#include "Programmstil.h"

#include "ui/base/BasePageFrame.h"
#include "ui/base/ProgramStyle.h"
#include "ui/base/RowTabBar.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace mivo::test {
namespace {

void gleichEinstellen(QTabBar& bar, int breite) {
    bar.setExpanding(false);
    bar.setUsesScrollButtons(false);
    bar.setElideMode(Qt::ElideRight);
    bar.resize(breite, 40);
}

// After each change the bar that keeps its sizes places every tab where a plain bar in the same
// state places it: a caption changed (longer, shorter, back again), an icon, the font, the
// current tab, a tab hidden, added or removed, a bar too narrow for the captions (elided), the bar
// hidden (its frame's size hint still holds it) and shown again.
TEST(Reiter, KeptSizesFollowEveryChangeOfTheTabs) {
    QWidget rahmen1, rahmen2;
    auto& gemerkt = *new ui::SammelReiter(&rahmen1);
    auto& schlicht = *new QTabBar(&rahmen2);
    for (QTabBar* bar : {static_cast<QTabBar*>(&gemerkt), &schlicht}) {
        gleichEinstellen(*bar, 900);
        for (const char* text : {"Eins", "Zwei", "Drei", "Vier"})
            bar->addTab(QString::fromUtf8(text));
    }
    QPixmap bild(16, 16);
    bild.fill(Qt::red);
    QFont fett = schlicht.font();
    fett.setBold(true);
    struct Schritt {
        const char* name;
        std::function<void(QTabBar&)> tun;
    };
    const Schritt schritte[] = {
        {"nothing changed", [](QTabBar&) {}},
        {"a longer caption", [](QTabBar& b) { b.setTabText(1, QStringLiteral("Zwei mit einer viel längeren Beschriftung")); }},
        {"a shorter one", [](QTabBar& b) { b.setTabText(1, QStringLiteral("Z")); }},
        {"the first again", [](QTabBar& b) { b.setTabText(1, QStringLiteral("Zwei")); }},
        {"an icon", [&](QTabBar& b) { b.setTabIcon(2, QIcon(bild)); }},
        {"the current tab", [](QTabBar& b) { b.setCurrentIndex(3); }},
        {"a bold font", [&](QTabBar& b) { b.setFont(fett); }},
        {"a tab hidden", [](QTabBar& b) { b.setTabVisible(0, false); }},
        {"a tab added in front", [](QTabBar& b) { b.insertTab(0, QStringLiteral("Neu vorne")); }},
        {"a tab removed", [](QTabBar& b) { b.removeTab(2); }},
        {"too narrow: elided", [](QTabBar& b) { b.resize(120, 40); }},
        {"wide again", [](QTabBar& b) { b.resize(900, 40); }},
        {"hidden", [](QTabBar& b) { b.hide(); }},
        {"a caption changed while hidden", [](QTabBar& b) { b.setTabText(0, QStringLiteral("Verborgen geändert")); }},
        {"laid out while hidden", [](QTabBar& b) { b.tabRect(0); }},
        {"shown again", [](QTabBar& b) { b.show(); }},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.name);
        s.tun(gemerkt);
        s.tun(schlicht);
        ASSERT_EQ(gemerkt.count(), schlicht.count());
        for (int i = 0; i < schlicht.count(); ++i)
            EXPECT_EQ(gemerkt.tabRect(i), schlicht.tabRect(i)) << schlicht.tabText(i).toStdString();
        EXPECT_EQ(gemerkt.sizeHint(), schlicht.sizeHint());
    }
}

// A caption changed in a bar in rows gets its new width, and the tabs take more rows or fewer.
TEST(Reiter, ARowBarRearrangesItsRowsForACaptionChanged) {
    ui::BasePageFrame frame;
    frame.setTabBarInRows();
    auto* bar = qobject_cast<ui::RowTabBar*>(frame.tabBar());
    ASSERT_NE(bar, nullptr);
    frame.seitenSammeln([&] {
        for (const char* text : {"Eins", "Zwei", "Drei"})
            frame.addTab(new QWidget, QString::fromUtf8(text));
    });
    frame.resize(320, 200);
    frame.show();
    ASSERT_EQ(bar->rowCount(), 1);
    const int breite = bar->rowTabRect(1).width();
    const QString lang = QStringLiteral("Zwei mit einer Beschriftung, die nicht mehr neben die anderen passt");
    bar->setTabText(1, lang);
    EXPECT_GE(bar->rowTabRect(1).width(), QFontMetrics(bar->font()).horizontalAdvance(lang));
    EXPECT_EQ(bar->rowCount(), 3) << "the long tab stands in a row of its own";
    bar->setTabText(1, QStringLiteral("Zwei"));
    EXPECT_EQ(bar->rowTabRect(1).width(), breite);
    EXPECT_EQ(bar->rowCount(), 1);
}

int hellblaueInDerMitte(const QImage& bild, const QRect& r) {
    int n = 0;
    for (int x = r.left(); x <= r.right(); ++x)
        n += bild.pixelColor(x, r.center().y()) == ui::selectionColour() ? 1 : 0;
    return n;
}

// Under the program's style the selected tab of a marked bar is light blue across its middle,
// the others and the tabs of an unmarked bar are not.
TEST(Reiter, TheSelectedTabOfAMarkedBarIsLightBlueUnderTheProgramStyle) {
    const Programmstil stil;
    for (const bool inZeilen : {false, true}) {
        SCOPED_TRACE(inZeilen ? "in rows" : "one row");
        ui::BasePageFrame frame;
        if (inZeilen)
            frame.setTabBarInRows();
        frame.addTab(new QWidget, QStringLiteral("Eins"));
        frame.addTab(new QWidget, QStringLiteral("Zwei"));
        frame.resize(400, 200);
        frame.show();
        QTabBar* bar = frame.tabBar();
        const auto rechteck = [&](int i) {
            auto* zeilen = qobject_cast<ui::RowTabBar*>(bar);
            return zeilen ? zeilen->rowTabRect(i) : bar->tabRect(i);
        };
        const QImage bild = bar->grab().toImage();
        EXPECT_GT(hellblaueInDerMitte(bild, rechteck(0)), rechteck(0).width() / 2);
        EXPECT_EQ(hellblaueInDerMitte(bild, rechteck(1)), 0);
    }
    QTabBar unmarkiert;
    unmarkiert.addTab(QStringLiteral("Eins"));
    unmarkiert.addTab(QStringLiteral("Zwei"));
    unmarkiert.show();
    EXPECT_EQ(hellblaueInDerMitte(unmarkiert.grab().toImage(), unmarkiert.tabRect(0)), 0);
}

// A marked page button, checked, is drawn as the style draws a checked button of the light blue;
// unchecked, as any button.
TEST(Reiter, ACheckedMarkedButtonIsDrawnInTheSelectionColour) {
    const Programmstil stil;
    const auto knopf = [](bool markiert, bool gedrueckt, bool blau) {
        auto* k = new QToolButton;
        k->setText(QStringLiteral("Seite"));
        k->setCheckable(true);
        k->setChecked(gedrueckt);
        k->resize(120, 24);
        if (markiert)
            ui::markSelection(*k);
        if (blau) {
            QPalette p = k->palette();
            p.setColor(QPalette::Button, ui::selectionColour());
            p.setColor(QPalette::Window, ui::selectionColour());
            k->setPalette(p);
        }
        // Inside its frame: around it a window of the reference's palette would be blue too.
        const QImage bild = k->grab().toImage().copy(k->rect().adjusted(3, 3, -3, -3));
        delete k;
        return bild;
    };
    EXPECT_EQ(knopf(true, true, false), knopf(false, true, true));
    EXPECT_NE(knopf(true, true, false), knopf(false, true, false));
    EXPECT_EQ(knopf(true, false, false), knopf(false, false, false));
}

}  // namespace
}  // namespace mivo::test
