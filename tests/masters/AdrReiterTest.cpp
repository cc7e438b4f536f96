/*
 * Measures the tab bars of the address form in their real layout and clicks tabs in different
 * rows. The bars are ui::RowTabBar, which spreads its tabs over several rows, so the tests take
 * positions from rowTabRect. Geometry is valid only after pending layout events have run, which is
 * why processEvents comes after opening, resizing or changing the page and before any measuring.
 * One static helper does the measuring for the outer frame and for the frames nested in the
 * history page.
 */
#include "AdresseFormFixture.h"

#include "masters/forms/AdrHistorie.h"
#include "masters/forms/AdressSeitenrahmen.h"
#include "ui/base/RowTabBar.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QTabWidget>

using namespace mivo;
using masters::AdrSeite;

namespace {

class AdrReiterTest : public test::AdresseFormFixture {
protected:
    // Every tab of the frame lies whole on its bar, next to no other, wide enough for its
    // caption in bold, and the bar lies whole above the page area of the frame.
    static void allesLesbar(QTabWidget& frame) {
        auto* bar = qobject_cast<ui::RowTabBar*>(frame.tabBar());
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(frame.rect().contains(bar->geometry())) << "bar outside its frame";
        ASSERT_NE(frame.currentWidget(), nullptr);
        // The bar's geometry is relative to the frame, so the page's top edge is mapped into the
        // frame before the two are compared.
        EXPECT_GE(frame.currentWidget()->mapTo(&frame, QPoint(0, 0)).y(), bar->geometry().bottom())
            << "the page covers tabs";
        // Every further row of tabs takes height from the page, which must still get its minimum.
        EXPECT_GE(frame.currentWidget()->height(), frame.currentWidget()->minimumSizeHint().height())
            << "the rows squeeze the page";
        // Bold text is the wider case, so a tab that holds its caption in bold also holds it in
        // the normal weight. The ampersand is removed below because it marks the shortcut letter
        // and is not drawn.
        QFont fett = bar->font();
        fett.setBold(true);
        const QFontMetrics fm(fett);
        for (int i = 0; i < bar->count(); ++i) {
            const QString text = QString(bar->tabText(i)).remove(QLatin1Char('&'));
            const QRect r = bar->rowTabRect(i);
            EXPECT_TRUE(bar->rect().contains(r)) << text.toStdString() << " cut at the bar's edge";
            EXPECT_GE(r.width(), fm.horizontalAdvance(text)) << text.toStdString();
            // Comparing with the earlier tabs only is enough to check each pair once.
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(r.intersects(bar->rowTabRect(j))) << text.toStdString();
        }
    }
};

TEST_P(AdrReiterTest, EveryTabCaptionIsShownInFullAtTheDefaultSizeAndWhenNarrowed) {
    // Inserted before the form opens, so the field is there when the form sets up its pages. The
    // page FlexZusatz is required below.
    insert(QStringLiteral("zfelder"), QStringLiteral("zfe_nid"),
           {{QStringLiteral("zfe_cname"), QStringLiteral("Motor")}, {QStringLiteral("zfe_ctyp"), QStringLiteral("Text")}});
    auto form = open(firm);
    QCoreApplication::processEvents();
    masters::AdressSeitenrahmen& seiten = *form->seiten();
    // Order and indexes as ever: the pages the form keeps, in tab order, each under its title.
    ASSERT_TRUE(seiten.vorhanden(AdrSeite::FlexZusatz));
    // Page numbers must rise but may have gaps, as a page can be absent. Starting at 0 also
    // catches a page without the property, since that reads as 0 and is not greater.
    int vorige = 0;
    for (int i = 0; i < seiten.count(); ++i) {
        const int s = seiten.widget(i)->property("adrseite").toInt();
        EXPECT_GT(s, vorige);
        vorige = s;
        EXPECT_EQ(seiten.indexVon(AdrSeite(s)), i);
        EXPECT_EQ(QString(seiten.tabText(i)).remove(QLatin1Char('&')), masters::adrSeitenTitel(AdrSeite(s)));
    }
    {
        SCOPED_TRACE("the address page at the default size");
        allesLesbar(seiten);
    }
    // Brings the history page to the front, so that the helper measures it as the current page of
    // the outer frame.
    seiten.zeigen(AdrSeite::Historie);
    auto* historie = qobject_cast<masters::AdrHistorie*>(seiten.inhalt(AdrSeite::Historie));
    ASSERT_NE(historie, nullptr);
    QCoreApplication::processEvents();

    struct Case {
        const char* name;
        int breite;  // 0: as the form opens
    };
    const std::vector<Case> cases = {{"default size", 0}, {"as narrow as it goes", 300}, {"wide", 1560}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the width changes. Qt does not shrink a window below its minimum size, so 300 may
        // end up wider.
        if (c.breite > 0)
            form->resize(c.breite, form->height());
        for (int seite = 0; seite < 2; ++seite) {
            historie->innen->setCurrentIndex(seite);  // "Vertrieb", then "Einkauf"
            QCoreApplication::processEvents();
            // The outer frame is measured again for each inner page, because the inner page
            // affects the minimum height it needs.
            allesLesbar(seiten);
            masters::HistorieSeite* s = seite == 0 ? historie->Historie1 : historie->adresse_einkauf1;
            SCOPED_TRACE(s->objectName().toStdString());
            allesLesbar(*s->basepageframe1);
        }
    }
    // At the default size the address's eighteen pages need more than one row.
    form->resize(1100, form->height());
    QCoreApplication::processEvents();
    auto* bar = qobject_cast<ui::RowTabBar*>(seiten.tabBar());
    EXPECT_GT(bar->rowCount(), 1);
    ASSERT_TRUE(form->cancelClick());
}

// A click picks the tab drawn under the pointer, in any row, and reports the click.
TEST_P(AdrReiterTest, AClickOnATabOfAnyRowOpensThatPage) {
    auto form = open(firm);
    QCoreApplication::processEvents();
    masters::AdressSeitenrahmen& seiten = *form->seiten();
    auto* bar = qobject_cast<ui::RowTabBar*>(seiten.tabBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->rowCount(), 1);
    // Adressdaten comes last, when Kategorie is open, so that click too has to change the page.
    for (const AdrSeite s : {AdrSeite::Liefertermine, AdrSeite::Kategorie, AdrSeite::Adressdaten}) {
        const int i = seiten.indexVon(s);
        // No tab has the index -1, so a click that reports nothing fails the comparison.
        int geklickt = -1;
        auto verbindung = QObject::connect(bar, &QTabBar::tabBarClicked, [&](int k) { geklickt = k; });
        // Taken anew for each page, after the click before it has changed the current tab.
        const QPointF p = bar->rowTabRect(i).center();
        // A press without a release is enough: both the signal and the page change are expected
        // from it. sendEvent delivers it at once, so the results can be read right after.
        QMouseEvent druck(QEvent::MouseButtonPress, p, bar->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &druck);
        // The lambda writes to a local of this pass, so the connection has to end with it.
        QObject::disconnect(verbindung);
        EXPECT_EQ(geklickt, i) << masters::adrSeitenTitel(s).toStdString();
        EXPECT_EQ(seiten.currentIndex(), i) << masters::adrSeitenTitel(s).toStdString();
    }
    ASSERT_TRUE(form->cancelClick());
}

INSTANTIATE_TEST_SUITE_P(Engines, AdrReiterTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
