#include "office/forms/ProjektForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "office/forms/ProjektKopf.h"
#include "office/forms/ProjektKopfaktionen.h"
#include "office/forms/ProjektSeite.h"
#include "office/forms/ProjektSeiten.h"
#include "office/projects/Projekt.h"
#include "office/projects/ProjektOeffnen.h"
#include "office/projects/ProjektOk.h"
#include "office/projects/ProjektSpeichern.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/Binder.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace A = mivo::fields::auftrag;
namespace P = mivo::fields::person;
namespace pj = office::projects;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

ui::FormSetup inSitzung(ui::FormSetup setup, pj::Projekt& p) {
    return ui::inSitzung(std::move(setup), p.session(), p.database(), QStringLiteral("projekt"));
}

// The stamps' persons follow the project row after a save.
void personZeigen(pj::Projekt& p, const char* alias, const char* feld) {
    db::Cursor* c = p.findCursor(alias);
    if (!c)
        return;
    c->requery(db::OpenSpec::byKey(n(P::per_nid), p.auftrag().value(n(feld)).toInt()));
    c->first();
}

}  // namespace

ProjektForm::ProjektForm(const ui::FormSetup& setup, std::unique_ptr<pj::Projekt> projekt, QWidget* parent)
    : StandardForm2(inSitzung(setup, *projekt), parent), projekt_(std::move(projekt)) {
    setObjectName(QStringLiteral("projekt"));
    setMainCursor(n(pj::Projekt::kAuftrag));
    leiterBeimOeffnen_ = projekt_->auftrag().value(n(A::auf_nbearb)).toInt();
    aufbauen();
    geoeffnet_ = init(projekt_->lreadonly || frame::appContext().nav.lreadonly);
    if (!geoeffnet_)
        return;
    kopf->setLesend(lreadonly());
    kopf->zeigen();
    if (auto* bezeichnung = findChild<QWidget*>(n(A::auf_cbetreff)))
        bezeichnung->setFocus(Qt::OtherFocusReason);
}

ProjektForm::~ProjektForm() = default;

void ProjektForm::aufbauen() {
    const QString titel = pj::projektTitel(*projekt_);
    setWindowTitle(titel);
    titleLabel()->setText(titel);
    if (projekt_->unterprojekt) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0, 128, 192));
        setPalette(pal);
    }
    auto* oben = new QHBoxLayout;
    kopf = new ProjektKopf(*projekt_, binder(), [this] { return speichern(); }, this);
    oben->addWidget(kopf, 1);
    ProjektKopfaktionen* aktionen = erzeugeKopfaktionen(*projekt_, this);
    connect(aktionen, &ProjektKopfaktionen::gehandelt, this, [this, aktionen] {
        binder().refresh();
        kopf->zeigen();
        aktionen->aktualisieren();
    });
    oben->addWidget(aktionen, 0, Qt::AlignTop);
    contentLayout()->addLayout(oben);

    seiten = new QTabWidget(this);
    seiten->setObjectName(QStringLiteral("seiten"));
    // Only the data page is built now; each other page when it is first shown or asked for
    // (building and measuring all twelve was most of the opening). A page fills its boxes from
    // the project's buffers when it is built, so what it shows is what the save writes.
    for (int nr = 1; nr <= kSeitenAnzahl; ++nr) {
        if (nr == kSeiteUnterprojekte && projekt_->unterprojekt)
            continue;  // a sub-project has no sub-projects
        // The first page goes straight into its tab: no stand-in to swap for it.
        ProjektSeite* seite = seiten_.empty() ? neueSeite(nr) : nullptr;
        seiten_.emplace_back(nr, seite);
        seiten->addTab(seite ? static_cast<QWidget*>(seite) : new QWidget(seiten), seitenTitel(nr));
    }
    contentLayout()->addWidget(seiten, 1);
    connect(seiten, &QTabWidget::currentChanged, this, &ProjektForm::seiteGewechselt);
    aktuell_ = seiten->currentIndex();
    if (!seiten_.empty())
        seiten_.front().second->aktivieren();
    resize(1280, 800);
}

ProjektSeite* ProjektForm::neueSeite(int nr) {
    std::unique_ptr<ProjektSeite> s = erzeugeSeite(nr, *projekt_, seiten);
    s->setObjectName(QStringLiteral("seite%1").arg(nr));
    // One built after the form's start follows the form's read-only state (the start does the first).
    if (lreadonly())
        ui::reinitReadOnly(s.get(), true);
    return s.release();
}

ProjektSeite* ProjektForm::bauen(std::size_t tab) {
    auto& [nr, seite] = seiten_.at(tab);
    if (seite)
        return seite;
    std::unique_ptr<ProjektSeite> s(neueSeite(nr));
    QWidget* platzhalter = seiten->widget(int(tab));
    {
        // The page takes its stand-in's place; the tab shown stays the same.
        const QSignalBlocker still(seiten);
        const int aktuell = seiten->currentIndex();
        seiten->removeTab(int(tab));
        seiten->insertTab(int(tab), s.get(), seitenTitel(nr));
        seiten->setCurrentIndex(aktuell);
    }
    platzhalter->hide();
    platzhalter->deleteLater();
    seite = s.release();
    return seite;
}

ProjektSeite* ProjektForm::seite(int nr) {
    for (std::size_t i = 0; i < seiten_.size(); ++i)
        if (seiten_[i].first == nr)
            return bauen(i);
    return nullptr;
}

void ProjektForm::seiteGewechselt(int index) {
    if (index == aktuell_)
        return;
    if (aktuell_ >= 0 && aktuell_ < int(seiten_.size()) && seiten_[std::size_t(aktuell_)].second &&
        !seiten_[std::size_t(aktuell_)].second->verlassen()) {
        // The page's own check failed and told the user: it stays current.
        const QSignalBlocker block(seiten);
        seiten->setCurrentIndex(aktuell_);
        return;
    }
    aktuell_ = index;
    if (index < 0 || index >= int(seiten_.size()))
        return;
    // The important-notes window belongs to the data page only.
    if (seiten_[std::size_t(index)].first != 1)
        setSubform(nullptr);
    bauen(std::size_t(index))->aktivieren();
}

void ProjektForm::gespeichertZeigen() {
    personZeigen(*projekt_, pj::Projekt::kLetztuser, A::auf_nuser);
    personZeigen(*projekt_, pj::Projekt::kErstuser, A::auf_nerstuser);
    projekt_->auftrag().locateById(projekt_->aufnid);
    lsaved = true;
    binder().refresh();
    kopf->zeigen();
    const QString titel = pj::projektTitel(*projekt_);
    setWindowTitle(titel);
    titleLabel()->setText(titel);
    for (const auto& [tab, s] : seiten_)
        if (s)  // a page built later shows the saved state anyway
            s->gespeichert();
}

bool ProjektForm::sperreGilt() {
    // A broken lock connection is noticed here at the latest: someone else may hold the project.
    const bool bekannt = lockLost();
    if (setup().locks)
        setup().locks->checkConnection();
    if (!lockLost())
        return true;
    if (bekannt)
        frame::basemsgbox(frame::lockLostMessage(), frame::IconStop, QStringLiteral("Speichern"));
    return false;
}

bool ProjektForm::speichern() {
    const bool neu = projekt_->nid == 0;
    if (!sperreGilt() || !pj::projektSpeichern(*projekt_))
        return false;
    gespeichertMelden(neu, projekt_->nid);
    gespeichertZeigen();
    return true;
}

bool ProjektForm::beforeSave() {
    setSubform(nullptr);
    if (aktuell_ >= 0 && aktuell_ < int(seiten_.size()) && seiten_[std::size_t(aktuell_)].second &&
        !seiten_[std::size_t(aktuell_)].second->verlassen())
        return false;
    const bool neu = projekt_->nid == 0;
    if (!sperreGilt() || !pj::projektOk(*projekt_, leiterBeimOeffnen_))
        return false;
    leiterBeimOeffnen_ = projekt_->auftrag().value(n(A::auf_nbearb)).toInt();
    gespeichertMelden(neu, projekt_->nid);
    gespeichertZeigen();
    return true;
}

void ProjektForm::unloadForm() {
    frame::AppContext& ctx = frame::appContext();
    ctx.nav.lreadonly = false;
    ctx.refresh.lbaumaktualisieren = false;
    StandardForm2::unloadForm();
    // Started to take over an archive entry: the program ends with the form.
    if (ctx.run.lbeenden)
        QCoreApplication::quit();
}

}  // namespace mivo::office::forms
