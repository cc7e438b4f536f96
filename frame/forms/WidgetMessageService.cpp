#include "frame/forms/WidgetMessageService.h"

#include "frame/forms/CancelProgressWindow.h"
#include "frame/forms/ChoiceDialog.h"
#include "frame/forms/ColumnChooserDialog.h"
#include "frame/forms/DateDialog.h"
#include "frame/forms/FileNameDialog.h"
#include "frame/forms/FourWayQuestionDialog.h"
#include "frame/forms/InputDialog.h"
#include "frame/forms/MessageBoxDialog.h"

#include <QApplication>

namespace mivo::frame {

namespace {
QWidget* dialogParent() { return QApplication::activeWindow(); }
}  // namespace

int WidgetMessageService::messageBox(const MessageBoxRequest& request) {
    return showMessageBox(request, dialogParent());
}

FourWayAnswer WidgetMessageService::msgbox(const QString& text, const QString& caption) {
    FourWayQuestionDialog dialog(text, caption, dialogParent());
    dialog.exec();
    return dialog.answer();
}

QVariant WidgetMessageService::input(const InputRequest& request) {
    InputDialog dialog(request, dialogParent());
    dialog.exec();
    return dialog.value();
}

FileNameAnswer WidgetMessageService::input2(const FileNameRequest& request) {
    FileNameDialog dialog(request, dialogParent());
    dialog.exec();
    return dialog.answer();
}

std::optional<QDate> WidgetMessageService::datum(const QString& label, const QDate& date) {
    DateDialog dialog(label, date, dialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.date();
}

ChoiceAnswer WidgetMessageService::druckauswahl(const QString& caption, const QStringList& choices,
                                                int currentRow) {
    ChoiceDialog dialog(caption, choices, currentRow, dialogParent());
    dialog.exec();
    return dialog.answer();
}

std::unique_ptr<CancelProgress> WidgetMessageService::abbruch(const QString& caption,
                                                              const QString& prompt) {
    // Owned by the caller, so no Qt parent that could delete it first.
    auto window = std::make_unique<CancelProgressWindow>(caption, prompt, progressPauseMs_);
    window->show();
    return window;
}

std::optional<ColumnChoice> WidgetMessageService::spalten(const std::vector<ColumnInfo>& columns,
                                                          bool noDefault) {
    ColumnChooserDialog dialog(columns, noDefault, dialogParent());
    dialog.exec();
    return dialog.answer();
}

}  // namespace mivo::frame
