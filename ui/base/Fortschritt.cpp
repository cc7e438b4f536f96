#include "ui/base/Fortschritt.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace mivo::ui {

Fortschritt::Fortschritt(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Fortschritt"));
    setObjectName(QStringLiteral("fortschritt"));
    auto* layout = new QVBoxLayout(this);
    caption_ = new QLabel(QStringLiteral("Bitte warten"), this);
    caption2_ = new QLabel(this);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 0);
    layout->addWidget(caption_);
    layout->addWidget(caption2_);
    layout->addWidget(bar_);
    resize(360, 110);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void Fortschritt::setCaption(const QString& text) {
    caption_->setText(text);
}

void Fortschritt::setCaption2(const QString& text) {
    caption2_->setText(text);
}

void Fortschritt::setMin(int min) {
    bar_->setMinimum(min);
}

void Fortschritt::setMax(int max) {
    bar_->setMaximum(max);
    setVisible(max > kShowAbove);
}

void Fortschritt::setValue(int value) {
    if (isVisible())
        bar_->setValue(value);
}

void Fortschritt::setVisibleForced(bool visible) {
    setVisible(visible);
}

int Fortschritt::value() const {
    return bar_->value();
}

int Fortschritt::max() const {
    return bar_->maximum();
}

QString Fortschritt::caption() const {
    return caption_->text();
}

}  // namespace mivo::ui
