#include "frame/forms/MessageBoxDialog.h"

#include "frame/dialogs/MessageButtons.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace mivo::frame {

namespace {
QString buttonText(int code) {
    switch (code) {
    case ResultOk: return QStringLiteral("OK");
    case ResultCancel: return QStringLiteral("Abbrechen");
    case ResultAbort: return QStringLiteral("Abbrechen");
    case ResultRetry: return QStringLiteral("Wiederholen");
    case ResultIgnore: return QStringLiteral("Ignorieren");
    case ResultYes: return QStringLiteral("Ja");
    case ResultNo: return QStringLiteral("Nein");
    default: return {};
    }
}

QMessageBox::ButtonRole buttonRole(int code) {
    switch (code) {
    case ResultOk: return QMessageBox::AcceptRole;
    case ResultCancel:
    case ResultAbort: return QMessageBox::RejectRole;
    case ResultYes: return QMessageBox::YesRole;
    case ResultNo: return QMessageBox::NoRole;
    default: return QMessageBox::ActionRole;
    }
}

QMessageBox::Icon boxIcon(int type) {
    switch (messageIcon(type)) {
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Exclamation: return QMessageBox::Warning;
    case MessageIcon::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}
}  // namespace

int showMessageBox(const MessageBoxRequest& request, QWidget* parent) {
    QMessageBox box(boxIcon(request.type), request.title, request.text, QMessageBox::NoButton,
                    parent);
    box.setObjectName(QStringLiteral("basemsgbox"));
    QList<QPair<QAbstractButton*, int>> buttons;
    for (int code : messageButtons(request.type)) {
        QPushButton* button = box.addButton(buttonText(code), buttonRole(code));
        button->setObjectName(QStringLiteral("button%1").arg(code));
        buttons.append({button, code});
        if (code == defaultMessageButton(request.type))
            box.setDefaultButton(button);
        if (code == ResultCancel || (code == ResultOk && messageButtons(request.type).size() == 1))
            box.setEscapeButton(button);
    }

    bool timedOut = false;
    QTimer timer;
    if (request.timeoutSeconds > 0) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &box, [&] {
            timedOut = true;
            box.done(0);
        });
        timer.start(request.timeoutSeconds * 1000);
    }
    box.exec();
    if (timedOut)
        return ResultTimeout;
    for (const auto& [button, code] : buttons)
        if (box.clickedButton() == button)
            return code;
    // Closed without a button (only possible where an escape button exists).
    return messageButtons(request.type).contains(ResultCancel) ? int(ResultCancel)
                                                               : defaultMessageButton(request.type);
}

}  // namespace mivo::frame
