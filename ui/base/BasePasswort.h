#pragma once

#include "ui/base/LockWordCheck.h"

#include <QWidget>

class QLineEdit;

namespace mivo::ui {

class BaseButton;

// The administrator lock panel: covers its host form until the lock word is entered. In
// development mode it never shows. After every confirmation the host's invokable
// `AfterPasswordChecked()` runs when it has one.
class BasePasswort : public QWidget {
    Q_OBJECT
public:
    explicit BasePasswort(QWidget* host, LockWordStore store = LockWordStore::globalSetting());

    bool lPasswortRichtigEingegeben() const { return accepted_; }
    // Shows the panel over the whole host (unless in development mode).
    void activate();
    // The button "Bestätigen".
    void confirm();
    QLineEdit* entry() const { return entry_; }

signals:
    // The lock word was entered correctly.
    void passed();
    // The third wrong entry: the host closes.
    void gaveUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* host_;
    LockWordCheck check_;
    QLineEdit* entry_;
    BaseButton* button_;
    bool accepted_ = false;
};

}  // namespace mivo::ui
