#pragma once

#include "masters/settings/forms/SyseinstSeiten.h"

#include <functional>
#include <vector>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace mivo::masters::settings::forms {

// "FiBu": the accounting package (default section) and the hand-over folder, file names and
// notice address (section "Datev"). Picking a package fills its file names; loading does not.
class FibuSeite : public SyseinstSeite {
    Q_OBJECT
public:
    explicit FibuSeite(QWidget* parent = nullptr);
    void laden() override;
    QString schreiben() override;

    // The user picks an option (1..6); the disabled "Varial" cannot be picked.
    void waehlen(int option);
    int option() const { return option_; }
    QLineEdit* box(const QString& key) const;
    QLabel* beschriftung(const QString& key) const;

    std::vector<QRadioButton*> optionen;  // options 1..6 at 0..5
    QToolButton* ordnerKnopf = nullptr;
    // The folder choice at a start folder; empty = cancelled.
    std::function<QString(QWidget*, const QString&)> ordnerWahl;

private:
    void anzeigen();
    int option_ = 1;
    std::vector<QLineEdit*> boxen_;
    std::vector<QLabel*> beschriftungen_;
};

}  // namespace mivo::masters::settings::forms
