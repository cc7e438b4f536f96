#include "frame/dialogs/HeadlessMessageService.h"

#include "frame/dialogs/MessageButtons.h"

#include <QLoggingCategory>

namespace mivo::frame {

namespace {
Q_LOGGING_CATEGORY(lcDialogs, "mivo.dialogs")

class SilentProgress : public CancelProgress {
public:
    void setMeldung(const QString& text) override { qCInfo(lcDialogs) << "abbruch:" << text; }
    bool cancelled() const override { return false; }
};
}  // namespace

int HeadlessMessageService::messageBox(const MessageBoxRequest& request) {
    const int answer = defaultMessageButton(request.type);
    if (request.detail.isEmpty())
        qCInfo(lcDialogs).noquote() << request.title << ":" << request.text << "->" << answer;
    else
        qCInfo(lcDialogs).noquote() << request.title << ":" << request.text << "/" << request.detail
                                    << "->" << answer;
    return answer;
}

FourWayAnswer HeadlessMessageService::msgbox(const QString& text, const QString& caption) {
    qCInfo(lcDialogs).noquote() << caption << ":" << text << "-> Nein";
    return FourWayAnswer::No;
}

QVariant HeadlessMessageService::input(const InputRequest& request) {
    qCInfo(lcDialogs).noquote() << request.caption << ":" << request.prompt;
    return request.defaultValue;
}

FileNameAnswer HeadlessMessageService::input2(const FileNameRequest& request) {
    qCInfo(lcDialogs).noquote() << request.caption << ":" << request.prompt;
    return {request.defaultName.trimmed(), request.formatPosition};
}

std::optional<QDate> HeadlessMessageService::datum(const QString& label, const QDate& date) {
    qCInfo(lcDialogs).noquote() << "Zeitraum:" << label;
    return date;
}

ChoiceAnswer HeadlessMessageService::druckauswahl(const QString& caption, const QStringList&,
                                                  int currentRow) {
    qCInfo(lcDialogs).noquote() << caption << ": Auswahl";
    return {currentRow, false};
}

std::unique_ptr<CancelProgress> HeadlessMessageService::abbruch(const QString& caption,
                                                                const QString& prompt) {
    qCInfo(lcDialogs).noquote() << caption << ":" << prompt;
    return std::make_unique<SilentProgress>();
}

std::optional<ColumnChoice> HeadlessMessageService::spalten(const std::vector<ColumnInfo>& columns,
                                                            bool) {
    return ColumnChoice{columns, false};
}

}  // namespace mivo::frame
