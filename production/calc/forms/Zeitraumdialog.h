#pragma once

#include "sales/receivables/Listenmuster.h"

#include <QDialog>
#include <optional>

class QDateEdit;

namespace mivo::production::calc::forms {

// The period dialog `zeitraum`: "Von" and "Bis"; OK refuses a period that ends before it starts.
class Zeitraumdialog : public QDialog {
    Q_OBJECT
public:
    explicit Zeitraumdialog(const sales::listen::Zeitraum& vorschlag, QWidget* parent = nullptr);
    sales::listen::Zeitraum zeitraum() const;
    // Accepts when the period is valid, else says so and stays open.
    void okClick();

    QDateEdit* von = nullptr;
    QDateEdit* bis = nullptr;
};

// Modal; none when cancelled.
std::optional<sales::listen::Zeitraum> zeitraumFragen(const sales::listen::Zeitraum& vorschlag);

}  // namespace mivo::production::calc::forms
