/*
 * Runs the MAXDATA import once, as soon as the window has been shown, and closes the window
 * whatever the outcome. The import works in the GUI thread and reports back through two callbacks,
 * which update the label and the bar.
 */
#include "articles/forms/MaxdataImport.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace mivo::articles {

MaxdataImport::MaxdataImport(const ui::FormSetup& setup, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QString::fromUtf8(kName));
    setWindowTitle(QStringLiteral("MAXDATA"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* l = new QVBoxLayout(this);
    schritt_ = new QLabel(QStringLiteral("Import läuft...."), this);
    balken_ = new QProgressBar(this);
    l->addWidget(schritt_);
    l->addWidget(balken_);
    resize(420, 100);
}

void MaxdataImport::showEvent(QShowEvent* event) {
    StandardForm::showEvent(event);
    // A window can be shown more than once; only the first time starts an import.
    if (gelaufen_)
        return;
    gelaufen_ = true;
    // The zero timer lets showEvent() return first, so the blocking import doesn't start inside
    // it.
    QTimer::singleShot(0, this, [this] {
        importieren();
        accept();
    });
}

MaxdataErgebnis MaxdataImport::importieren() {
    const MaxdataErgebnis r = maxdataImport(
        session(), zugang, ui::lookupTypeRow,
        [this](const QString& text) {
            schritt_->setText(text);
            // Repaints the window during the import but holds back clicks and keys, so the user
            // can't start anything in between.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        },
        [this](int index, int anzahl) {
            // With 5 records the range is 0 to 4, and index 4 fills the bar. With one or none it
            // is 0 to 0, which Qt shows as a busy bar.
            balken_->setRange(0, std::max(0, anzahl - 1));
            balken_->setValue(index);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    if (r.xmlFehler)
        frame::reportError(QStringLiteral("Die Antwort von MAXDATA kann nicht gelesen werden."),
                           std::make_exception_ptr(std::runtime_error(r.meldung.toStdString())), QStringLiteral("maxdataimport.import"));
    else if (!r.ok)
        frame::basemsgbox(r.meldung, frame::IconExclamation);
    return r;
}

}  // namespace mivo::articles
