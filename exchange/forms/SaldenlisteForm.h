#pragma once

#include "platform/report/Rows.h"
#include "ui/base/StandardForm.h"

#include <functional>
#include <vector>

class QDateEdit;
class QPushButton;

namespace mivo::exchange::forms {

// `saldenliste`: for the customers marked in the main list, their open invoices of a period
// beside what was paid on them. OK prints and leaves the form open for another period.
class SaldenlisteForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 1114;

    SaldenlisteForm(const ui::FormSetup& setup, std::vector<qint64> adressen, const QDate& heute = QDate::currentDate(), QWidget* parent = nullptr);
    ~SaldenlisteForm() override;
    bool geoeffnet() const { return true; }

    void okClick();
    void abbrechenClick();
    // Prints the report over its rows (preview); a test replaces it.
    std::function<void(const QString& bericht, const report::Rows& rows)> drucker;

    QDateEdit *von = nullptr, *bis = nullptr;
    QPushButton *ok = nullptr, *abbrechen = nullptr;

private:
    std::vector<qint64> adressen_;
};

}  // namespace mivo::exchange::forms
