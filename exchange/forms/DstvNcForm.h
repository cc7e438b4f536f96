#pragma once

#include "exchange/cad/DstvNc.h"
#include "ui/base/StandardForm.h"

#include <functional>
#include <memory>

class QTableWidget;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::exchange::forms {

// The dialogs the opening and OK ask; tests answer them.
struct DstvNcDialoge {
    // The folder with the NC files; empty when none was chosen.
    std::function<QString(const QString& start)> ordner;
};
DstvNcDialoge& dstvNcDialoge();


// The form `dstv-nc`: the parts of the folder's NC files; OK writes the saw optimiser's list.
class DstvNcForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    DstvNcForm(const ui::FormSetup& setup, QVector<cad::NcTeil> teile, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    // True when a file was written (the form closes then).
    bool okClick();
    void cancelClick();

    QTableWidget* grid = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

private:
    QVector<cad::NcTeil> teile_;
};

// Builds `dstv-nc`: asks for the folder and reads its NC files; null (the form does not open)
// without a folder, without NC files or when a file cannot be read.
std::unique_ptr<DstvNcForm> dstvNcForm(const ui::FormSetup& setup);

}  // namespace mivo::exchange::forms
