#pragma once

#include "purchase/fromsales/Bestell3Lauf.h"
#include "purchase/fromsales/Bestell3Liste.h"
#include "ui/base/StandardForm.h"

#include <vector>

class QTableWidget;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::purchase::fromsales::forms {

// `bestell3`: makes the documents of one kind for a sales document while it opens (before it is
// shown), then lists every document of the kind that belongs to it, rebuilt whenever the form
// becomes active again. A double click opens a document; "Neu" adds one by hand; OK is the only
// way out.
class Bestell3Form : public ui::StandardForm {
    Q_OBJECT
public:
    Bestell3Form(const ui::FormSetup& setup, const Bestell3Aufruf& aufruf, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    const Bestell3Ergebnis& ergebnis() const { return ergebnis_; }
    const Bestell3Aufruf& aufruf() const { return aufruf_; }

    void liste();
    void oeffnen(int zeile);
    void neu();

    QTableWidget* grid = nullptr;
    ui::BaseButton* neuKnopf = nullptr;
    ui::BaseButton* okKnopf = nullptr;

protected:
    bool event(QEvent* event) override;
    void closeBoxRequested() override {}

private:
    Bestell3Aufruf aufruf_;
    Bestell3Ergebnis ergebnis_;
    std::vector<Bestell3Zeile> zeilen_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::purchase::fromsales::forms
