#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace mivo::office::documents {
class Telefongeraet;
}

namespace mivo::office::forms {

// "Tapi-Einstellungen": the workstation's telephony. The device's line is chosen at once, the
// three check boxes save at each click, the two prefixes only with "OK", which then restarts
// the program (the main window reads these settings at its start).
class TapiEinstellungenDialog : public QDialog {
    Q_OBJECT
public:
    TapiEinstellungenDialog(documents::Telefongeraet& geraet, std::function<void()> neustart, QWidget* parent = nullptr);

    // False when the device reports no line ("Kein Tapi Gerät vorhanden" was shown); do not open then.
    bool bereit() const { return bereit_; }

    QComboBox* leitung() const { return leitung_; }
    QCheckBox* ausgehend() const { return ausgehend_; }
    QCheckBox* anzeigen() const { return anzeigen_; }
    QCheckBox* zuruecksetzen() const { return zuruecksetzen_; }
    QLineEdit* vornummer() const { return vornummer_; }
    QLineEdit* vornummer2() const { return vornummer2_; }

    void ok();

private:
    documents::Telefongeraet& geraet_;
    std::function<void()> neustart_;
    bool bereit_ = false;
    QComboBox* leitung_;
    QCheckBox* zuruecksetzen_;
    QCheckBox* ausgehend_;
    QCheckBox* anzeigen_;
    QLineEdit* vornummer_;
    QLineEdit* vornummer2_;
};

}  // namespace mivo::office::forms
