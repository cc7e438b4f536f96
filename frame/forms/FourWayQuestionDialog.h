#pragma once

#include "frame/dialogs/MessageService.h"

#include <QDialog>

namespace mivo::frame {

// "Ja", "Ja, alle", "Nein", "Nein, alle": stays on top and cannot be closed without an answer.
class FourWayQuestionDialog : public QDialog {
    Q_OBJECT
public:
    FourWayQuestionDialog(const QString& text, const QString& caption, QWidget* parent = nullptr);
    FourWayAnswer answer() const { return answer_; }

public slots:
    void reject() override {}  // Escape does not close it

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    FourWayAnswer answer_ = FourWayAnswer::No;
    bool answered_ = false;
};

}  // namespace mivo::frame
