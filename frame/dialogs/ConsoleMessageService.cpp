#include "frame/dialogs/ConsoleMessageService.h"

#include "frame/dialogs/MessageButtons.h"

namespace mivo::frame {

namespace {
QString bounded(const QString& text) {
    if (text.size() <= ConsoleMessageService::maxPrinted)
        return text;
    return text.left(ConsoleMessageService::maxPrinted) + QStringLiteral(" … (gekürzt)");
}
}  // namespace

void ConsoleMessageService::print(const QString& title, const QString& text, const QString& detail) {
    QString out = QStringLiteral("Meldung (%1): ").arg(title) + bounded(text) + QLatin1Char('\n');
    if (!detail.isEmpty())
        out += QStringLiteral("  ") + bounded(detail) + QLatin1Char('\n');
    const QByteArray bytes = out.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out_);
    std::fflush(out_);
}

int ConsoleMessageService::messageBox(const MessageBoxRequest& request) {
    print(request.title, request.text, request.detail);
    return defaultMessageButton(request.type);
}

FourWayAnswer ConsoleMessageService::msgbox(const QString& text, const QString& caption) {
    print(caption, text, {});
    return FourWayAnswer::No;
}

}  // namespace mivo::frame
