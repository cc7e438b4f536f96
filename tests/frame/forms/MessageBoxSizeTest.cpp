#include "DialogDriver.h"

#include "frame/forms/WidgetMessageService.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QScreen>

using namespace mivo::frame;
using mivo::test::click;
using mivo::test::whenModalOpens;

namespace {

struct Shown {
    QSize size;
    QRect available;
    QString text;
    bool okInside = false;
    bool plain = false;
};

Shown showAndMeasure(const QString& text, const QString& detail) {
    Shown shown;
    whenModalOpens([&](QWidget* box) {
        shown.size = box->size();
        shown.available = box->screen()->availableGeometry();
        shown.text = static_cast<QMessageBox*>(box)->text();
        shown.plain = static_cast<QMessageBox*>(box)->textFormat() == Qt::PlainText;
        auto* ok = box->findChild<QAbstractButton*>(QStringLiteral("button1"));
        shown.okInside = ok && ok->isVisible() && box->rect().contains(QRect(ok->mapTo(box, QPoint()), ok->size()));
        click(box, "button1");
    });
    detailmsgbox(text, detail, ButtonsOk + IconStop, QStringLiteral("Programmstart"));
    return shown;
}

TEST(MessageBoxSize, AMegabyteOfTextLeavesTheBoxAndItsButtonOnTheScreen) {
    WidgetMessageService service{1};
    setMessageService(&service);
    const QString megabyte(1 << 20, QLatin1Char('x'));
    const QString lead = QStringLiteral("Die Datenbank des Mandanten kann nicht geöffnet werden.");
    struct Case {
        const char* name;
        QString text;
        QString detail;
    } const cases[] = {
        {"one long line", lead + megabyte, {}},
        {"long words", QStringLiteral("Wert ").repeated(200000), {}},
        {"many lines", QStringLiteral("Zeile\n").repeated(170000), {}},
        {"long detail", lead, megabyte},
    };
    for (const Case& c : cases) {
        const Shown shown = showAndMeasure(c.text, c.detail);
        EXPECT_LE(shown.size.width(), shown.available.width()) << c.name;
        EXPECT_LE(shown.size.height(), shown.available.height()) << c.name;
        EXPECT_TRUE(shown.okInside) << c.name;
        EXPECT_TRUE(shown.text.endsWith(QStringLiteral("…"))) << c.name;  // marked as shortened
        EXPECT_LT(shown.text.size(), 20000) << c.name;
    }
    EXPECT_TRUE(showAndMeasure(lead + megabyte, {}).text.startsWith(lead));
    setMessageService(nullptr);
}

TEST(MessageBoxSize, AnOrdinaryMessageIsShownWholeWithItsDetailAsSecondParagraph) {
    WidgetMessageService service{1};
    setMessageService(&service);
    const QString text = QStringLiteral(
        "Im Datenordner /srv/mivo/daten wurde keine Datenbank gefunden. Bitte legen Sie einen Mandanten an "
        "oder wählen Sie einen anderen Datenordner.\nDas Programm wird beendet.");
    // Texts from files and engines are never read as markup.
    const Shown withDetail = showAndMeasure(text, QStringLiteral("<b>no such table</b>"));
    EXPECT_EQ(withDetail.text, text + QStringLiteral("\n\n<b>no such table</b>"));
    EXPECT_TRUE(withDetail.plain);
    EXPECT_EQ(showAndMeasure(text, {}).text, text);
    setMessageService(nullptr);
}

}  // namespace
