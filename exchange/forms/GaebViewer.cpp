/*
 * Lets the user pick a GAEB file, has it read into a tender and shows its page in a modal viewer.
 * gaeb2 drives the run: file dialog, reader, messages, then a GaebViewer on the stack. The viewer
 * takes the tender over by move and holds it unchanged while the dialog runs. After exec, gaeb2
 * asks the viewer's abort flag, not the dialog's result code, whether the tender goes back to the
 * caller.
 */
#include "exchange/forms/GaebViewer.h"

#include "exchange/cad/Gaeb.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "ui/base/BaseButton.h"
#include "ui/base/HtmlZoom.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace mivo::exchange::forms {

namespace {
const QString kTitel = QStringLiteral("Gaeb-Import");
}

// One object lives for the whole program and is returned by reference, so a replaced `datei` stays
// in force for later calls of gaeb2.
GaebDialoge& gaebDialoge() {
    static GaebDialoge d{[] {
        // Each pattern fits one more character after the digit: "lv.x83" matches "*.x8?", "lv.x8"
        // does not.
        return frame::dateiOeffnen(nullptr, kTitel, {},
                                   QStringLiteral("GAEB (*.X8? *.x8? *.P8? *.p8? *.D8? *.d8?);;Alle Dateien (*)"));
    }};
    return d;
}

GaebViewer::GaebViewer(const ui::FormSetup& setup, sales::outside::Ausschreibung ausschreibung, const QString& seite, QWidget* parent)
    : StandardForm(setup, parent), a_(std::move(ausschreibung)) {
    setObjectName(QStringLiteral("gaeb2"));
    setWindowTitle(kTitel);
    setModal(true);
    // No close box: the buttons say what becomes of the tender.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint);
    auto* haupt = new QVBoxLayout(this);
    browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("oweb"));
    browser->setOpenLinks(false);
    zoom = new ui::HtmlZoom(this);
    zoom->setObjectName(QStringLiteral("htmlzoom"));
    zoom->setBrowser(browser);
    // A zoom the user chose survives the loading of a page.
    connect(browser, &QTextBrowser::sourceChanged, this, [this] {
        if (zoom->labelZoom->text() != QLatin1String("100%"))
            zoom->documentzoom(zoom->labelZoom->text());
    });
    if (!seite.isEmpty()) {
        // An empty path means the page was not written to disk; the browser then gets the HTML
        // directly. An empty `seite` leaves the browser blank.
        const QString pfad = cad::gaebSeiteSchreiben(seite);
        if (!pfad.isEmpty())
            browser->setSource(QUrl::fromLocalFile(pfad));
        else
            browser->setHtml(seite);
    }
    haupt->addWidget(browser, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(zoom);
    knoepfe->addStretch(1);
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    abbrechen2 = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    abbrechen2->setObjectName(QStringLiteral("abbrechen2"));
    for (ui::BaseButton* b : {ok, abbrechen, abbrechen2})
        knoepfe->addWidget(b);
    haupt->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, [this] { finish(QDialog::Accepted); });
    connect(abbrechen, &QPushButton::clicked, this, [this] {
        // The flag must be set before finish, because gaeb2 reads it as soon as exec returns. The
        // other two buttons leave it false.
        labort_ = true;
        finish(QDialog::Rejected);
    });
    connect(abbrechen2, &QPushButton::clicked, this, [this] { finish(QDialog::Rejected); });
    resize(1000, 700);
}

std::optional<sales::outside::Ausschreibung> gaeb2(const ui::FormSetup& setup) {
    const QString datei = gaebDialoge().datei();
    if (datei.isEmpty())
        return std::nullopt;
    bool bekannt = false;
    cad::GaebLesung l = cad::gaebLesen(datei, bekannt);
    if (!bekannt)
        frame::basemsgbox(QStringLiteral("Format unbekannt"), frame::IconExclamation, kTitel);
    // An unknown format alone only brings a message; this text decides whether the run ends.
    if (!l.fehler.isEmpty()) {
        frame::basemsgbox(l.fehler, frame::IconStop, kTitel);
        return std::nullopt;
    }
    GaebViewer v(setup, std::move(l.ausschreibung), l.seite);
    v.exec();
    if (v.abgebrochen())
        return std::nullopt;
    // The tender is copied into the result here, before the viewer that owns it is destroyed.
    return v.ausschreibung();
}

}  // namespace mivo::exchange::forms
