#include "frame/forms/SplashScreen.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace mivo::frame {

SplashScreen::SplashScreen(const QString& version, const QString& picture, QWidget* parent)
    : QWidget(parent), version_(version), text_(QStringLiteral("Programm wird gestartet")),
      background_(picture.isEmpty() ? QPixmap() : QPixmap(picture)),
      status_(new QLabel(text_, this)), versionLabel_(new QLabel(QStringLiteral("Version:"), this)),
      progress_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("start"));
    if (!parent) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setWindowTitle(QStringLiteral("mivo"));
    }
    status_->setObjectName(QStringLiteral("status"));
    versionLabel_->setObjectName(QStringLiteral("version"));
    progress_->setObjectName(QStringLiteral("fortschritt"));
    progress_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(status_);
    layout->addWidget(versionLabel_);
    layout->addWidget(progress_);
    resize(background_.isNull() ? QSize(480, 300) : background_.size());

    const QWidget* area = parent ? parent : nullptr;
    const QRect bounds = area ? area->rect()
                              : (QGuiApplication::primaryScreen()
                                     ? QGuiApplication::primaryScreen()->availableGeometry()
                                     : QRect());
    if (bounds.isValid())
        move(bounds.center() - rect().center());
}

QString SplashScreen::versionText() const { return versionLabel_->text(); }

void SplashScreen::setText(const QString& text) {
    text_ = text;
    status_->setText(text);
    versionLabel_->setText(version_.isNull() ? QString() : QStringLiteral("Version: ") + version_);
    show();
    raise();
    repaint();
}

void SplashScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (background_.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawPixmap(rect(), background_);
    // Inside the frame window the second splash stands out from the window behind it.
    if (parentWidget()) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

}  // namespace mivo::frame
