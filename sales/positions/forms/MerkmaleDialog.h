#pragma once

#include "sales/positions/editor/Merkmale.h"

#include <QDialog>
#include <QHash>

#include <memory>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace mivo::sales {
class PositionEdit;
}

namespace mivo::sales::forms {

// The dialog `parameter` ("Parameter"): the characteristic values of the position's article,
// one row each (sub-characteristics indented under their option), checked and recomputed when
// an input is left or an option chosen. "Speichern" writes them into the editor's buffer.
class MerkmaleDialog : public QDialog {
    Q_OBJECT
public:
    MerkmaleDialog(std::unique_ptr<Merkmalwerte> werte, QWidget* parent = nullptr);

    // Opens the dialog modally for the editor's master article; an article without
    // characteristics opens nothing. True when saved.
    static bool bearbeiten(PositionEdit& edit, QWidget* parent);

    Merkmalwerte& werte() { return *werte_; }
    QLineEdit* eingabe(qint64 merkmal) const { return eingaben_.value(merkmal); }
    QComboBox* auswahl(qint64 merkmal) const { return auswahlen_.value(merkmal); }
    // What leaving an input and choosing an option do (also for tests).
    void eingabeVerlassen(qint64 merkmal);
    void optionGewaehlt(qint64 merkmal, int index);
    bool speichern();

private:
    void zeilenBauen();
    void werteZeigen();

    std::unique_ptr<Merkmalwerte> werte_;
    QWidget* flaeche_ = nullptr;
    QGridLayout* raster_ = nullptr;
    QHash<qint64, QLineEdit*> eingaben_;
    QHash<qint64, QComboBox*> auswahlen_;
};

}  // namespace mivo::sales::forms
