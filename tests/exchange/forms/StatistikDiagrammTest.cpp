// The statistics chart's value axis: decimal commas, and amounts below ten labelled with
// cents so that no two ticks read alike (an empty period draws 0 to 1).
#include "exchange/forms/StatistikDiagramm.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QLocale>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace mivo::exchange::forms;

namespace {

QValueAxis* werteAchse(QChart& chart) {
    for (QAbstractAxis* a : chart.axes())
        if (auto* v = qobject_cast<QValueAxis*>(a))
            return v;
    return nullptr;
}

TEST(StatistikDiagramm, SmallAmountsAreLabelledWithCentsLargeOnesWhole) {
    struct Fall {
        const char* was;
        QVector<double> werte;
        const char* format;
    };
    for (const Fall& f : {Fall{"leerer Zeitraum", {0, 0, 0}, "%.2f"}, Fall{"kleine Beträge", {0.4, 2.5, 1}, "%.2f"},
                          Fall{"Umsätze", {1200, 35000, 800}, "%.0f"}}) {
        SCOPED_TRACE(f.was);
        Diagramm d;
        d.kategorien = {QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März")};
        d.reihen.push_back({QStringLiteral("Umsatz"), f.werte, Qt::blue});
        std::unique_ptr<QChart> chart(diagrammZeichnen(d));
        EXPECT_TRUE(chart->localizeNumbers());
        QValueAxis* achse = werteAchse(*chart);
        ASSERT_TRUE(achse);
        EXPECT_EQ(achse->labelFormat(), QString::fromLatin1(f.format));
    }
}

// Twelve month names under the columns: where they do not fit side by side (the form at its
// opening size) they stand upright instead of being cut; a wide chart shows them level.
TEST(StatistikDiagramm, MonthNamesStandUprightRatherThanBeingCut) {
    Diagramm d;
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    for (int m = 1; m <= 12; ++m)
        d.kategorien << deutsch.standaloneMonthName(m);
    d.reihen.push_back({QStringLiteral("Umsatz"), QVector<double>(12, 1000.0), Qt::blue});
    for (const auto& [breite, aufrecht] : {std::pair{600, true}, std::pair{2400, false}}) {
        SCOPED_TRACE(breite);
        QChartView view(diagrammZeichnen(d));
        view.resize(breite, 450);
        view.show();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        QBarCategoryAxis* monate = nullptr;
        for (QAbstractAxis* a : view.chart()->axes())
            if (auto* k = qobject_cast<QBarCategoryAxis*>(a))
                monate = k;
        ASSERT_TRUE(monate);
        const double platz = view.chart()->plotArea().width() / 12;
        const QFontMetricsF fm(monate->labelsFont());
        double breiteste = 0;
        for (const QString& m : d.kategorien)
            breiteste = std::max(breiteste, fm.horizontalAdvance(m));
        EXPECT_EQ(monate->labelsAngle() != 0, aufrecht);
        if (!aufrecht) {
            EXPECT_LE(breiteste, platz) << "level only where every name fits";
        }
    }
}

}  // namespace
