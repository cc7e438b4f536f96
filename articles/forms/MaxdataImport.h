#pragma once

#include "articles/import/Maxdata.h"
#include "ui/base/StandardForm.h"

class QLabel;
class QProgressBar;

namespace mivo::articles {

// `maxdataimport` ("MAXDATA"): shows itself, imports the supplier's article list with its
// steps on the label and the records on the progress bar, tells a failure and closes.
class MaxdataImport : public ui::StandardForm {
    Q_OBJECT
public:
    explicit MaxdataImport(const ui::FormSetup& setup, QWidget* parent = nullptr);
    static constexpr const char* kName = "maxdataimport";
    bool geoeffnet() const { return true; }  // nothing refuses the opening

    // The import (`import`); the form closes afterwards.
    MaxdataErgebnis importieren();
    MaxdataZugang zugang = MaxdataZugang::lesen();

    QLabel* schritt() const { return schritt_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* schritt_;
    QProgressBar* balken_;
    bool gelaufen_ = false;
};

}  // namespace mivo::articles
