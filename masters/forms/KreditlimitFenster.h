#pragma once

#include "masters/LimitWindow.h"

#include <QDialog>

namespace mivo::masters {

// The window `limit` ("Limitüberprüfung"): the limit, the four open sums, the difference and the
// validity date, read-only, with the exceeded warning and the hint on the validity; only "OK".
// Fields are named by the values they show, for tests and callers.
class KreditlimitFenster : public QDialog {
    Q_OBJECT
public:
    explicit KreditlimitFenster(const LimitWindowValues& values, QWidget* parent = nullptr);
};

// The check's screen side: the busy pointer and the modal window above the active one.
class WidgetLimitWindow : public LimitWindow {
public:
    void setBusy(bool busy) override;
    void show(const LimitWindowValues& values) override;
};

}  // namespace mivo::masters
