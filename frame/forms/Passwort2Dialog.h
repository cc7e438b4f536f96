#pragma once

#include "frame/login/Passwort2Check.h"

#include <QDialog>

class QLineEdit;

namespace mivo::frame {

// The administrator password prompt `passwort2` ("Passworteingabe" unless the caller gives a
// title). accepted() is lpasswd.
class Passwort2Dialog : public QDialog {
    Q_OBJECT
public:
    Passwort2Dialog(db::Database* db, const QString& title, bool systemMode = false, const QString& accessWord = {},
                    QWidget* parent = nullptr);
    bool lpasswd() const { return check_.lpasswd(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void confirm();
    Passwort2Check check_;
    QLineEdit* entry_ = nullptr;
};

// Shows the prompt modally; true when a correct entry was confirmed.
bool passwort2(db::Database* db, const QString& title, bool systemMode = false, const QString& accessWord = {},
               QWidget* parent = nullptr);

}  // namespace mivo::frame
