#pragma once

#include "frame/dialogs/MessageService.h"

#include <QDialog>

class QLineEdit;

namespace mivo::frame {

// One-line input with an OK button (and "Abbrechen" when the request allows a cancel). A numeric
// default makes a numeric input whose answer is a number; the answer is the text as it stands
// when OK is pressed, an invalid QVariant when cancelled.
class InputDialog : public QDialog {
    Q_OBJECT
public:
    explicit InputDialog(const InputRequest& request, QWidget* parent = nullptr);
    QVariant value() const;

public slots:
    void reject() override;  // no way out but OK, unless cancellable

private:
    QVariant defaultValue_;
    bool cancellable_ = false;
    QLineEdit* edit_;
};

}  // namespace mivo::frame
