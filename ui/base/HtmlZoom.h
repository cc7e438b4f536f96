#pragma once

#include <QPointer>
#include <QTextEdit>
#include <QWidget>

class QLabel;
class QToolButton;

namespace mivo::ui {

// Zoom of a document view (`obrowser`) in steps of ten percentage points between 10 % and
// 500 %. The zoom is kept on the view ("zoom" property, e.g. "120%"), as a page keeps it in
// its style; its buttons show only while the mouse is over the control.
class HtmlZoom : public QWidget {
    Q_OBJECT
public:
    explicit HtmlZoom(QWidget* parent = nullptr);

    void setBrowser(QTextEdit* browser);
    QPointer<QTextEdit> obrowser;

    // "Increase", "Decrease" or a zoom such as "120%". False (after a message) for a value
    // that is no zoom between 10 % and 500 %.
    bool documentzoom(const QString& argument);
    // The view's zoom in percent; 0 while none is set.
    int zoom() const;

    QLabel* const labelZoom;
    QToolButton* const cmdIncrease;
    QToolButton* const cmdDecrease;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void apply(int percent);
};

}  // namespace mivo::ui
