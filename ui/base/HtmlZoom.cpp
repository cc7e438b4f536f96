#include "ui/base/HtmlZoom.h"

#include "frame/dialogs/MessageService.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace mivo::ui {

namespace {
constexpr int kMin = 10;
constexpr int kMax = 500;
constexpr int kStep = 10;
const char* const kZoomProperty = "zoom";
const char* const kBaseSizeProperty = "mivoZoomBaseSize";
}  // namespace

HtmlZoom::HtmlZoom(QWidget* parent)
    : QWidget(parent),
      labelZoom(new QLabel(QStringLiteral("100%"), this)),
      cmdIncrease(new QToolButton(this)),
      cmdDecrease(new QToolButton(this)) {
    labelZoom->setObjectName(QStringLiteral("labelZoom"));
    cmdIncrease->setObjectName(QStringLiteral("cmdIncrease"));
    cmdIncrease->setText(QStringLiteral("+"));
    cmdIncrease->setToolTip(QStringLiteral("Vergrößern"));
    cmdDecrease->setObjectName(QStringLiteral("cmdDecrease"));
    cmdDecrease->setText(QStringLiteral("−"));
    cmdDecrease->setToolTip(QStringLiteral("Verkleinern"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cmdDecrease);
    layout->addWidget(labelZoom);
    layout->addWidget(cmdIncrease);
    cmdIncrease->hide();
    cmdDecrease->hide();
    connect(cmdIncrease, &QToolButton::clicked, this, [this] { documentzoom(QStringLiteral("Increase")); });
    connect(cmdDecrease, &QToolButton::clicked, this, [this] { documentzoom(QStringLiteral("Decrease")); });
}

void HtmlZoom::setBrowser(QTextEdit* browser) {
    obrowser = browser;
    if (browser && !browser->property(kBaseSizeProperty).isValid())
        browser->setProperty(kBaseSizeProperty, browser->font().pointSizeF());
}

int HtmlZoom::zoom() const {
    if (!obrowser)
        return 0;
    QString text = obrowser->property(kZoomProperty).toString().trimmed();
    text.remove(QLatin1Char('%'));
    return text.toInt();
}

bool HtmlZoom::documentzoom(const QString& argument) {
    if (!obrowser)
        return false;
    const int current = zoom();
    int next = 0;
    if (argument.compare(QLatin1String("Increase"), Qt::CaseInsensitive) == 0) {
        next = current == 0 ? 100 + kStep : std::min(current + kStep, kMax);
    } else if (argument.compare(QLatin1String("Decrease"), Qt::CaseInsensitive) == 0) {
        next = current == 0 ? 100 - kStep : std::max(current - kStep, kMin);
    } else {
        QString text = argument.trimmed();
        if (text.endsWith(QLatin1Char('%')))
            text.chop(1);
        bool ok = false;
        next = text.trimmed().toInt(&ok);
        if (!ok || next < kMin || next > kMax) {
            frame::basemsgbox(QStringLiteral("Der Zoom „%1“ ist ungültig: erlaubt sind 10% bis 500%.").arg(argument),
                              frame::IconExclamation);
            return false;
        }
    }
    apply(next);
    return true;
}

void HtmlZoom::apply(int percent) {
    const QString text = QString::number(percent) + QLatin1Char('%');
    obrowser->setProperty(kZoomProperty, text);
    // The editor shows the zoom by scaling its base font.
    const double base = obrowser->property(kBaseSizeProperty).toDouble();
    if (base > 0) {
        QFont f = obrowser->font();
        f.setPointSizeF(base * percent / 100.0);
        obrowser->setFont(f);
    }
    labelZoom->setText(text);
    cmdIncrease->setEnabled(percent < kMax);
    cmdDecrease->setEnabled(percent > kMin);
}

void HtmlZoom::enterEvent(QEnterEvent* event) {
    cmdIncrease->show();
    cmdDecrease->show();
    QWidget::enterEvent(event);
}

void HtmlZoom::leaveEvent(QEvent* event) {
    cmdIncrease->hide();
    cmdDecrease->hide();
    QWidget::leaveEvent(event);
}

}  // namespace mivo::ui
