#pragma once

#include "sales/documents/forms/BelegPanels.h"

#include <QObject>

class QAbstractButton;
class QHBoxLayout;

namespace mivo::sales::forms {

// The project monitor beside the page frame of the form `auftrag`, shown or hidden by the
// toggle "Projektmonitor" of the page "Daten". Showing widens the form by the panel's width
// + 1 and hiding narrows it again, so that the rest of the form keeps its size. The panel is
// the registered container "projectscreen", made on its first showing and kept with the form.
class ProjektmonitorSchalter : public QObject {
    Q_OBJECT
public:
    static constexpr int kMindestBreite = 992;

    // `seite` is the row holding the page frame; the panel goes right of it.
    ProjektmonitorSchalter(BelegSeitenKontext& kontext, QHBoxLayout* seite, QWidget* form);

    // `refreshprojectscreen`: the panel as `toggle` says; from a click it takes the focus.
    void auffrischen(QAbstractButton* toggle, bool ausKlick);
    BelegSeite* panel() const { return panel_; }

private:
    void breiteAendern(int um);

    BelegSeitenKontext& kontext_;
    QHBoxLayout* seite_;
    QWidget* form_;
    BelegSeite* panel_ = nullptr;
};

}  // namespace mivo::sales::forms
