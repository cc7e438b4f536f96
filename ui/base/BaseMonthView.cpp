/*
 * Sets language, week start and grid lines once; the rest is QCalendarWidget's own behaviour.
 */
#include "ui/base/BaseMonthView.h"

namespace mivo::ui {

BaseMonthView::BaseMonthView(QWidget* parent) : QCalendarWidget(parent) {
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    setFirstDayOfWeek(Qt::Monday);
    setGridVisible(true);
}

}  // namespace mivo::ui
