#pragma once

#include "sales/documents/forms/BelegPanels.h"

#include <QHash>

namespace mivo::ui {
class BaseTextBox;
}

namespace mivo::sales::panels::forms {

// The page "GAEB" of the sales document form: the tender header's project, award, execution,
// client and bill-of-quantities boxes bound to the document's `aufgaeb` row, made on every
// showing when the document has none; saved with the document.
class GaebinfoPanel : public sales::forms::BelegSeite {
    Q_OBJECT
public:
    GaebinfoPanel(sales::forms::BelegSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override;
    ui::BaseTextBox* feld(const QString& name) const { return felder_.value(name); }

private:
    sales::forms::BelegSeitenKontext& kontext_;
    QHash<QString, ui::BaseTextBox*> felder_;
};

}  // namespace mivo::sales::panels::forms
