#pragma once

#include <QDialog>
#include <functional>

class QPlainTextEdit;

namespace mivo::sales::print {

// The report layout editor: the layout's JSON text, "Vorschau" rendered in-process as the
// render tool does, and "Speichern" only after the load check passed.
class ModirepEditor : public QDialog {
    Q_OBJECT
public:
    explicit ModirepEditor(const QString& pfad, QWidget* parent = nullptr);
    QPlainTextEdit* text() const { return text_; }
    const QString& pfad() const { return pfad_; }
    // False (with the message) when the text fails the check or cannot be written.
    bool speichern();
    // Shows the preview through the preview service; false (with the message) when it fails.
    bool vorschau();

private:
    QString pfad_;
    QPlainTextEdit* text_ = nullptr;
};

// Opens the editor on a layout file (modal). Replaceable, so that callers can be driven without
// a window.
void vorlageBearbeiten(QWidget* parent, const QString& pfad);
void setzeVorlagenEditor(std::function<void(QWidget*, const QString&)> editor);

}  // namespace mivo::sales::print
