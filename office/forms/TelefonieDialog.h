#pragma once

#include <QDialog>

class QLabel;

namespace mivo::office::documents {
class Telefongeraet;
}

namespace mivo::office::forms {

// "Telefonie": the call window. Opened with a number it dials it on the telephony device at
// once; "Schließen" closes, Esc asks first. Incoming calls are not its business.
class TelefonieDialog : public QDialog {
    Q_OBJECT
public:
    TelefonieDialog(documents::Telefongeraet& geraet, const QString& nummer, QWidget* parent = nullptr);

    QLabel* anzeige() const { return label_; }
    bool gewaehlt() const { return gewaehlt_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLabel* label_;
    bool gewaehlt_ = false;
};

}  // namespace mivo::office::forms
