#pragma once

#include "ui/base/StandardForm.h"

class QTableWidget;

namespace mivo::office::forms {

// `stdprojekt(nid)`: the target hours and wages per cost type of a planned project and its
// sub-projects ("geplante Stunden"), as the post-costing reckons them; reads only, OK closes.
class StdprojektForm : public ui::StandardForm {
    Q_OBJECT
public:
    StdprojektForm(const ui::FormSetup& setup, qint64 nid, QWidget* parent = nullptr);

    bool geoeffnet() const { return true; }
    QTableWidget* grid = nullptr;

protected:
    bool event(QEvent* e) override;

private:
    void fuellen(qint64 nid);
};

}  // namespace mivo::office::forms
