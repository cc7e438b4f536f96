#include "frame/forms/MessageBoxDialog.h"

#include "frame/dialogs/MessageButtons.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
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
// The text as far as it fits into maxLines lines of wrapWidth pixels (wrapped lines count as
// many lines as they take); the line that does not fit is shortened and ends in "…", and the
// lines after it are left out.
QString fitMessageText(const QString& text, const QFontMetrics& metrics, int wrapWidth, int maxLines) {
    wrapWidth = std::max(wrapWidth, 50);
    maxLines = std::max(maxLines, 2);
    // No line needs more characters than the whole box could show: cut before measuring, so
    // that a megabyte of text costs no more than a screenful.
    const int narrowest = std::max(1, metrics.horizontalAdvance(QLatin1Char('i')));
    const qsizetype maxChars = qsizetype(wrapWidth / narrowest + 1) * maxLines;
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList shown;
    int left = maxLines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const bool cut = line.size() > maxChars;
        if (cut)
            line.truncate(maxChars);
        // A little slack for breaks at word boundaries.
        const int needed = std::max(1, (metrics.horizontalAdvance(line) * 11 / 10 + wrapWidth - 1) / wrapWidth);
        const bool last = i + 1 == lines.size();
        if (!cut && (needed < left || (needed == left && last))) {
            shown << line;
            left -= needed;
            continue;
        }
        shown << metrics.elidedText(line + QStringLiteral(" …"), Qt::ElideRight,
                                    std::max(1, left) * wrapWidth * 9 / 10);
        break;
    }
    return shown.join(QLatin1Char('\n'));
}
}  // namespace

int showMessageBox(const MessageBoxRequest& request, QWidget* parent) {
    // The box grows with its text: bound the text by the screen, so that even a megabyte of
    // text leaves the box and its buttons on the screen.
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QFontMetrics metrics(QApplication::font("QMessageBoxLabel"));
    // The narrowest label the box gives a long text: half the screen (at most 500 px) less
    // the icon and the margins.
    const int wrapWidth = std::min(available.width() / 2, 500) - 120;
    const int maxLines = (available.height() * 6 / 10) / std::max(1, metrics.lineSpacing());
    const QString full = request.detail.isEmpty() ? request.text
                                                  : request.text + QStringLiteral("\n\n") + request.detail;
    QMessageBox box(boxIcon(request.type), request.title,
                    fitMessageText(full, metrics, wrapWidth, maxLines), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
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
