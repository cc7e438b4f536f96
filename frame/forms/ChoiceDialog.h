#pragma once

#include "frame/dialogs/MessageService.h"

#include <QDialog>

class QListWidget;

namespace mivo::frame {

// A choice from a list: OK (default) or "Abbrechen"/Escape; no close box.
class ChoiceDialog : public QDialog {
    Q_OBJECT
public:
    ChoiceDialog(const QString& caption, const QStringList& choices, int currentRow,
                 QWidget* parent = nullptr);
    ChoiceAnswer answer() const;

private:
    QListWidget* list_;
};

}  // namespace mivo::frame
