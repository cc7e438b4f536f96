#pragma once

#include "time/imports/forms/UhrForm.h"

#include <functional>

class QPushButton;

namespace mivo::time::imports::forms {

class JevfatDialog;
class JevtatDialog;

// `jevzeit`: the clock where the personnel number is typed and "Kommt", "Geht" or
// "Auftragsbeginn" books; an order start asks for the production order and the activity.
class JevzeitForm : public UhrForm {
    Q_OBJECT
public:
    explicit JevzeitForm(std::unique_ptr<Stempeluhr> uhr, QWidget* parent = nullptr);

    QPushButton* kommt() const { return kommt_; }
    QPushButton* geht() const { return geht_; }
    QPushButton* auftragsbeginn() const { return auftrag_; }
    // Looks the number in the entry field up, as leaving the field does.
    void nachschlagen();
    // `buchen(nart)`: -1 come, -2 go, -3 order start (with `jevfat` and `jevtat`).
    void buchen(int art);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void knoepfe(bool an);
    QPushButton* kommt_;
    QPushButton* geht_;
    QPushButton* auftrag_;
};

}  // namespace mivo::time::imports::forms
