/*
 * Runs the import dialog for article lists: it collects file, supplier, folders and the material
 * switch, hands them to artikelImportieren and turns the result into a message and a closed or
 * open form. The import runs inside ok; its progress callback pumps events, and that is how Esc or
 * the close box reach anhalten in the meantime. A set stop_ makes the callback return false. The
 * pointer fortschritt_ doubles as the running flag, so it is set and cleared around the import
 * call.
 */
#include "articles/forms/Artikelimport.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/Fortschritt.h"
#include "ui/base/KatTreeView.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace F = mivo::fields;

namespace mivo::articles {

void nebenDieForm(QWidget& fenster, const QWidget& form) {
    const QScreen* bildschirm = form.screen();
    if (!bildschirm)
        return;
    const QRect platz = bildschirm->availableGeometry();
    const QRect f = form.frameGeometry();
    const QSize g = fenster.frameGeometry().size();
    constexpr int abstand = 8;
    const int mitteX = f.center().x() - g.width() / 2;
    const int mitteY = f.center().y() - g.height() / 2;
    // QRect::bottom and right name the last pixel inside, hence the + 1. A form with top 200 and
    // height 520 has bottom 719, so a window below it starts at 719 + 1 + 8 = 728 and leaves 8
    // pixels free.
    const QPoint orte[] = {{mitteX, f.bottom() + 1 + abstand},
                           {mitteX, f.top() - abstand - g.height()},
                           {f.right() + 1 + abstand, mitteY},
                           {f.left() - abstand - g.width(), mitteY}};
    const auto inPlatz = [&](QPoint p) {
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow; a window wider than the screen then sits at the left edge.
        p.setX(std::clamp(p.x(), platz.left(), std::max(platz.left(), platz.right() + 1 - g.width())));
        p.setY(std::clamp(p.y(), platz.top(), std::max(platz.top(), platz.bottom() + 1 - g.height())));
        return p;
    };
    // The first free side; on a screen too small for any, the side that covers the least.
    QPoint beste = inPlatz(orte[0]);
    // -1 means no side tried yet, so the first one is taken whatever it covers. Later ones must
    // cover strictly less, which lets the earlier side win a tie.
    qint64 besteFlaeche = -1;
    for (const QPoint& ort : orte) {
        // A side without enough room is pushed back onto the screen and so may overlap the form;
        // the overlap area measures that.
        const QPoint p = inPlatz(ort);
        const QRect ueber = QRect(p, g).intersected(f);
        const qint64 flaeche = ueber.isEmpty() ? 0 : qint64(ueber.width()) * ueber.height();
        if (besteFlaeche < 0 || flaeche < besteFlaeche) {
            beste = p;
            besteFlaeche = flaeche;
        }
        if (flaeche == 0)
            break;
    }
    fenster.move(beste);
}

Artikelimport::Artikelimport(const ui::FormSetup& setup, int eintragTyp, bool nurDatanorm, QWidget* parent)
    : StandardForm(setup, parent), eintragTyp_(eintragTyp), nurDatanorm_(nurDatanorm) {
    setObjectName(QString::fromUtf8(nurDatanorm ? kNameDatanorm : kName));
    setWindowTitle(nurDatanorm ? QStringLiteral("DATANORM-Import") : QStringLiteral("Artikel-Import"));
    setModal(true);
    auto* haupt = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    haupt->addLayout(g);
    g->addWidget(new QLabel(QStringLiteral("Datei"), this), 0, 0);
    auto* dateiZeile = new QHBoxLayout;
    datei_ = new QLineEdit(this);
    auto* waehlen = new QPushButton(QStringLiteral("..."), this);
    waehlen->setFixedWidth(32);
    dateiZeile->addWidget(datei_);
    dateiZeile->addWidget(waehlen);
    g->addLayout(dateiZeile, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Lieferant"), this), 1, 0);
    lieferant_ = new ui::BaseComboText(this);
    lieferant_->settings.ntype = 1;
    lieferant_->settings.canzeigefeld = F::adresse::adr_cmatch;
    g->addWidget(lieferant_, 1, 1);
    baum_ = new ui::KatTreeView(*this, ui::loggedInUserRights(), this);
    baum_->ntype = eintragTyp;
    haupt->addWidget(baum_, 10);
    material_ = new QCheckBox(QStringLiteral("Material in Kurz-und Langtext der Artikel übernehmen"), this);
    material_->setChecked(frame::getsetting(QStringLiteral("exlImportMatinBez"), QStringLiteral("1")).toString() == u"1");
    haupt->addWidget(material_);
    status_ = new QLabel(QStringLiteral("Import läuft...."), this);
    status_->setVisible(false);
    haupt->addWidget(status_);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    abbrechen_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(ok_);
    knoepfe->addWidget(abbrechen_);
    haupt->addStretch(1);
    haupt->addLayout(knoepfe);

    connect(waehlen, &QPushButton::clicked, this, [this] {
        const QString f = frame::dateiOeffnen(this, QStringLiteral("Datei"), datei_->text(),
                                              nurDatanorm_ ? QStringLiteral("DATANORM-Dateien (*.001);;Alle Dateien (*)")
                                                           : QStringLiteral("Artikellisten (*.xls *.xlsx *.001);;Alle Dateien (*)"));
        if (!f.isEmpty())
            datei_->setText(f);
    });
    // setChecked does not raise clicked, so loading the setting does not write it back. The choice
    // is stored at once and survives a cancelled form.
    connect(material_, &QCheckBox::clicked, this, [](bool on) {
        frame::savesetting(QStringLiteral("exlImportMatinBez"), on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(ok_, &QPushButton::clicked, this, &Artikelimport::ok);
    connect(abbrechen_, &QPushButton::clicked, this, &Artikelimport::reject);
    baum_->start(0);
    // Without folders of the type the tree is hidden and the form keeps to its boxes.
    resize(560, baum_->isHidden() ? 180 : 520);
}

void Artikelimport::ok() {
    const QString datei = datei_->text().trimmed();
    if (datei.isEmpty() || importLaeuft())
        return;
    // The DATANORM import refuses a workbook as the article import refuses an unknown kind.
    if (nurDatanorm_ && QFileInfo(datei).suffix() != u"001") {
        frame::basemsgbox(QStringLiteral("Format nicht unterstützt"), frame::IconStop);
        return;
    }
    ImportEinstellungen e;
    e.lieferant = lieferant_->value();
    e.eintragTyp = eintragTyp_;
    e.ordner = baum_->filing().filedFolders();
    e.materialInBezeichnung = material_->isChecked();

    // The wait window and Esc for the time of the import; Esc on either window asks.
    ui::Fortschritt fenster(this);
    fenster.setCaption(QStringLiteral("Import läuft...."));
    nebenDieForm(fenster, *this);
    qApp->installEventFilter(this);
    // A stop left over from an earlier try would end this import at its first progress call.
    stop_.clear();
    // From here importLaeuft is true. The window lives on the stack, so the pointer must be null
    // again before ok returns.
    fortschritt_ = &fenster;
    e.fortschritt = [this, &fenster](int fertig, int alle) {
        if (fertig == 0)
            fenster.setMax(alle);
        fenster.setValue(fertig);
        // The caption names the row in work, the status label the rows done: with 0 of 50 done
        // they read "Zeile 1 von 50" and "0/50".
        fenster.setCaption2(QStringLiteral("Zeile %1 von %2").arg(fertig + 1).arg(alle));
        status_->setText(QStringLiteral("%1/%2").arg(fertig).arg(alle));
        // Esc and the close box come through here, between two rows.
        QApplication::processEvents();
        return !stop_.isSet();
    };
    // processEvents also delivers mouse clicks, so both buttons are locked: OK can't start a
    // second import and Abbrechen can't close the form under the running one.
    ok_->setEnabled(false);
    abbrechen_->setEnabled(false);
    status_->setText(QStringLiteral("Import läuft...."));
    status_->setVisible(true);
    ergebnis_ = artikelImportieren(session(), datei, e);
    // Undone before a message box opens, so Esc there is an ordinary key again.
    qApp->removeEventFilter(this);
    fortschritt_ = nullptr;
    ok_->setEnabled(true);
    abbrechen_->setEnabled(true);
    status_->setVisible(false);
    switch (ergebnis_.status) {
    case ImportStatus::Fertig:
        accept();
        return;
    // Two kinds of refusal share this status and are told apart by the message text, so that
    // wording must stay the same in the importer.
    case ImportStatus::Abgewiesen:
        frame::basemsgbox(ergebnis_.meldung, frame::IconStop);
        // A refused file kind keeps the form open; missing header columns close it.
        if (ergebnis_.meldung != u"Format nicht unterstützt")
            accept();
        return;
    case ImportStatus::Fehler:
        frame::basemsgbox(ergebnis_.meldung + QStringLiteral("\nEs wurde nichts importiert."), frame::IconStop);
        return;
    case ImportStatus::Angehalten:
        // Taken back as a whole: the form stays open for another try.
        frame::basemsgbox(QStringLiteral("Vorgang gestoppt\n") + ergebnis_.meldung, frame::IconExclamation,
                          QStringLiteral("Stop"));
        return;
    }
}

void Artikelimport::anhalten() {
    if (!importLaeuft() || stop_.isSet() || fragt_)
        return;
    // While the question is open events go on, and a second Esc or close request would come back
    // in here; the flag turns it away.
    fragt_ = true;
    frame::stopit(stop_);
    fragt_ = false;
}

bool Artikelimport::eventFilter(QObject* watched, QEvent* event) {
    // Esc in the form or in the wait window; the stop question handles its own keys.
    if (importLaeuft() && !fragt_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            anhalten();
            // Consumed, so that the dialog does not treat Esc as cancel and close during the
            // import.
            return true;
        }
    }
    return StandardForm::eventFilter(watched, event);
}

void Artikelimport::closeBoxRequested() {
    // The import's transaction is open: closing now asks to stop it instead.
    if (importLaeuft()) {
        anhalten();
        return;
    }
    StandardForm::closeBoxRequested();
}

}  // namespace mivo::articles
