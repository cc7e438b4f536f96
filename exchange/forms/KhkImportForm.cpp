/*
 * Runs a supplied import function once and shows its progress. The first showEvent() queues
 * import(), whose callback feeds the bar and the counter; afterwards a message is shown if needed
 * and the form finishes with the outcome. gelaufen_ makes any later call of import() return the
 * stored result.
 */
#include "exchange/forms/KhkImportForm.h"

#include "frame/dialogs/MessageService.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

KhkImportForm::KhkImportForm(const ui::FormSetup& setup, Lauf lauf, QWidget* parent) : ui::StandardForm(setup, parent), lauf_(std::move(lauf)) {
    setWindowTitle(QStringLiteral("Sage-Import"));
    // No close box: the import runs whole or not at all.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    noescape = true;
    auto* l = new QVBoxLayout(this);
    lbImport = new QLabel(QStringLiteral("Import läuft...."), this);
    lbImport->setMinimumWidth(360);
    zaehler = new QLabel(this);
    fortschritt = new QProgressBar(this);
    // An empty range shows a busy bar until the first callback supplies the total.
    fortschritt->setRange(0, 0);
    l->addWidget(lbImport);
    l->addWidget(fortschritt);
    l->addWidget(zaehler);
}

const accounting::KhkImportErgebnis& KhkImportForm::import() {
    if (gelaufen_)
        return ergebnis_;
    // Set before the run, because the callback processes events and a further show event must not
    // start a second import.
    gelaufen_ = true;
    ergebnis_ = lauf_(session(), [this](int fertig, int alle) {
        fortschritt->setRange(0, alle);
        fortschritt->setValue(fertig);
        zaehler->setText(QStringLiteral("%1/%2").arg(fertig).arg(alle));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 1);
        return true;
    });
    if (!ergebnis_.ok && !ergebnis_.meldung.isEmpty())
        frame::basemsgbox(ergebnis_.meldung, frame::IconStop, QStringLiteral("Sage-Import"));
    else if (!ergebnis_.uebersprungen.isEmpty())
        frame::basemsgbox(QStringLiteral("%1 Zeilen importiert.\n%2").arg(ergebnis_.zeilen).arg(ergebnis_.uebersprungen.join(u'\n')),
                          frame::IconExclamation, QStringLiteral("Sage-Import"));
    return ergebnis_;
}

void KhkImportForm::showEvent(QShowEvent* event) {
    ui::StandardForm::showEvent(event);
    if (gelaufen_)
        return;
    // Queued so that showEvent() returns first; the import blocks, and finish() should not run
    // while the window is still being shown.
    QTimer::singleShot(0, this, [this] {
        import();
        finish(ergebnis_.ok ? QDialog::Accepted : QDialog::Rejected);
    });
}

}  // namespace mivo::exchange::forms
