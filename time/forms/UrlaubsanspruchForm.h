#pragma once

#include "ui/base/StandardForm.h"

#include <QList>

class QDateEdit;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::time::forms {

// `urlaubsanspruch` "Druck Urlaubsanspruch": the month; OK prints the entitlement list of the
// marked persons (in the list's order) and closes.
class UrlaubsanspruchForm : public ui::StandardForm {
    Q_OBJECT
public:
    UrlaubsanspruchForm(const ui::FormSetup& setup, QList<qint64> personen, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }
    bool okClick();  // true when printed

    QDateEdit* zeitraum = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

private:
    QList<qint64> personen_;
};

}  // namespace mivo::time::forms
