// The statistics chart's value axis: decimal commas, and amounts below ten labelled with
// cents so that no two ticks read alike (an empty period draws 0 to 1).
#include "exchange/forms/StatistikDiagramm.h"

#include <QChart>
#include <QValueAxis>

#include <gtest/gtest.h>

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

}  // namespace
