/*
 * Shows today's break signals and drives them from a one-second timer. Each tick lets the
 * Pausenhupe object check the time and then rewrites both labels from its state. standardSignal
 * builds the function that plays the configured sound or beeps.
 */
#include "time/imports/forms/PausenhupeForm.h"

#include "frame/core/GlobalSettings.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLoggingCategory>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringList>
#include <QVBoxLayout>

namespace mivo::time::imports::forms {

namespace {
Q_LOGGING_CATEGORY(lcHupe, "mivo.pausenhupe")
}

PausenhupeForm::PausenhupeForm(std::unique_ptr<Pausenhupe> hupe, QWidget* parent) : QWidget(parent), hupe_(std::move(hupe)) {
    setWindowTitle(QStringLiteral("Pausensignal"));
    // Closing only hides the window, so its creator or its parent has to delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* lay = new QVBoxLayout(this);
    zeiten_ = new QLabel(this);
    naechstes_ = new QLabel(this);
    naechstes_->setObjectName(QStringLiteral("lblNaechstes"));
    auto* ende = new QPushButton(QStringLiteral("Beenden"), this);
    lay->addWidget(zeiten_);
    lay->addWidget(naechstes_);
    lay->addWidget(ende);
    connect(ende, &QPushButton::clicked, this, &QWidget::close);
    sekunde_.setInterval(1000);
    connect(&sekunde_, &QTimer::timeout, this, &PausenhupeForm::pruefen);
    // This first check fills the labels before the window appears instead of one second later. It
    // uses hupe_ at once, so the constructor must not be given a null pointer.
    pruefen();
    sekunde_.start();
}

void PausenhupeForm::pruefen() {
    // The check comes before the display, so the labels show the state after a signal given in
    // this tick.
    hupe_->pruefen();
    anzeigen();
}

void PausenhupeForm::anzeigen() {
    QStringList zeiten;
    for (const QDateTime& m : hupe_->heute())
        zeiten << m.toString(QStringLiteral("HH:mm"));
    zeiten_->setText(zeiten.isEmpty() ? QStringLiteral("Heute keine Pausenzeiten")
                                      : QStringLiteral("Signale heute: ") + zeiten.join(QStringLiteral(", ")));
    const QDateTime n = hupe_->naechstes();
    naechstes_->setText(n.isValid() ? QStringLiteral("Nächstes Signal: ") + n.toString(QStringLiteral("HH:mm"))
                                    : QStringLiteral("Kein weiteres Signal heute"));
}

Pausenhupe::Signal standardSignal() {
    // The setting is read at each signal, not once when the function is built. The signal's time
    // is not used.
    return [](const QDateTime&) {
        const QString datei = frame::getglobsetting(QStringLiteral("Pausensignal"), {}, QStringLiteral("Zeiterfassung")).trimmed();
        if (!datei.isEmpty()) {
            const QFileInfo info(datei);
            // Only a sound file, handed to the player as its one argument (no shell).
            const QString player = QStandardPaths::findExecutable(QStringLiteral("aplay"));
            // The suffix is compared without regard to case: "gong.WAV" is played, while
            // "gong.mp3", a missing file or a missing player ends in the warning and the beep.
            if (info.isFile() && info.suffix().compare(QStringLiteral("wav"), Qt::CaseInsensitive) == 0 && !player.isEmpty()) {
                // A detached start does not wait for the sound to end, so the window's timer is
                // not held up.
                QProcess::startDetached(player, {QStringLiteral("-q"), info.absoluteFilePath()});
                return;
            }
            qCWarning(lcHupe) << "Pausensignal: Tondatei nicht abspielbar, stattdessen Signalton:" << datei;
        }
        QApplication::beep();
    };
}

}  // namespace mivo::time::imports::forms
