#pragma once

#include <QComboBox>

namespace mivo::navigator {

class MainForm;

// The business-unit box `Basecombo2` of the main window: the units (`werk`) and "Alle Bereiche"
// (id 0), starting on the stored "baum2". The chosen unit is the user's unit for the folder
// tree (`nuserwerk`); a change rebuilds the tree. Hidden in a picker and without units.
class BusinessUnitBox : public QComboBox {
    Q_OBJECT
public:
    BusinessUnitBox(MainForm& form, QWidget* parent);
    void choose(int index);

private:
    MainForm& form_;
};

}  // namespace mivo::navigator
