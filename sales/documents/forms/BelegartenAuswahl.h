#pragma once

#include "sales/documents/forms/BelegPanels.h"
#include "ui/base/BaseCombo.h"

namespace mivo::sales::forms {

// The document type picker of the page "Daten" (`Basecombo2`): the types of `auftragsarten`
// by their text, bound to `auf_naauid`. Usable only while the document is neither read-only nor
// locked; leaving it tells the page, which shows the document's values again.
class BelegartenAuswahl : public ui::BaseCombo {
    Q_OBJECT
public:
    BelegartenAuswahl(BelegSeitenKontext& kontext, QWidget* parent);
    // Reads the types and binds the box (the document positioned).
    void einrichten();
    void refreshFromCursor() override;
    void applyReadOnly(bool readOnly) override;

signals:
    void verlassen();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void freigeben();
    BelegSeitenKontext& kontext_;
    bool bereit_ = false;
};

}  // namespace mivo::sales::forms
