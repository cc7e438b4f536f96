#include "sales/outside/RueckgabeWarten.h"

#include "frame/core/AppEvents.h"

#include <QDir>
#include <QFileInfo>

namespace mivo::sales::outside {

RueckgabeWarten::RueckgabeWarten(QString datei, int versuche, int ms, std::function<void(bool)> fertig, QObject* parent)
    : QObject(parent), datei_(std::move(datei)), versuche_(versuche), fertig_(std::move(fertig)) {
    timer_.setSingleShot(true);
    timer_.setInterval(ms);
    connect(&timer_, &QTimer::timeout, this, &RueckgabeWarten::pruefen);
}

void RueckgabeWarten::starten() {
    gewartet_ = 0;
    if (QFileInfo::exists(datei_)) {
        beenden(true);
        return;
    }
    if (versuche_ <= 0) {
        beenden(false);
        return;
    }
    frame::setStatusText(QStringLiteral("Warte auf Datei ") + QDir::toNativeSeparators(datei_));
    timer_.start();
}

void RueckgabeWarten::pruefen() {
    ++gewartet_;
    if (QFileInfo::exists(datei_) || gewartet_ >= versuche_) {
        beenden(QFileInfo::exists(datei_));
        return;
    }
    timer_.start();
}

void RueckgabeWarten::beenden(bool vorhanden) {
    frame::setStatusText({});
    if (auto f = std::exchange(fertig_, {}))
        f(vorhanden);
    deleteLater();
}

}  // namespace mivo::sales::outside
