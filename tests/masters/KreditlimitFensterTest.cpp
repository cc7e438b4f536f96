// The window `limit` offscreen: its values, the exceeded warning, the hint line, hidden amounts.
#include "masters/forms/KreditlimitFenster.h"
#include "tests/masters/LimitFixture.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace mivo;
using test::limits::dec;

namespace {

// The base values give 600 + 300 + 200 - 50 = 1050 against a limit of 1000, so the difference is
// -50. The validity ends five days after a fixed today, which keeps the hint independent of the
// clock. The tests alter single fields of this copy.
masters::LimitWindowValues exceeded() {
    masters::LimitWindowValues v;
    v.limit = dec("1000.00");
    v.offeneAuftraege = dec("600.00");
    v.offeneLieferscheine = dec("300.00");
    v.offeneRechnungen = dec("200.00");
    v.offeneGutschriften = dec("50.00");
    v.today = QDate(2026, 3, 2);
    v.gueltigBis = v.today.addDays(5);
    return v;
}

QString text(const QWidget& window, const char* name) {
    if (auto* edit = window.findChild<QLineEdit*>(QString::fromLatin1(name)))
        return edit->text();
    auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    return label && label->isVisible() ? label->text() : QStringLiteral("<none>");
}

// Every shown text fits its box.
void expectNothingCut(const QWidget& window) {
    // Hidden children are measured too. The 4 pixels are kept free inside the box beside the text.
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>())
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), edit->contentsRect().width() - 4)
            << edit->objectName().toStdString();
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        // Wrapping labels may be wider than one line, and picture labels have no text to measure,
        // so both are left out.
        if (!label->wordWrap() && label->pixmap().isNull()) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                << label->text().toStdString();
        }
    }
}

// Only leaves a picture behind; a failed save does not fail the test.
void shoot(QWidget& window, const char* file) {
    const QString dir = QStringLiteral("/tmp/shots/addr-c");
    QDir().mkpath(dir);
    window.grab().save(dir + QLatin1Char('/') + QString::fromLatin1(file));
}

}  // namespace

TEST(KreditlimitFensterTest, ShowsTheSumsTheDifferenceTheWarningAndTheHint) {
    masters::KreditlimitFenster window(exceeded());
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Limitüberprüfung"));
    EXPECT_EQ(text(window, "kreditlimit"), QStringLiteral("1.000,00 €"));
    EXPECT_EQ(text(window, "offeneauftraege"), QStringLiteral("600,00 €"));
    EXPECT_EQ(text(window, "offenelieferscheine"), QStringLiteral("300,00 €"));
    EXPECT_EQ(text(window, "offenerechnungen"), QStringLiteral("200,00 €"));
    EXPECT_EQ(text(window, "offenegutschriften"), QStringLiteral("50,00 €"));
    // 1000 - (600 + 300 + 200 - 50) = -50; credit notes lower the amount in use.
    EXPECT_EQ(text(window, "differenz"), QStringLiteral("-50,00 €"));
    EXPECT_EQ(text(window, "gueltigbis"), QStringLiteral("07.03.2026"));
    EXPECT_EQ(text(window, "ueberschritten"), QStringLiteral("Das Kreditlimit des Kunden wurde überschritten !"));
    EXPECT_FALSE(window.findChild<QLabel*>(QStringLiteral("warnzeichen"))->pixmap().isNull());
    EXPECT_EQ(text(window, "hinweis"), QStringLiteral("Kreditlimit läuft in 5 Tagen ab"));
    expectNothingCut(window);
    shoot(window, "limit-ueberschritten.png");

    QPushButton* ok = window.findChild<QPushButton*>(QStringLiteral("ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isEnabled());
    // Queued before exec(), which blocks in its own event loop. The click fires once that loop
    // runs and ends the dialog; queued afterwards it would never be reached.
    QTimer::singleShot(0, ok, &QPushButton::click);
    EXPECT_EQ(window.exec(), QDialog::Accepted);
}

TEST(KreditlimitFensterTest, WithinTheLimitWithoutDateThereIsNoWarningAndNoHint) {
    masters::LimitWindowValues v = exceeded();
    // With 150 in credit notes the use falls to 950, leaving 50 within the limit.
    v.offeneGutschriften = dec("150.00");
    // A default QDate is invalid, which stands for no validity date: the field stays empty and the
    // hint is hidden.
    v.gueltigBis = {};
    masters::KreditlimitFenster window(v);
    window.show();
    EXPECT_EQ(text(window, "differenz"), QStringLiteral("50,00 €"));
    EXPECT_EQ(text(window, "gueltigbis"), QString());
    EXPECT_EQ(text(window, "ueberschritten"), QStringLiteral("<none>"));
    EXPECT_EQ(text(window, "hinweis"), QStringLiteral("<none>"));
}

TEST(KreditlimitFensterTest, AUserWhoMayNotSeePricesSeesTheWarningButNoAmount) {
    masters::LimitWindowValues v = exceeded();
    v.betraegeVerborgen = true;
    // One day before today, so the hint takes its expired wording.
    v.gueltigBis = v.today.addDays(-1);
    masters::KreditlimitFenster window(v);
    window.show();
    // Each amount is masked, the difference included, since the sums could otherwise be worked out
    // from it.
    for (const char* amount : {"kreditlimit", "offeneauftraege", "offenelieferscheine", "offenerechnungen",
                               "offenegutschriften", "differenz"})
        EXPECT_EQ(text(window, amount), QStringLiteral("*")) << amount;
    EXPECT_EQ(text(window, "gueltigbis"), QStringLiteral("01.03.2026"));
    // The warning still follows from the real amounts; masking changes only the text that is
    // displayed.
    EXPECT_EQ(text(window, "ueberschritten"), QStringLiteral("Das Kreditlimit des Kunden wurde überschritten !"));
    EXPECT_EQ(text(window, "hinweis"), QStringLiteral("Kreditlimit ist nicht mehr gültig"));
    expectNothingCut(window);
    shoot(window, "limit-ohne-preise.png");
}
