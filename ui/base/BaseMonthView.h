#pragma once

#include <QCalendarWidget>

namespace mivo::ui {

// Month calendar in German with Monday as the first day of the week.
class BaseMonthView : public QCalendarWidget {
    Q_OBJECT
public:
    explicit BaseMonthView(QWidget* parent = nullptr);
};

}  // namespace mivo::ui
