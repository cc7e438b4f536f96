#pragma once

#include "frame/dialogs/MessageService.h"

#include <QDialog>

class QLabel;

namespace mivo::frame {

// The modeless progress window of a long loop: stays on top, no close box, one "Abbrechen"
// (also Escape). Each new text waits a moment so that a click on the button is noticed.
class CancelProgressWindow : public QDialog, public CancelProgress {
    Q_OBJECT
public:
    CancelProgressWindow(const QString& caption, const QString& prompt, int pauseMs = 100,
                         QWidget* parent = nullptr);

    void setMeldung(const QString& text) override;
    bool cancelled() const override { return cancelled_; }
    QString meldung() const;

public slots:
    void reject() override;

private:
    QLabel* text_;
    int pauseMs_;
    bool cancelled_ = false;
};

}  // namespace mivo::frame
