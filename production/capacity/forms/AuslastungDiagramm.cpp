/*
 * Turns a list of daily loads into a finished bar chart with three bars per day. One pass fills
 * the bar sets and day names in step and finds the highest value, which then sets the scale. The
 * sets belong to the series, the series and axes to the chart, and the chart passes to the caller.
 */
#include "production/capacity/forms/AuslastungDiagramm.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QValueAxis>
#include <algorithm>

namespace mivo::production::capacity::forms {

QChart* auslastungDiagramm(const std::vector<Lasttag>& tage) {
    auto* kapa = new QBarSet(QStringLiteral("Kapazität"));
    auto* ist = new QBarSet(QStringLiteral("Ist"));
    auto* geplant = new QBarSet(QStringLiteral("Geplant"));
    kapa->setColor(QColor(0x3A, 0x6E, 0xA5));
    ist->setColor(QColor(0x4C, 0xAF, 0x50));
    geplant->setColor(QColor(0xF0, 0x9A, 0x2B));
    QStringList namen;
    double hoechst = 0;
    // Bars and axis labels are matched by index, so a day has to add one value to each set and one
    // name.
    for (const Lasttag& t : tage) {
        *kapa << t.kapazitaet;
        *ist << t.ist;
        *geplant << t.geplant;
        namen << t.bezeichnung;
        hoechst = std::max({hoechst, t.kapazitaet, t.ist, t.geplant});
    }
    auto* reihen = new QBarSeries;
    reihen->append(kapa);
    reihen->append(ist);
    reihen->append(geplant);
    reihen->setLabelsVisible(false);
    auto* chart = new QChart;
    chart->setLocalizeNumbers(true);  // axis labels with a decimal comma
    const QFont schrift(QStringLiteral("Verdana"), 9);
    chart->setTitle(QStringLiteral("Auslastung"));
    chart->setTitleFont(QFont(QStringLiteral("Verdana"), 11, QFont::Bold));
    chart->setBackgroundBrush(Qt::white);
    chart->addSeries(reihen);
    auto* x = new QBarCategoryAxis;
    x->append(namen);
    x->setLabelsFont(schrift);
    chart->addAxis(x, Qt::AlignBottom);
    // attachAxis() can link the two only once both the series and the axis are in the chart.
    reihen->attachAxis(x);
    auto* y = new QValueAxis;
    // Leaves 10 % of room above the tallest bar: 40 hours give an upper end of 44. Without days,
    // or with zeros alone, the axis runs to 1 so that it still has a span.
    y->setRange(0, hoechst > 0 ? hoechst * 1.1 : 1);
    y->setLabelsFont(schrift);
    chart->addAxis(y, Qt::AlignLeft);
    reihen->attachAxis(y);
    chart->legend()->setVisible(true);
    chart->legend()->setFont(schrift);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

}  // namespace mivo::production::capacity::forms
