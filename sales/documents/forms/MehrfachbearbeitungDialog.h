#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace mivo::sales {
class SalesDocument;
}

namespace mivo::sales::forms {

// `mehrfachbea`: delivery date, fixed flag, discount and group for the positions selected in
// the tree; only the ticked values are written, on OK.
class MehrfachbearbeitungDialog : public QDialog {
    Q_OBJECT
public:
    MehrfachbearbeitungDialog(SalesDocument& doc, QWidget* parent = nullptr);

private:
    void ok();

    SalesDocument& doc_;
    QCheckBox* mitTermin_;
    QDateEdit* termin_;
    QCheckBox* mitFest_;
    QCheckBox* fest_;
    QCheckBox* mitRabatt_;
    QLineEdit* rabatt_;
    QCheckBox* mitGruppe_;
    QComboBox* gruppe_;
};

// Shows the dialog modally; true when positions were changed.
bool mehrfachbea(SalesDocument& doc);

}  // namespace mivo::sales::forms
