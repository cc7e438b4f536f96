#pragma once

#include "sales/print/ModirepListe.h"

#include <QDialog>
#include <vector>

class QListWidget;

namespace mivo::sales::print {

// `modirep` ("Druckformulare ändern"): the installation's report layouts; "Ändern" or a double
// click opens the layout editor on the chosen one and the list stays open; "Abbrechen" closes.
class ModirepForm : public QDialog {
    Q_OBJECT
public:
    explicit ModirepForm(QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }
    QListWidget* liste() const { return liste_; }
    const std::vector<Reportdatei>& dateien() const { return dateien_; }
    void aendern();

private:
    std::vector<Reportdatei> dateien_;
    QListWidget* liste_ = nullptr;
};

}  // namespace mivo::sales::print
