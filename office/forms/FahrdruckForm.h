#pragma once

#include "office/Fahrdruck.h"
#include "ui/base/StandardForm.h"

class QDateEdit;
class QLabel;
class QSpinBox;

namespace mivo::ui {
class BaseButton;
class BaseComboText;
}

namespace mivo::office {

// The print selection `fahrdruck(nstatus)` over the main list's rows; OK prints and the form
// stays open.
class FahrdruckForm : public ui::StandardForm {
    Q_OBJECT
public:
    FahrdruckForm(const ui::FormSetup& setup, int modus, const db::Cursor* curerg, QWidget* parent = nullptr);

    bool geoeffnet() const { return true; }
    FahrdruckAuswahl auswahl() const;
    // True when the runner was called.
    bool okClick();

    QLabel* titel = nullptr;
    QDateEdit* von = nullptr;
    QLabel* bisLabel = nullptr;
    QDateEdit* bis = nullptr;
    QLabel* fahrerLabel = nullptr;
    ui::BaseComboText* fahrer = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

private:
    int modus_;
    const db::Cursor* curerg_;
};

// `fahrbericht_kw`: the year whose week folders of the tour reports are made.
class FahrberichtKwForm : public ui::StandardForm {
    Q_OBJECT
public:
    FahrberichtKwForm(const ui::FormSetup& setup, const QString& wurzel, QWidget* parent = nullptr);
    // Makes the folders; the count made, -1 after a failure (told).
    int okClick();
    QSpinBox* jahr = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

private:
    QString wurzel_;
};

}  // namespace mivo::office
