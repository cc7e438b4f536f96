/*
 * Shows one page of a loaded image in a label inside a scroll area. Loading, paging, zooming and
 * resizing change the page number, the zoom or the fit mode and then end in display(), which
 * scales the stored page anew. While a fit mode is active, applyFit() has to run before display(),
 * because it only computes the zoom and draws nothing. page_ is 0 while no pages are loaded, and
 * the size getters and display() check that before they index pages_.
 */
#include "ui/base/BaseImageExt.h"

#include "frame/dialogs/MessageService.h"
#include "ui/base/ImagePages.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace mivo::ui {
namespace {
// A set zoom and a fitted one are both held in this range, so a 20000 pixel wide page fitted to a
// 500 pixel view stops at 5 percent and still needs scrolling.
constexpr double kMinZoom = 5.0;
constexpr double kMaxZoom = 800.0;
}  // namespace

BaseImageExt::BaseImageExt(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignCenter);
    view_ = new QLabel(scroll_);
    view_->setAlignment(Qt::AlignCenter);
    scroll_->setWidget(view_);
    layout->addWidget(scroll_);
}

const std::vector<double>& BaseImageExt::zoomSteps() {
    static const std::vector<double> steps{10, 25, 50, 75, 100, 125, 150, 200, 300, 400, 600, 800};
    return steps;
}

bool BaseImageExt::setImage(const QString& fileName) {
    ImagePages read = readImagePages(fileName);
    pages_ = std::move(read.pages);
    // The former pages are already replaced here, so a read that yields no pages also drops the
    // former image and its name.
    file_ = pages_.empty() ? QString() : fileName;
    page_ = pages_.empty() ? 0 : 1;
    // The message depends on the error text alone and the result on the pages alone.
    if (!read.error.isEmpty())
        frame::basemsgbox(read.error, frame::IconExclamation, QStringLiteral("Bild"));
    if (fitMode_ >= 0)
        applyFit();
    display();
    emit pageChanged(page_);
    return !pages_.empty();
}

void BaseImageExt::setPage(int page) {
    if (pages_.empty())
        return;
    const int clamped = std::clamp(page, 1, pagecount());
    // Compared after clamping, so asking for page 9 of 3 while page 3 is shown neither redraws nor
    // emits pageChanged.
    if (clamped == page_)
        return;
    page_ = clamped;
    if (fitMode_ >= 0)
        applyFit();  // pages of one file may differ in size
    display();
    emit pageChanged(page_);
}

bool BaseImageExt::nextPage() {
    if (page_ >= pagecount())
        return false;
    setPage(page_ + 1);
    return true;
}

bool BaseImageExt::previousPage() {
    if (page_ <= 1)
        return false;
    setPage(page_ - 1);
    return true;
}

int BaseImageExt::imagewidth() const { return page_ > 0 ? pages_[size_t(page_ - 1)].width() : 0; }

int BaseImageExt::imageheight() const { return page_ > 0 ? pages_[size_t(page_ - 1)].height() : 0; }

void BaseImageExt::setZoom(double percent) {
    // Otherwise the next resize or page change would compute the fit again and overwrite this
    // zoom.
    fitMode_ = -1;
    zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
    display();
}

void BaseImageExt::zoomIn() {
    const auto& steps = zoomSteps();
    // The margin of 0.01 keeps a zoom that already stands on a step from finding itself: 100 leads
    // to 125, a fitted 87.3 to 100, and 800 stays.
    const auto it = std::upper_bound(steps.begin(), steps.end(), zoom_ + 0.01);
    setZoom(it == steps.end() ? steps.back() : *it);
}

void BaseImageExt::zoomOut() {
    const auto& steps = zoomSteps();
    // The mirror of zoomIn(): at 100 the first step not below 99.99 is 100 itself, so the one
    // before it, 75, is taken.
    auto it = std::lower_bound(steps.begin(), steps.end(), zoom_ - 0.01);
    setZoom(it == steps.begin() ? steps.front() : *std::prev(it));
}

void BaseImageExt::fitto(int mode, bool repaint) {
    if (mode < FitPage || mode > FitHeight)
        mode = FitPage;
    fitMode_ = mode;
    applyFit();
    if (repaint)
        display();
}

void BaseImageExt::applyFit() {
    const int w = imagewidth();
    const int h = imageheight();
    // Without an image the zoom stays as it was, and the divisions below never see a zero.
    if (w <= 0 || h <= 0)
        return;
    // The view without scroll bars: a fitted page needs none in the fitted direction.
    const QSize room = scroll_->contentsRect().size();
    const double byWidth = 100.0 * std::max(1, room.width()) / w;
    const double byHeight = 100.0 * std::max(1, room.height()) / h;
    // A page of 2000 x 1000 in a room of 500 x 400 gives 25 by width and 40 by height; the whole
    // page needs the smaller, 25.
    const double z = fitMode_ == FitWidth ? byWidth : fitMode_ == FitHeight ? byHeight : std::min(byWidth, byHeight);
    zoom_ = std::clamp(z, kMinZoom, kMaxZoom);
}

void BaseImageExt::display() {
    if (page_ <= 0) {
        view_->clear();
        view_->resize(0, 0);
        return;
    }
    const QImage& source = pages_[size_t(page_ - 1)];
    // At least one pixel each way: a page 3 pixels high at 5 percent would round to 0, and scaling
    // to an empty size gives a null image.
    const QSize size(std::max(1, int(std::lround(source.width() * zoom_ / 100.0))),
                     std::max(1, int(std::lround(source.height() * zoom_ / 100.0))));
    view_->setPixmap(QPixmap::fromImage(source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    view_->resize(size);
}

void BaseImageExt::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (fitMode_ >= 0) {
        applyFit();
        display();
    }
}

}  // namespace mivo::ui
