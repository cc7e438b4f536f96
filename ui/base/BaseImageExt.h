#pragma once

#include <QImage>
#include <QWidget>
#include <vector>

class QLabel;
class QScrollArea;

namespace mivo::ui {

// Image container: shows one page of an image file (multi-page TIFF included) in a scrolling
// view that takes the container's size, with zoom in percent and fit modes.
class BaseImageExt : public QWidget {
    Q_OBJECT
public:
    enum FitMode { FitPage = 0, FitWidth = 1, FitHeight = 2 };

    explicit BaseImageExt(QWidget* parent = nullptr);

    // Loads the file and shows its first page; a file that cannot be read clears the view and
    // tells the user (returns false).
    bool setImage(const QString& fileName);
    const QString& image() const { return file_; }
    int pagecount() const { return int(pages_.size()); }
    // 1-based; out-of-range pages are clamped.
    int page() const { return page_; }
    void setPage(int page);
    bool nextPage();
    bool previousPage();
    // Size of the current page in pixels (0 without an image).
    int imagewidth() const;
    int imageheight() const;

    // Zoom in percent; setting it ends a fit mode.
    double zoom() const { return zoom_; }
    void setZoom(double percent);
    void zoomIn();
    void zoomOut();
    static const std::vector<double>& zoomSteps();

    // Fits the current page into the view (0 whole page, 1 width, 2 height); the mode is kept
    // on resizes and page changes until a zoom is set. With repaint false the view is redrawn
    // at the next display().
    void fitto(int mode, bool repaint = true);
    int fitMode() const { return fitMode_; }
    // Redraws the current page at the current zoom.
    void display();

signals:
    void pageChanged(int page);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyFit();

    QScrollArea* scroll_ = nullptr;
    QLabel* view_ = nullptr;
    QString file_;
    std::vector<QImage> pages_;
    int page_ = 0;
    double zoom_ = 100.0;
    int fitMode_ = -1;
};

}  // namespace mivo::ui
