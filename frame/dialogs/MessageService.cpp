#include "frame/dialogs/MessageService.h"

#include "frame/dialogs/HeadlessMessageService.h"
#include "frame/dialogs/NumericValue.h"
#include "platform/hooks/HookCatalog.h"

namespace mivo::frame {

namespace {
MessageService* activeService = nullptr;

FileFormatStore& formatStore() {
    static FileFormatStore store;
    return store;
}

int& lastFormatPosition() {
    static int position = 1;
    return position;
}

MessageService& headlessService() {
    static HeadlessMessageService service;
    return service;
}
}  // namespace

QString FileNameAnswer::format() const {
    const QStringList& formats = fileFormats();
    return formatPosition >= 1 && formatPosition <= formats.size() ? formats[formatPosition - 1]
                                                                   : formats.front();
}

void setMessageService(MessageService* service) { activeService = service; }

MessageService& messageService() { return activeService ? *activeService : headlessService(); }

int basemsgbox(const QString& text, int type, const QString& title, int timeoutSeconds) {
    MessageBoxRequest request{text, type, title.isEmpty() ? QStringLiteral("mivo") : title,
                              timeoutSeconds > 0 ? timeoutSeconds : 0};
    return messageService().messageBox(request);
}

int detailmsgbox(const QString& text, const QString& detail, int type, const QString& title) {
    MessageBoxRequest request{text, type, title.isEmpty() ? QStringLiteral("mivo") : title, 0,
                              detail.trimmed()};
    return messageService().messageBox(request);
}

FourWayAnswer msgbox(const QString& text, const QString& caption) {
    return messageService().msgbox(text, caption);
}

QVariant input(const QString& caption, const QString& prompt, const QVariant& defaultValue,
               bool password, int maxLength) {
    // A default of 0 counts as empty, as it always did for this dialog.
    QVariant start = defaultValue;
    if (!start.isValid() || start.isNull() || (isNumericValue(start) && start.toDouble() == 0))
        start = QString();
    return messageService().input({caption, prompt, start, password, qMax(0, maxLength)});
}

void setFileFormatStore(FileFormatStore store) { formatStore() = std::move(store); }

namespace {
const hooks::Declaration kService("frame", {{"messageService", [] { return activeService != nullptr; }}});
const hooks::Declaration kFormatStore("frame::fileFormatStore",
                                      {MIVO_HOOK(formatStore(), load), MIVO_HOOK(formatStore(), save)});
}  // namespace

std::optional<QString> inputOrCancel(const QString& caption, const QString& prompt, const QString& defaultText) {
    InputRequest request{caption, prompt, defaultText};
    request.cancellable = true;
    const QVariant answer = messageService().input(request);
    if (!answer.isValid())
        return std::nullopt;
    return answer.toString();
}

FileNameAnswer input2(const QString& caption, const QString& prompt, const QString& defaultName,
                      int formatPosition) {
    const bool remembered = formatPosition == 0;
    if (remembered)
        formatPosition = formatStore().load ? formatStore().load() : lastFormatPosition();
    if (formatPosition < 1 || formatPosition > fileFormats().size())
        formatPosition = 1;
    FileNameAnswer answer = messageService().input2({caption, prompt, defaultName, formatPosition});
    answer.name = answer.name.trimmed();
    if (answer.formatPosition < 1 || answer.formatPosition > fileFormats().size())
        answer.formatPosition = 1;
    if (remembered) {
        if (formatStore().save)
            formatStore().save(answer.formatPosition);
        else
            lastFormatPosition() = answer.formatPosition;
    }
    return answer;
}

std::optional<QDate> datum(const QString& label, const QDate& date) {
    return messageService().datum(label.isEmpty() ? QStringLiteral("Datum") : label,
                                  date.isValid() ? date : QDate::currentDate());
}

ChoiceAnswer druckauswahl(const QString& caption, const QStringList& choices, int currentRow) {
    if (currentRow < 0 || currentRow >= choices.size())
        currentRow = 0;
    return messageService().druckauswahl(caption, choices, currentRow);
}

std::unique_ptr<CancelProgress> abbruch(const QString& caption, const QString& prompt) {
    return messageService().abbruch(caption, prompt);
}

std::optional<ColumnChoice> spalten(const std::vector<ColumnInfo>& columns, bool noDefault) {
    return messageService().spalten(columns, noDefault);
}

}  // namespace mivo::frame
