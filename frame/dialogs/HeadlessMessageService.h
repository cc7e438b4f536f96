#pragma once

#include "frame/dialogs/MessageService.h"

namespace mivo::frame {

// Used when no UI is set (unattended modes, tools): logs every dialog and answers what the
// default button would. Questions of the four-way kind answer "Nein", never a destructive yes.
class HeadlessMessageService : public MessageService {
public:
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
};

}  // namespace mivo::frame
