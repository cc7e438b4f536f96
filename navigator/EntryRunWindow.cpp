/*
 * Ties a progress window to one stop flag. The callable from progress() updates the count and
 * pumps events, which lets the button or Esc reach askStop(), and then reports whether the run may
 * go on.
 */
#include "navigator/EntryRunWindow.h"

#include "ui/base/Fortschritt.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPushButton>
#include <QShortcut>

namespace mivo::navigator {

EntryRunWindow::EntryRunWindow(const QString& caption, QWidget* parent) : window_(std::make_unique<ui::Fortschritt>(parent)) {
    window_->setCaption(caption);
    stopButton_ = new QPushButton(QStringLiteral("Anhalten"), window_.get());
    stopButton_->setObjectName(QStringLiteral("anhalten"));
    window_->layout()->addWidget(stopButton_);
    QObject::connect(stopButton_, &QPushButton::clicked, window_.get(), [this] { askStop(); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), window_.get());
    // Esc has to work while another window of the application has the focus.
    esc->setContext(Qt::ApplicationShortcut);
    QObject::connect(esc, &QShortcut::activated, window_.get(), [this] { askStop(); });
    stop_.clear();
}

EntryRunWindow::~EntryRunWindow() = default;

void EntryRunWindow::askStop() {
    // Once the stop is set, further clicks do not ask again.
    if (!stop_.isSet())
        frame::stopit(stop_);
}

entries::EntryProgress EntryRunWindow::progress() {
    // The callable keeps a pointer to this object, so it must not outlive it.
    return [this](int done, int total) {
        // The maximum is taken only at done 0, so a run has to start counting there; 0 of 12 reads
        // "Eintrag 1 von 12".
        if (done == 0)
            window_->setMax(total);
        window_->setCaption2(QStringLiteral("Eintrag %1 von %2").arg(done + 1).arg(total));
        window_->setValue(done);
        // Lets a click on "Anhalten" or Esc come through between two entries.
        QCoreApplication::processEvents();
        return !stop_.isSet();
    };
}

}  // namespace mivo::navigator
