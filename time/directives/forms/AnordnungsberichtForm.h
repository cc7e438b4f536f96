#pragma once

#include "ui/base/StandardForm2.h"

#include "platform/report/Rows.h"

#include <QDate>

class QDateEdit;

namespace mivo::time::directives::forms {

// `anord3`: the month's report of every instruction with the users who confirmed it; OK runs
// the report to the preview and keeps the dialog open.
class AnordnungsberichtForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    explicit AnordnungsberichtForm(const ui::FormSetup& setup, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    QDate monat() const;
    // The rows of `curbericht2` for the picked month.
    report::Rows berichtsdaten();
    void drucken();
    QDateEdit* zeitraum = nullptr;
};

}  // namespace mivo::time::directives::forms
