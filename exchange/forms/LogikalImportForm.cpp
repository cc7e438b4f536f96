/*
 * Runs one import inside a small progress window. showEvent() queues the run, import() does it and
 * keeps the result in ergebnis, and the window then closes with Accepted or Rejected accordingly.
 * limport makes sure the import runs once at most.
 */
#include "exchange/forms/LogikalImportForm.h"

#include "exchange/cad/LogikalImport.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

LogikalImportForm::LogikalImportForm(const ui::FormSetup& setup, qint64 nid, qint64 nartid, QString cfile, QWidget* parent)
    : ui::StandardForm(setup, parent), nid_(nid), nartid_(nartid), cfile_(std::move(cfile)) {
    setWindowTitle(QStringLiteral("LOGIKAL"));
    // No close box: the run cannot be stopped halfway.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    noescape = true;
    auto* l = new QVBoxLayout(this);
    lbImport = new QLabel(QStringLiteral("Import läuft...."), this);
    lbImport->setObjectName(QStringLiteral("LbImport"));
    lbImport->setMinimumWidth(360);
    fortschritt = new QProgressBar(this);
    // An empty range shows a busy bar until the first progress report brings a total.
    fortschritt->setRange(0, 0);
    l->addWidget(lbImport);
    l->addWidget(fortschritt);
}

bool LogikalImportForm::import() {
    // Set before the work starts, so a call arriving during the run returns at once, with ergebnis
    // still false.
    if (limport)
        return ergebnis;
    limport = true;
    ergebnis = cad::logikalimport(session(), nid_, nartid_, cfile_, [this](int index, int letzter, const QString& text) {
        fortschritt->setRange(0, std::max(letzter, 0));
        fortschritt->setValue(index);
        lbImport->setText(text);
        // Repaints the window during the blocking import, but holds back clicks and keys so that
        // the user cannot start anything in between.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 1);
    });
    return ergebnis;
}

void LogikalImportForm::showEvent(QShowEvent* event) {
    ui::StandardForm::showEvent(event);
    if (limport)
        return;
    // The zero timer lets the show event finish and control return to the event loop before the
    // blocking import begins.
    QTimer::singleShot(0, this, [this] {
        import();
        finish(ergebnis ? QDialog::Accepted : QDialog::Rejected);
    });
}

}  // namespace mivo::exchange::forms
