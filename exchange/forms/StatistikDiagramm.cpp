#include "exchange/forms/StatistikDiagramm.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace mivo::exchange::forms {

QChart* diagrammZeichnen(const Diagramm& d) {
    auto* chart = new QChart;
    chart->setLocalizeNumbers(true);  // axis labels with a decimal comma
    const QFont schrift(QStringLiteral("Verdana"), 9);
    chart->setTitle(QStringLiteral("<b>%1</b><br>%2").arg(d.titel.toHtmlEscaped(), d.untertitel.toHtmlEscaped()));
    chart->setTitleFont(QFont(QStringLiteral("Verdana"), 11));
    chart->setBackgroundBrush(Qt::white);
    chart->legend()->setVisible(true);
    // Many series' legends fit only one below the other, to the right.
    chart->legend()->setAlignment(d.reihen.size() > 6 ? Qt::AlignRight : Qt::AlignBottom);
    chart->legend()->setFont(schrift);
    auto* kategorien = new QBarCategoryAxis;
    kategorien->append(d.kategorien);
    kategorien->setLabelsFont(schrift);
    auto* werte = new QValueAxis;
    werte->setLabelsFont(schrift);
    werte->setLabelFormat(QStringLiteral("%.0f"));
    const bool waagerecht = d.art == Diagrammart::BalkenVergleich || d.art == Diagrammart::BalkenSumme;
    // Twelve month names side by side fit only in a smaller type.
    if (!waagerecht && d.kategorien.size() > 6)
        kategorien->setLabelsFont(QFont(QStringLiteral("Verdana"), 7));
    if (!waagerecht) {
        // Names that do not fit side by side in the plot's width stand upright instead of being
        // cut; a little more room than needed turns them back (no flicker at the border).
        QObject::connect(chart, &QChart::plotAreaChanged, kategorien, [kategorien](const QRectF& flaeche) {
            const int n = kategorien->count();
            if (n == 0 || flaeche.width() <= 0)
                return;
            const QFontMetricsF fm(kategorien->labelsFont());
            double breiteste = 0;
            for (const QString& k : kategorien->categories())
                breiteste = std::max(breiteste, fm.horizontalAdvance(k));
            const double platz = flaeche.width() / n;
            const bool aufrecht = kategorien->labelsAngle() != 0;
            const int winkel = breiteste + (aufrecht ? 16 : 8) > platz ? -90 : 0;
            if (kategorien->labelsAngle() != winkel)
                kategorien->setLabelsAngle(winkel);
        });
    }
    chart->addAxis(kategorien, waagerecht ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(werte, waagerecht ? Qt::AlignBottom : Qt::AlignLeft);
    if (d.art == Diagrammart::Linien) {
        for (const Diagrammreihe& r : d.reihen) {
            auto* linie = new QLineSeries;
            linie->setName(r.legende);
            linie->setColor(r.farbe);
            for (int i = 0; i < r.werte.size(); ++i)
                linie->append(i, r.werte[i]);
            linie->setPointLabelsVisible(d.werteEinblenden);
            linie->setPointLabelsFormat(QStringLiteral("@yPoint"));
            linie->setPointLabelsFont(schrift);
            linie->setPointsVisible(true);
            chart->addSeries(linie);
            linie->attachAxis(werte);
            // A value axis under the categories keeps the points on their labels.
            linie->attachAxis(kategorien);
        }
    } else {
        QAbstractBarSeries* balken = nullptr;
        if (d.art == Diagrammart::Saeulen)
            balken = new QBarSeries;
        else if (d.art == Diagrammart::BalkenVergleich)
            balken = new QHorizontalBarSeries;
        else
            balken = new QHorizontalStackedBarSeries;
        for (const Diagrammreihe& r : d.reihen) {
            auto* satz = new QBarSet(r.legende);
            satz->setColor(r.farbe);
            satz->setBorderColor(r.farbe.darker(130));
            for (double w : r.werte)
                *satz << w;
            satz->setLabelFont(schrift);
            satz->setLabelColor(Qt::black);
            balken->append(satz);
        }
        balken->setLabelsVisible(d.werteEinblenden);
        balken->setLabelsFormat(QStringLiteral("@value"));
        chart->addSeries(balken);
        balken->attachAxis(kategorien);
        balken->attachAxis(werte);
    }
    // Empty axis captions; the value range always takes in 0, so that a negative month shows.
    kategorien->setTitleText({});
    werte->setTitleText({});
    double lo = 0, hi = 0;
    for (const Diagrammreihe& r : d.reihen)
        for (double w : r.werte) {
            lo = std::min(lo, w);
            hi = std::max(hi, w);
        }
    if (d.art == Diagrammart::BalkenSumme) {
        lo = hi = 0;
        for (int i = 0; i < d.kategorien.size(); ++i) {
            double plus = 0, minus = 0;
            for (const Diagrammreihe& r : d.reihen)
                (i < r.werte.size() && r.werte[i] < 0 ? minus : plus) += i < r.werte.size() ? r.werte[i] : 0;
            lo = std::min(lo, minus);
            hi = std::max(hi, plus);
        }
    }
    if (hi == lo)
        hi = lo + 1;
    werte->setRange(lo, hi);
    werte->applyNiceNumbers();
    // Small amounts (an empty period among them) would label several ticks alike in whole units.
    if (werte->max() - werte->min() < 10)
        werte->setLabelFormat(QStringLiteral("%.2f"));
    return chart;
}

}  // namespace mivo::exchange::forms
