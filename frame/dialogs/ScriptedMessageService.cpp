#include "frame/dialogs/ScriptedMessageService.h"

namespace mivo::frame {

namespace {
class ScriptedProgress : public CancelProgress {
public:
    ScriptedProgress(std::vector<ShownDialog>& shown, int cancelAt)
        : shown_(shown), cancelAt_(cancelAt) {}
    void setMeldung(const QString& text) override {
        shown_.push_back({QStringLiteral("meldung"), {}, text});
        if (cancelAt_ > 0 && ++count_ >= cancelAt_)
            cancelled_ = true;
    }
    bool cancelled() const override { return cancelled_; }

private:
    std::vector<ShownDialog>& shown_;
    int cancelAt_;
    int count_ = 0;
    bool cancelled_ = false;
};
}  // namespace

ScriptedMessageService::ScriptedMessageService() : previous_(&messageService()) {
    setMessageService(this);
}

ScriptedMessageService::~ScriptedMessageService() {
    if (&messageService() == this)
        setMessageService(previous_);
}

void ScriptedMessageService::answerMessage(int code) { messages_.push_back(code); }
void ScriptedMessageService::answerMsgbox(FourWayAnswer answer) { msgboxes_.push_back(answer); }
void ScriptedMessageService::answerInput(const QVariant& value) { inputs_.push_back(value); }
void ScriptedMessageService::answerInput2(const FileNameAnswer& answer) {
    fileNames_.push_back(answer);
}
void ScriptedMessageService::answerDatum(std::optional<QDate> date) { dates_.push_back(date); }
void ScriptedMessageService::answerChoice(ChoiceAnswer answer) { choices_.push_back(answer); }
void ScriptedMessageService::answerSpalten(std::optional<ColumnChoice> answer) {
    columnChoices_.push_back(std::move(answer));
}
void ScriptedMessageService::cancelProgressAt(int message) { cancelProgressAt_ = message; }

QStringList ScriptedMessageService::shownTexts() const {
    QStringList texts;
    for (const ShownDialog& dialog : shown_)
        texts << dialog.text;
    return texts;
}

template <typename T>
bool ScriptedMessageService::take(std::deque<T>& queue, T& out, const ShownDialog& dialog) {
    shown_.push_back(dialog);
    if (queue.empty()) {
        problems_ << QStringLiteral("ohne Antwort: %1 \"%2\"").arg(dialog.kind, dialog.text);
        return false;
    }
    out = std::move(queue.front());
    queue.pop_front();
    return true;
}

int ScriptedMessageService::messageBox(const MessageBoxRequest& request) {
    int answer = 0;
    if (!take(messages_, answer, {QStringLiteral("basemsgbox"), request.title, request.text,
                                  request.type, request.timeoutSeconds, request.detail}))
        return defaults_.messageBox(request);
    if (answer == ResultTimeout && request.timeoutSeconds <= 0) {
        problems_ << QStringLiteral("Zeitablauf ohne Zeitlimit: \"%1\"").arg(request.text);
        return defaults_.messageBox(request);
    }
    return answer;
}

FourWayAnswer ScriptedMessageService::msgbox(const QString& text, const QString& caption) {
    FourWayAnswer answer{};
    return take(msgboxes_, answer, {QStringLiteral("msgbox"), caption, text})
               ? answer
               : defaults_.msgbox(text, caption);
}

QVariant ScriptedMessageService::input(const InputRequest& request) {
    QVariant answer;
    ShownDialog shown{QStringLiteral("input"), request.caption, request.prompt};
    shown.preset = request.defaultValue;
    if (!take(inputs_, answer, shown))
        return defaults_.input(request);
    if (request.maxLength > 0 && answer.toString().size() > request.maxLength)
        answer = answer.toString().left(request.maxLength);
    return answer;
}

FileNameAnswer ScriptedMessageService::input2(const FileNameRequest& request) {
    FileNameAnswer answer;
    return take(fileNames_, answer, {QStringLiteral("input2"), request.caption, request.prompt})
               ? answer
               : defaults_.input2(request);
}

std::optional<QDate> ScriptedMessageService::datum(const QString& label, const QDate& date) {
    std::optional<QDate> answer;
    return take(dates_, answer, {QStringLiteral("datum"), QStringLiteral("Zeitraum"), label})
               ? answer
               : defaults_.datum(label, date);
}

ChoiceAnswer ScriptedMessageService::druckauswahl(const QString& caption,
                                                  const QStringList& choices, int currentRow) {
    ChoiceAnswer answer;
    return take(choices_, answer,
                {QStringLiteral("druckauswahl"), caption, choices.join(QLatin1Char('\n'))})
               ? answer
               : defaults_.druckauswahl(caption, choices, currentRow);
}

std::unique_ptr<CancelProgress> ScriptedMessageService::abbruch(const QString& caption,
                                                                const QString& prompt) {
    shown_.push_back({QStringLiteral("abbruch"), caption, prompt});
    return std::make_unique<ScriptedProgress>(shown_, cancelProgressAt_);
}

std::optional<ColumnChoice> ScriptedMessageService::spalten(const std::vector<ColumnInfo>& columns,
                                                            bool noDefault) {
    std::optional<ColumnChoice> answer;
    return take(columnChoices_, answer, {QStringLiteral("spalten"), QStringLiteral("Spalten"), {}})
               ? answer
               : defaults_.spalten(columns, noDefault);
}

}  // namespace mivo::frame
