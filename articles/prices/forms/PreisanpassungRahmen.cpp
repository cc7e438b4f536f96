#include "articles/prices/forms/PreisanpassungRahmen.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "ui/base/Fortschritt.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace mivo::articles::prices {

PreisanpassungRahmen::PreisanpassungRahmen(db::Database& db, Artikelliste liste, PreisReiter::Seite seite, const QString& name,
                                           QString manuellForm, QWidget* parent)
    : QWidget(parent, Qt::Window), db_(db), liste_(std::move(liste)), manuellForm_(std::move(manuellForm)) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("Preisanpassung"));
    layout_ = new QVBoxLayout(this);
    reiter = new PreisReiter(seite, this, [this] { return liste_; });
    layout_->addWidget(reiter);

    auto* auswahl = new QGroupBox(this);
    auto* auswahlZeile = new QHBoxLayout(auswahl);
    nurAusgewaehlte = new QRadioButton(QStringLiteral("nur ausgewählte Artikel"), auswahl);
    alleArtikel = new QRadioButton(QStringLiteral("Alle Artikel dieses Ordners"), auswahl);
    nurAusgewaehlte->setChecked(true);
    auswahlZeile->addWidget(nurAusgewaehlte);
    auswahlZeile->addWidget(alleArtikel);
    layout_->addWidget(auswahl);
}

void PreisanpassungRahmen::knoepfeAnlegen() {
    auto* knoepfe = new QHBoxLayout;
    btnManuell = new QPushButton(QStringLiteral("Preise manuell anpassen"), this);
    btnManuell->setObjectName(QStringLiteral("btnManuell"));
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    knoepfe->addWidget(btnManuell);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnOk);
    knoepfe->addWidget(btnAbbrechen);
    layout_->addLayout(knoepfe);
    connect(btnManuell, &QPushButton::clicked, this, &PreisanpassungRahmen::manuell);
    connect(btnOk, &QPushButton::clicked, this, [this] { ok(); });
    connect(btnAbbrechen, &QPushButton::clicked, this, &QWidget::close);
}

bool PreisanpassungRahmen::laufen(bool alle, const std::function<PreisLauf(const Fortschritt&)>& lauf) {
    ui::Fortschritt fortschritt(this);
    fortschritt.setCaption(QStringLiteral("Artikel werden angepasst"));
    fortschritt.setMax(int(zuBearbeiten(liste_, alle).size()));
    const PreisLauf ergebnis = lauf([&](int erledigt, int) {
        fortschritt.setValue(erledigt);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    fortschritt.hide();
    if (!ergebnis.ok) {
        frame::basemsgbox(QStringLiteral("Die Preise wurden nicht angepasst; es wurde nichts gespeichert.\n") + ergebnis.fehler,
                          frame::IconStop, QStringLiteral("Preisanpassung"));
        return false;
    }
    frame::setStatusText(angepasstMeldung(ergebnis.angepasst));
    frame::appContext().refresh.laktualisieren = true;
    emit frame::appEvents().listRefreshRequested();
    close();
    return true;
}

void PreisanpassungRahmen::showEvent(QShowEvent* event) {
    // A caller's position (the form of the tab it replaces) counts; otherwise the form stands
    // like a dialog over its parent window, or the active one, inside the screen.
    if (!testAttribute(Qt::WA_Moved)) {
        QWidget* ueber = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
        if (ueber == this)
            ueber = nullptr;
        const QScreen* schirm = ueber ? ueber->screen() : screen();
        const QRect frei = schirm ? schirm->availableGeometry() : QRect();
        QRect r = frameGeometry();
        r.moveCenter(ueber && ueber->isVisible() ? ueber->frameGeometry().center() : frei.center());
        if (frei.isValid()) {
            r.moveRight(std::min(r.right(), frei.right()));
            r.moveBottom(std::min(r.bottom(), frei.bottom()));
            r.moveLeft(std::max(r.left(), frei.left()));
            r.moveTop(std::max(r.top(), frei.top()));
        }
        move(r.topLeft());
    }
    QWidget::showEvent(event);
}

void PreisanpassungRahmen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (btnAbbrechen)
            btnAbbrechen->click();
        else
            close();
        return;
    }
    QWidget::keyPressEvent(event);
}

namespace {
// The entry lists the two adjustments name for their manual prices.
constexpr const char* kManuellFormNames[] = {"preise", "preisevk"};
}  // namespace

void PreisanpassungRahmen::manuell() {
    const QVariant liste = alsArgument(liste_);
    close();
    nav::openEntryForm({manuellForm_, {liste}, true, false});
}

}  // namespace mivo::articles::prices
