#pragma once

#include "frame/dialogs/HeadlessMessageService.h"

#include <deque>

namespace mivo::frame {

struct ShownDialog {
    QString kind;  // "basemsgbox", "msgbox", "input", "input2", "datum", "druckauswahl", ...
    QString title;
    QString text;
    int type = 0;
    int timeoutSeconds = 0;
    QString detail;  // message boxes: the technical detail below the text
    QVariant preset;  // inputs: the value the input opened with
};

// A message service for tests: installs itself while it lives, answers from per-dialog queues,
// and records every dialog shown. A dialog without a scripted answer gets the headless default
// answer and is listed in problems(), as is a scripted timeout for a box that has none.
class ScriptedMessageService : public MessageService {
public:
    ScriptedMessageService();
    ~ScriptedMessageService() override;
    ScriptedMessageService(const ScriptedMessageService&) = delete;
    ScriptedMessageService& operator=(const ScriptedMessageService&) = delete;

    void answerMessage(int code);  // ResultTimeout: the box's timeout runs out
    void answerMsgbox(FourWayAnswer answer);
    void answerInput(const QVariant& value);
    void answerInput2(const FileNameAnswer& answer);
    void answerDatum(std::optional<QDate> date);  // nullopt = "Abbrechen"
    void answerChoice(ChoiceAnswer answer);
    void answerSpalten(std::optional<ColumnChoice> answer);
    // The progress window is cancelled at the given message (1 = the first); 0 = never.
    void cancelProgressAt(int message);

    const std::vector<ShownDialog>& shown() const { return shown_; }
    QStringList shownTexts() const;
    const QStringList& problems() const { return problems_; }

    int messageBox(const MessageBoxRequest& request) override;
    FourWayAnswer msgbox(const QString& text, const QString& caption) override;
    QVariant input(const InputRequest& request) override;
    FileNameAnswer input2(const FileNameRequest& request) override;
    std::optional<QDate> datum(const QString& label, const QDate& date) override;
    ChoiceAnswer druckauswahl(const QString& caption, const QStringList& choices,
                              int currentRow) override;
    std::unique_ptr<CancelProgress> abbruch(const QString& caption, const QString& prompt) override;
    std::optional<ColumnChoice> spalten(const std::vector<ColumnInfo>& columns,
                                        bool noDefault) override;

private:
    template <typename T>
    bool take(std::deque<T>& queue, T& out, const ShownDialog& dialog);

    MessageService* previous_ = nullptr;
    HeadlessMessageService defaults_;
    std::deque<int> messages_;
    std::deque<FourWayAnswer> msgboxes_;
    std::deque<QVariant> inputs_;
    std::deque<FileNameAnswer> fileNames_;
    std::deque<std::optional<QDate>> dates_;
    std::deque<ChoiceAnswer> choices_;
    std::deque<std::optional<ColumnChoice>> columnChoices_;
    int cancelProgressAt_ = 0;
    std::vector<ShownDialog> shown_;
    QStringList problems_;
};

}  // namespace mivo::frame
