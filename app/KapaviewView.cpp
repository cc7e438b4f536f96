/*
 * Shows one week's load as a chart inside a navigator list view. A refresh takes database, group
 * and date from the request and turns the date into week and year; paintgraph then loads the days
 * and swaps the chart. It can also be called alone for another week and then reuses the database
 * and group of the last refresh.
 */
#include "app/KapaviewView.h"

#include "production/capacity/Auslastung.h"
#include "production/capacity/forms/AuslastungDiagramm.h"
#include "navigator/views/forms/ListView.h"

#include <QChart>
#include <QChartView>
#include <QVBoxLayout>

namespace mivo::app {

namespace {

namespace cap = production::capacity;

class KapaviewView : public navigator::views::ListView {
public:
    explicit KapaviewView(QWidget* parent) : ListView(parent) {
        setObjectName(QStringLiteral("kapaview"));
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        diagramm_ = new QChartView(this);
        diagramm_->setObjectName(QStringLiteral("auslastung"));
        diagramm_->setRenderHint(QPainter::Antialiasing);
        l->addWidget(diagramm_);
    }

    void refresh(const navigator::views::ViewRequest& request) override {
        db_ = request.list->db;
        gruppe_ = !request.formArgs.empty() && request.formArgs.front().isNumber() ? qint64(request.formArgs.front().asNumber()) : 0;
        const QDate d = request.list->date.isValid() ? request.list->date : QDate::currentDate();
        int jahr = 0;
        // Qt counts ISO weeks, whose year can differ from the date's: 30 December 2024 is week 1
        // of 2025, so `jahr` must come from this call and not from d.year().
        const int kw = d.weekNumber(&jahr);
        paintgraph(kw, jahr);
    }

    void paintgraph(int week, int year) override {
        // Before the first refresh there is no database, and nothing is drawn.
        if (!db_)
            return;
        const QList<qint64> personen = gruppe_ > 0 ? cap::auslastungPersonen(*db_, 0, gruppe_) : cap::allePersonen(*db_);
        tage_ = cap::auslastungWoche(*db_, personen, week, year);
        QChart* alt = diagramm_->chart();
        diagramm_->setChart(production::capacity::forms::auslastungDiagramm(tage_));
        // setChart hands ownership of the previous chart back to the caller, so it is deleted
        // here, after the view has let go of it.
        delete alt;
        setProperty("woche", week);
        setProperty("jahr", year);
    }

    const std::vector<cap::Lasttag>& tage() const { return tage_; }

private:
    QChartView* diagramm_ = nullptr;
    db::Database* db_ = nullptr;
    qint64 gruppe_ = 0;
    std::vector<cap::Lasttag> tage_;
};

}  // namespace

void registerKapaviewView() {
    // Taken only by name: a registry row's `showform` embeds it.
    navigator::views::registerView({QStringLiteral("kapaview"), [](const navigator::views::ViewRequest&) { return false; },
                              [](QWidget* parent) -> navigator::views::ListView* { return new KapaviewView(parent); }});
}

}  // namespace mivo::app
