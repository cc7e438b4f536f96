#pragma once

#include <QPointer>
#include <QTextEdit>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QComboBox;
class QFontComboBox;
class QToolButton;

namespace mivo::ui {

// Formatting bar of an editable document (`obrowser`). Disabling it clears its toggles and
// choices; `mirrorSelection` shows the formatting of the selection (see FontTimer).
class ExecCommands : public QWidget {
    Q_OBJECT
public:
    explicit ExecCommands(QWidget* parent = nullptr);

    void setBrowser(QTextEdit* browser) { obrowser = browser; }
    QPointer<QTextEdit> obrowser;

    // Font sizes of the list; the position 1 to 7 is the document's font size.
    static const QList<double>& fontSizes();
    void setFontSizePosition(int position);
    void mirrorSelection();

    // Choosers (dialogs unless a test replaces them): invalid colour / empty path = cancelled.
    std::function<QColor(const QColor&)> chooseColor;
    std::function<QString()> choosePicture;
    std::function<QString()> chooseLink;

    QToolButton* button(const QString& name) const;
    QFontComboBox* const cboFont;
    QComboBox* const cboSize;

protected:
    void changeEvent(QEvent* event) override;

private:
    QToolButton* add(const QString& name, const QString& text, const QString& tip, bool checkable,
                     std::function<void(bool)> action);
    QList<QToolButton*> buttons_;
};

}  // namespace mivo::ui
