#pragma once

#include "masters/catalogues/Zeitraum.h"
#include "ui/base/StandardForm.h"

#include <functional>

class QComboBox;

namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class BaseLabel;
class BaseOptGrp;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::masters::catalogues {

// The period dialog `zeitraum`: dates, up to four options, sort order, selection or all, the
// printer and the dunning's several prints, as the caller's arguments ask. Its results go into
// the caller's record; what it does not write keeps the caller's values.
class ZeitraumForm : public ui::StandardForm {
    Q_OBJECT
public:
    ZeitraumForm(const ui::FormSetup& setup, const Zeitraumaufruf& aufruf, Zeitraumwerte& werte, QWidget* parent = nullptr);

    bool geoeffnet() const { return true; }
    const Zeitraumanzeige& anzeige() const { return anzeige_; }

    void okClick();
    void abbrechenClick();

    // The printers and the default printer the list offers (tests replace them).
    static void setDruckerquellen(std::function<QStringList()> liste, std::function<QString()> standard);

    ui::BaseLabel* datumLabel = nullptr;
    ui::BaseTextBox* von = nullptr;
    ui::BaseLabel* bisLabel = nullptr;
    ui::BaseTextBox* bis = nullptr;
    ui::BaseCheckBox* check[4] = {nullptr, nullptr, nullptr, nullptr};
    ui::BaseOptGrp* sortierung = nullptr;
    ui::BaseOptGrp* auswahl = nullptr;
    ui::BaseCheckBox* mehrere = nullptr;
    ui::BaseLabel* druckerLabel = nullptr;
    QComboBox* drucker = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

protected:
    void escapeConfirmed() override;
    void closeBoxRequested() override;

private:
    Zeitraumaufruf aufruf_;
    Zeitraumwerte& werte_;
    Zeitraumanzeige anzeige_;
};

// `zeitraum2`: the invoice date and the booking date of invoices to be created, both opening on
// today; OK writes `dvon` and `dbis` and leaves `labort` as the caller set it.
class Zeitraum2Form : public ui::StandardForm {
    Q_OBJECT
public:
    Zeitraum2Form(const ui::FormSetup& setup, Zeitraum2werte& werte, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }
    void okClick();
    void abbrechenClick();

    ui::BaseTextBox* rechnungsdatum = nullptr;
    ui::BaseTextBox* buchungsdatum = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

protected:
    void escapeConfirmed() override;
    void closeBoxRequested() override;

private:
    Zeitraum2werte& werte_;
};

}  // namespace mivo::masters::catalogues
