#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace mivo::expr {
class CommandRegistry;
class Variables;
}

namespace mivo::frame {

struct UserSession;

// The administrator lock panel that covers the command window until it is passed. ui/base
// builds it (basepasswort); the program registers the factory. `passed` opens the command
// text, `giveUp` (repeated wrong entries) closes the window.
using BefehlLockPanelFactory =
    std::function<QWidget*(QWidget* parent, std::function<void()> passed, std::function<void()> giveUp)>;
void setBefehlLockPanelFactory(BefehlLockPanelFactory factory);

// The command window `befehl`.
class BefehlWindow : public QDialog {
    Q_OBJECT
public:
    // File names for "Speichern" (save = true) and "Laden"; empty = cancelled. Default: the file dialogs.
    using FileChooser = std::function<QString(QWidget* parent, bool save)>;

    BefehlWindow(const expr::CommandRegistry& registry, bool lockPanel, QWidget* parent = nullptr);
    ~BefehlWindow() override;

    void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    QPlainTextEdit* editor() const { return editor_; }
    bool unlocked() const { return unlocked_; }

    void ausfuehren();
    void speichern();
    void laden();

private:
    void unlock();

    const expr::CommandRegistry& registry_;
    std::unique_ptr<expr::Variables> variables_;
    QPlainTextEdit* editor_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* load_ = nullptr;
    QWidget* panel_ = nullptr;
    FileChooser chooser_;
    bool unlocked_ = false;
};

// Opens the command window when the login may use it: the refusal is shown otherwise, then the
// warning must be answered with OK. Null when it does not open. The caller owns the window.
BefehlWindow* befehl(const expr::CommandRegistry& registry, const UserSession& user, bool developmentMode,
                     const QString& passwortschutz, QWidget* parent = nullptr);

}  // namespace mivo::frame
