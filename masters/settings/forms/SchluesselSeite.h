#pragma once

#include "masters/settings/SyseinstWerte.h"
#include "masters/settings/forms/SyseinstSeiten.h"

#include <vector>

class QLineEdit;
class QDoubleSpinBox;

namespace mivo::masters::settings::forms {

// A settings page of single keyed values in one section: one box per key, the key in the
// box's tag (and object name). Loaded with an empty default (numbers 0), every key written on
// every save; digit boxes refuse anything but digits when left and before a save.
class SchluesselSeite : public SyseinstSeite {
    Q_OBJECT
public:
    SchluesselSeite(const QString& section, const std::vector<Wertschluessel>& schluessel, QWidget* parent = nullptr);

    void laden() override;
    QString pruefen() override;
    QString schreiben() override;

    QLineEdit* textbox(const QString& key) const;
    QDoubleSpinBox* zahlbox(const QString& key) const;

private:
    struct Zeile {
        Wertschluessel s;
        QLineEdit* text = nullptr;
        QDoubleSpinBox* zahl = nullptr;
    };
    void verlassen(Zeile& z);
    QString wert(const Zeile& z) const;

    QString section_;
    std::vector<Zeile> zeilen_;
    QString gespeicherterCode_;  // the protected digit code as stored; the box stays empty for it
    bool codeGeaendert_ = false;
    bool meldet_ = false;
};

}  // namespace mivo::masters::settings::forms
