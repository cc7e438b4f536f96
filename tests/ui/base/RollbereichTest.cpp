// The scrolled holder of a form's page scrolls up and down only, so its window must stay as wide
// as the content: also when a part built after the window stands needs more width, and the window
// has a minimum width of its own that keeps its layout from growing it.

#include "ui/base/Rollbereich.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace mivo::ui {
namespace {

struct Fenster {
    QWidget fenster;
    Rollbereich* rolle = nullptr;
    QVBoxLayout* inhaltLayout = nullptr;

    Fenster() {
        auto* layout = new QVBoxLayout(&fenster);
        rolle = new Rollbereich(&fenster);
        auto* inhalt = new QWidget;
        inhaltLayout = new QVBoxLayout(inhalt);
        inhaltLayout->addWidget(new QLabel(QStringLiteral("Kopf")));
        rolle->setInhalt(inhalt);
        layout->addWidget(rolle);
        fenster.setMinimumWidth(300);  // as a form sets it for its first page
        fenster.resize(320, 200);
    }
    // A part as wide as `breite` comes to the content, as a page built on turning to it.
    void spaeterBreiter(int breite) {
        auto* teil = new QWidget;
        teil->setMinimumWidth(breite);
        inhaltLayout->addWidget(teil);
        for (int runde = 0; runde < 5; ++runde)
            QApplication::processEvents();
    }
};

TEST(Rollbereich, DasFensterWaechstMitEinemSpaeterBreiterenInhalt) {
    Fenster f;
    f.fenster.show();
    QApplication::processEvents();
    ASSERT_EQ(f.fenster.width(), 320);
    f.spaeterBreiter(600);
    EXPECT_GE(f.fenster.width(), 600);
    EXPECT_GE(f.rolle->viewport()->width(), 600);  // nothing of the content is cut at the right
    EXPECT_EQ(f.fenster.minimumWidth(), 300);       // the form's own minimum stays its own
}

TEST(Rollbereich, EinSchmalererInhaltLaesstDieBreiteUndEinMaximiertesFensterBleibt) {
    Fenster schmal;
    schmal.fenster.show();
    QApplication::processEvents();
    schmal.spaeterBreiter(100);
    EXPECT_EQ(schmal.fenster.width(), 320);

    Fenster maximiert;
    maximiert.fenster.setWindowState(Qt::WindowMaximized);
    maximiert.fenster.show();
    QApplication::processEvents();
    const QSize vorher = maximiert.fenster.size();
    maximiert.spaeterBreiter(1200);  // wider than the screen
    EXPECT_EQ(maximiert.fenster.size(), vorher);  // the screen's free area it fills is its width
}

}  // namespace
}  // namespace mivo::ui
