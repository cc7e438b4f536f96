#pragma once

#include "frame/dialogs/MessageService.h"

class QWidget;

namespace mivo::frame {

// The dialogs as Qt widgets, parented to the active window. The interactive program installs
// one with setMessageService().
class WidgetMessageService : public MessageService {
public:
    // progressPauseMs: how long each text of the progress window waits for a click.
    explicit WidgetMessageService(int progressPauseMs = 100) : progressPauseMs_(progressPauseMs) {}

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
    int progressPauseMs_;
};

}  // namespace mivo::frame
