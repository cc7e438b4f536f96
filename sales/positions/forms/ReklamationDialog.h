#pragma once

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::sales::forms {

// `reklamation(text)`: the complaint about one part, named by the text: the quantity to rework
// (preset 1) and the reason. "OK" takes them when the quantity is above 0.
class ReklamationDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReklamationDialog(const QString& text, double menge = 1, const QString& grund = {}, QWidget* parent = nullptr);

    double nmenge() const;
    QString cgrund() const;

    QLabel* text = nullptr;
    QDoubleSpinBox* menge = nullptr;
    QPlainTextEdit* grund = nullptr;
    ui::BaseButton* cmdOk = nullptr;
    ui::BaseButton* cmdAbbrechen = nullptr;

private:
    bool pruefen();
};

}  // namespace mivo::sales::forms
