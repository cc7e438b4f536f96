#pragma once

#include <QObject>
#include <functional>

class QAction;
class QLabel;
class QIntValidator;
class QLineEdit;
class QToolBar;

namespace mivo::ui {
class BaseImageExt;
}

namespace mivo::output {

// A tool bar action with its caption and tooltip.
QAction* addToolAction(QToolBar* bar, const QString& caption, const QString& tooltip);
// The action of the bars with this tooltip or caption; null when there is none.
QAction* findToolAction(std::initializer_list<const QToolBar*> bars, const QString& tooltip);

// The page and zoom controls that viewer and preview share over one image control: page
// buttons and box, zoom box (2 to 500), fits and original size. After every change of page or
// zoom the controls show the control's state and `changed` runs.
class PageControls : public QObject {
    Q_OBJECT
public:
    PageControls(QToolBar* bar, ui::BaseImageExt* image, std::function<void()> changed);

    void addPageButtons();
    void addZoomBox(const QString& tooltip);
    void addFits();

    QLineEdit* zoomBox() const { return zoomBox_; }
    QLineEdit* pageBox() const { return pageBox_; }
    QLabel* pageCount() const { return pageCount_; }
    void showPage(int page);
    // Shows the control's page, page count and zoom, and enables the page buttons.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolBar* bar_;
    ui::BaseImageExt* image_;
    std::function<void()> changed_;
    QLineEdit* zoomBox_ = nullptr;
    QLineEdit* pageBox_ = nullptr;
    QIntValidator* pageRange_ = nullptr;
    QLabel* pageCount_ = nullptr;
    QAction* first_ = nullptr;
    QAction* previous_ = nullptr;
    QAction* next_ = nullptr;
    QAction* last_ = nullptr;
};

}  // namespace mivo::output
