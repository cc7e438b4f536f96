#pragma once

#include "ui/base/StandardForm.h"

class QLabel;
class QProgressBar;

namespace mivo::exchange::forms {

// `logikalimport` (position, calculation article, position XML): a progress window without
// close box or buttons that imports the position once when first shown and closes itself.
class LogikalImportForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    LogikalImportForm(const ui::FormSetup& setup, qint64 nid, qint64 nartid, QString cfile, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    // The run (once); true when the position was imported.
    bool import();
    bool limport = false;
    bool ergebnis = false;

    QLabel* lbImport = nullptr;
    QProgressBar* fortschritt = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeBoxRequested() override {}

private:
    qint64 nid_, nartid_;
    QString cfile_;
};

}  // namespace mivo::exchange::forms
