#pragma once

#include "frame/dialogs/MessageService.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace mivo::frame {

// A file name and its format ("Dateiformat:" TIF, JPG, PDF); OK only.
class FileNameDialog : public QDialog {
    Q_OBJECT
public:
    explicit FileNameDialog(const FileNameRequest& request, QWidget* parent = nullptr);
    FileNameAnswer answer() const;

public slots:
    void reject() override {}

private:
    QLineEdit* name_;
    QComboBox* format_;
};

}  // namespace mivo::frame
