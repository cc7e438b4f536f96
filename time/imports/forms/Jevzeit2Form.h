#pragma once

#include "time/imports/forms/UhrForm.h"

namespace mivo::time::imports {
class ScanQuelle;
}

namespace mivo::time::imports::forms {

// `jevzeit2`: the clock that books come and go from scanned codes. A reader that types like a
// keyboard fills the entry field and ends with Enter; other sources hand their codes over.
class Jevzeit2Form : public UhrForm {
    Q_OBJECT
public:
    explicit Jevzeit2Form(std::unique_ptr<Stempeluhr> uhr, QWidget* parent = nullptr);
    void quelleAnschliessen(ScanQuelle* quelle);
    // The code in the entry field, as a scan or Enter hands it over.
    void pruefen();
    bool aktualisierungLaeuft() const { return halbeMinute_.isActive(); }

private:
    QTimer halbeMinute_;
};

}  // namespace mivo::time::imports::forms
