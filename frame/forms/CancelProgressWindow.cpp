#include "frame/forms/CancelProgressWindow.h"

#include "frame/forms/DialogFlags.h"

#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace mivo::frame {

CancelProgressWindow::CancelProgressWindow(const QString& caption, const QString& prompt,
                                           int pauseMs, QWidget* parent)
    : QDialog(parent), text_(new QLabel(prompt, this)), pauseMs_(pauseMs) {
    setObjectName(QStringLiteral("abbruch"));
    removeCloseBox(this, true);
    setWindowTitle(caption);
    setModal(false);
    text_->setObjectName(QStringLiteral("meldung"));
    text_->setWordWrap(true);
    text_->setMinimumWidth(300);

    auto* buttons = new QDialogButtonBox(this);
    addButton(buttons, QStringLiteral("Abbrechen"), "abbrechen", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &CancelProgressWindow::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
}

void CancelProgressWindow::setMeldung(const QString& text) {
    text_->setText(text);
    if (!isVisible() && !cancelled_)
        show();
    QEventLoop wait;
    QTimer::singleShot(pauseMs_, &wait, &QEventLoop::quit);
    wait.exec();
}

QString CancelProgressWindow::meldung() const { return text_->text(); }

void CancelProgressWindow::reject() {
    cancelled_ = true;
    QDialog::reject();
}

}  // namespace mivo::frame
