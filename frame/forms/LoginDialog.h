#pragma once

#include <QDialog>
#include <QDateTime>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;

namespace mivo::frame {

class LoginSession;

// The login form `passwort`: tenant choice, name, password, password change. It drives a
// LoginSession and closes once a user is logged in, the third attempt failed, the user
// cancelled, or a newer program version was found on the network.
class LoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoginDialog(LoginSession& session, QWidget* parent = nullptr);

    // Program files compared by the update watch (running and network copy); empty = none.
    void setUpdateWatch(const QString& runningFile, const QString& networkFile);
    bool updateFound() const { return updateFound_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ok();
    void startChange();
    void finishChange();
    void cancel();
    void watchForUpdate();
    void setButtonsEnabled(bool enabled);

    LoginSession& session_;
    QComboBox* tenant_ = nullptr;
    QLabel* tenantLabel_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* password_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* change_ = nullptr;
    QWidget* changePanel_ = nullptr;
    QLineEdit* newPassword_ = nullptr;
    QLineEdit* repeat_ = nullptr;
    QTimer* watch_ = nullptr;
    QString runningFile_;
    QString networkFile_;
    bool updateFound_ = false;
};

}  // namespace mivo::frame
