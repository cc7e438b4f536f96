#include "output/viewer/PageControls.h"

#include "output/viewer/ViewerEntries.h"
#include "ui/base/BaseImageExt.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QIntValidator>
#include <QLineEdit>
#include <QToolBar>

#include <algorithm>

namespace mivo::output {

QAction* addToolAction(QToolBar* bar, const QString& caption, const QString& tooltip) {
    QAction* a = bar->addAction(caption);
    a->setToolTip(tooltip);
    return a;
}

QAction* findToolAction(std::initializer_list<const QToolBar*> bars, const QString& tooltip) {
    if (tooltip.isEmpty())
        return nullptr;
    for (const QToolBar* bar : bars)
        for (QAction* a : bar->actions())
            if (a->toolTip() == tooltip || a->text() == tooltip)
                return a;
    return nullptr;
}

PageControls::PageControls(QToolBar* bar, ui::BaseImageExt* image, std::function<void()> changed)
    : QObject(bar), bar_(bar), image_(image), changed_(std::move(changed)) {
    connect(image_, &ui::BaseImageExt::pageChanged, this, [this] { refresh(); });
}

void PageControls::addPageButtons() {
    first_ = addToolAction(bar_, QStringLiteral("|<"), QStringLiteral("Erste Seite"));
    previous_ = addToolAction(bar_, QStringLiteral("<"), QStringLiteral("Seite zurück"));
    bar_->addWidget(new QLabel(QStringLiteral(" Seite "), bar_));
    pageBox_ = new QLineEdit(bar_);
    pageBox_->setToolTip(QStringLiteral("aktuelle Seite"));
    pageBox_->setFixedWidth(40);
    pageRange_ = new QIntValidator(1, 1, pageBox_);  // only a page of the document can be typed
    pageBox_->setValidator(pageRange_);
    pageBox_->installEventFilter(this);
    bar_->addWidget(pageBox_);
    pageCount_ = new QLabel(bar_);
    pageCount_->setToolTip(QStringLiteral("Letzte Seite"));
    bar_->addWidget(pageCount_);
    next_ = addToolAction(bar_, QStringLiteral(">"), QStringLiteral("nächste Seite"));
    last_ = addToolAction(bar_, QStringLiteral(">|"), QStringLiteral("letzte Seite"));
    connect(first_, &QAction::triggered, this, [this] { showPage(1); });
    connect(previous_, &QAction::triggered, this, [this] { showPage(image_->page() - 1); });
    connect(next_, &QAction::triggered, this, [this] { showPage(image_->page() + 1); });
    connect(last_, &QAction::triggered, this, [this] { showPage(image_->pagecount()); });
    connect(pageBox_, &QLineEdit::editingFinished, this, [this] {
        if (const auto page = acceptPageEntry(pageBox_->text(), image_->pagecount()))
            image_->setPage(*page);
        refresh();
    });
}

// An entry the range refuses ("0", "4" of 3, an empty box) ends no editing; left so, the box
// shows the page on screen again instead of a page that is not shown.
bool PageControls::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pageBox_ && event->type() == QEvent::FocusOut && !pageBox_->hasAcceptableInput())
        refresh();
    return QObject::eventFilter(watched, event);
}

void PageControls::addZoomBox(const QString& tooltip) {
    bar_->addWidget(new QLabel(QStringLiteral(" Zoom "), bar_));
    zoomBox_ = new QLineEdit(bar_);
    zoomBox_->setToolTip(tooltip);
    zoomBox_->setFixedWidth(60);
    bar_->addWidget(zoomBox_);
    bar_->addWidget(new QLabel(QStringLiteral(" % "), bar_));
    connect(zoomBox_, &QLineEdit::editingFinished, this, [this] {
        if (const auto zoom = acceptZoomEntry(zoomBox_->text()); zoom && image_->pagecount() > 0)
            image_->setZoom(*zoom);
        refresh();
    });
}

void PageControls::addFits() {
    const struct {
        const char* caption;
        const char* tooltip;
        int fit;  // -1: original size
    } fits[] = {{"Seite", "Ganze Seite", ui::BaseImageExt::FitPage},
                {"Breite", "auf Breite anpassen", ui::BaseImageExt::FitWidth},
                {"Höhe", "auf Höhe anpassen", ui::BaseImageExt::FitHeight},
                {"100%", "Originalgröße", -1}};
    for (const auto& f : fits) {
        const int fit = f.fit;
        connect(addToolAction(bar_, QString::fromUtf8(f.caption), QString::fromUtf8(f.tooltip)), &QAction::triggered,
                this, [this, fit] {
                    if (fit < 0)
                        image_->setZoom(100);
                    else
                        image_->fitto(fit);
                    refresh();
                });
    }
}

void PageControls::showPage(int page) {
    image_->setPage(page);
    refresh();
}

void PageControls::refresh() {
    const int page = image_->page(), count = image_->pagecount();
    if (first_) {
        first_->setEnabled(page > 1);
        previous_->setEnabled(page > 1);
        next_->setEnabled(page < count);
        last_->setEnabled(page < count);
        pageRange_->setRange(1, std::max(1, count));
        pageBox_->setText(QString::number(page));
        pageCount_->setText(QStringLiteral(" von %1 ").arg(count));
    }
    if (zoomBox_)
        zoomBox_->setText(count > 0 ? zoomText(image_->zoom()) : QStringLiteral("0"));
    if (changed_)
        changed_();
}

}  // namespace mivo::output
