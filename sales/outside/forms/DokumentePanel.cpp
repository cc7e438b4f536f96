#include "sales/outside/forms/DokumentePanel.h"

#include "frame/core/AppContext.h"
#include "masters/ArchivBruecke.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/editor/PositionBefehle.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/outside/Anhangordner.h"
#include "sales/outside/Belegablage.h"
#include "sales/outside/DokVerschieben.h"
#include "sales/outside/Dokumentlisten.h"
#include "schema/Fields.h"
#include "ui/base/BaseAnhang.h"
#include "ui/base/BaseButton.h"
#include "ui/base/StandardForm2.h"

#include <QDir>
#include <QHBoxLayout>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace mivo::sales::outside::forms {

namespace A = mivo::fields::auftrag;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
// The case's row in the form's session, beside the document's.
const QString kVorgang = QStringLiteral("Vorgang");
const QString kManhang = QStringLiteral("manhang");

bool archivTyp(int typ) {
    static const int typen[] = {9, 10, 11, 13, 14, 51, 53};
    return std::find(std::begin(typen), std::end(typen), typ) != std::end(typen);
}
}  // namespace

DokumentePanel::DokumentePanel(sales::forms::BelegSeitenKontext& kontext, QWidget* parent)
    : BelegSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("dokumente"));
    QVBoxLayout* seite = flach();
    seite->setContentsMargins(4, 4, 4, 4);
    auto* knoepfe = new QHBoxLayout;
    auto knopf = [&](const char* name, const char* text, QStyle::StandardPixmap bild, auto slot) {
        ui::BaseButton* b = ui::addRowButton(knoepfe, this, n(text), slot);
        b->setObjectName(n(name));
        b->setIcon(style()->standardIcon(bild));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    eloAnzeigen = knopf("Basebutton7", "ELO-Dokumente anzeigen", QStyle::SP_DirOpenIcon, &DokumentePanel::anzeigen);
    eloVerschlagworten =
        knopf("Basebutton1", "ELO-Dokument verschlagworten", QStyle::SP_DialogSaveButton, &DokumentePanel::verschlagworten);
    eloStruktur = knopf("Basebutton2", "ELO-Struktur anlegen", QStyle::SP_FileDialogNewFolder, &DokumentePanel::strukturAnlegen);
    // Showing the archive and making its folders change nothing of the document.
    eloAnzeigen->setAlwaysEnabled(true);
    eloStruktur->setAlwaysEnabled(true);
    knoepfe->addStretch(1);
    seite->addLayout(knoepfe);

    seiten_ = new QTabWidget(this);
    seiten_->setObjectName(QStringLiteral("Basepageframe1"));
    auto innen = [this](const char* name, const char* caption) {
        auto* w = new QWidget(seiten_);
        w->setObjectName(n(name));
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(2, 2, 2, 2);
        seiten_->addTab(w, n(caption));
        return w;
    };
    kaufmaennisch_ = innen("Page1", "kaufmännische Dokumente");
    technisch_ = innen("Page3", "technische Dokumente");
    postausgang_ = innen("Page2", "Postausgang");
    seite->addWidget(seiten_, 1);

    auto leiste = [this](QWidget* s, int richtung, const char* kopieren, const char* verschieben) {
        auto* unten = new QHBoxLayout;
        ui::BaseButton* c = ui::addRowButton(unten, s, n(kopieren), [this, richtung] { uebertragen(richtung, false); });
        c->setObjectName(QStringLiteral("Command2"));
        ui::BaseButton* m = ui::addRowButton(unten, s, n(verschieben), [this, richtung] { uebertragen(richtung, true); });
        m->setObjectName(QStringLiteral("Command1"));
        unten->addStretch(1);
        static_cast<QVBoxLayout*>(s->layout())->addLayout(unten);
    };
    leiste(kaufmaennisch_, 1, "In tech. Dokumente kopieren", "In tech. Dokumente verschieben");
    leiste(technisch_, 2, "In kauf. Dokumente kopieren", "In kauf. Dokumente verschieben");
    connect(seiten_, &QTabWidget::currentChanged, this, [this] { innenAktivieren(); });
}

ui::BaseAnhang* DokumentePanel::anhang(int seite) const {
    const QWidget* w = seite == 0 ? kaufmaennisch_ : seite == 1 ? technisch_ : postausgang_;
    return w ? w->findChild<ui::BaseAnhang*>() : nullptr;
}

ui::BaseAnhang* DokumentePanel::panel(QWidget* seite) {
    if (auto* p = seite->findChild<ui::BaseAnhang*>())
        return p;
    auto* p = new ui::BaseAnhang(kontext_.form, seite);
    p->setObjectName(QStringLiteral("baseanhang1"));
    // The transfer buttons keep their strip below the list.
    static_cast<QVBoxLayout*>(seite->layout())->insertWidget(0, p, 1);
    return p;
}

void DokumentePanel::aktivieren(bool) {
    frame::AppContext& ctx = frame::appContext();
    // Users who may not see sales prices keep only the technical documents.
    if (ctx.user.ldarfnichtpreis) {
        for (QWidget* w : {kaufmaennisch_, postausgang_})
            if (const int i = seiten_->indexOf(w); i >= 0)
                seiten_->removeTab(i);
    }
    const bool archiv = archivTyp(ctx.nav.akt_ntyp);
    for (ui::BaseButton* b : {eloAnzeigen, eloVerschlagworten, eloStruktur})
        b->setEnabled(archiv);
    innenAktivieren();
}

void DokumentePanel::auffrischen() {
    for (int i = 0; i < 3; ++i)
        if (ui::BaseAnhang* p = anhang(i))
            p->reload();
}

void DokumentePanel::innenAktivieren() {
    QWidget* aktuell = seiten_->currentWidget();
    if (!aktuell)
        return;
    SalesDocument& doc = kontext_.doc;
    db::Cursor& a = doc.auftrag();
    const qint64 id = a.value(n(A::auf_nid)).toInt();
    if (aktuell == postausgang_) {
        ui::BaseAnhang* p = panel(postausgang_);
        kontext_.form.setProperty(kManhang.toUtf8().constData(), postausgang(doc.database(), id));
        const QString ordner = belegAnhangOrdner(id);
        QDir().mkpath(ordner);
        p->setFolder(ordner);
        p->setControlSource(kManhang);
        p->setVisible(true);
        return;
    }
    const bool kauf = aktuell == kaufmaennisch_;
    // A document of a case shows the case's lists.
    qint64 quelle = id;
    QString alias = n(SalesDocument::kAuftrag);
    if (const qint64 vorgang = vorgangVon(doc.database(), a.value(n(A::auf_cvorgang)).toString().trimmed()); vorgang != 0) {
        db::DataSession& s = doc.session();
        db::Cursor* c = s.cursor(kVorgang);
        if (!c || c->value(n(A::auf_nid)).toInt() != vorgang) {
            if (c && !c->hasPendingChanges())
                s.close(kVorgang);
            if (!s.cursor(kVorgang))
                s.openTable(n(A::kTable), kVorgang, db::OpenSpec::byKey(n(A::auf_nid), vorgang)).first();
        }
        if (db::Cursor* v = s.cursor(kVorgang); v && !v->eof()) {
            quelle = vorgang;
            alias = kVorgang;
        }
    }
    ui::BaseAnhang* p = panel(aktuell);
    const QString ordner = belegAnhangOrdner(quelle);
    QDir().mkpath(ordner);
    p->setFolder(ordner);
    p->setControlSource(alias + u'.' + n(kauf ? A::auf_manhang : A::auf_manhang2));
    const int art = a.value(n(A::auf_nstatus)).toInt();
    p->elo = kauf && (art == belegart::kAuftrag || art == belegart::kRechnung);
    p->setVisible(true);
}

void DokumentePanel::uebertragen(int richtung, bool verschieben) {
    if (kontext_.form.lreadonly())
        return;
    if (dokVerschieben(kontext_.doc, richtung, verschieben, sales::standardUmgebung().liste))
        kontext_.form.setLchangedreally(true);
    innenAktivieren();
}

void DokumentePanel::anzeigen() {
    db::Cursor& a = kontext_.doc.auftrag();
    masters::archivAnzeigen(belegArchivArgument(frame::appContext().nav.akt_ntyp, a.value(n(A::auf_nid)).toInt(),
                                                a.value(n(A::auf_cfaufnr)).toString(), a.value(n(A::auf_nadrid)).toInt()));
}

void DokumentePanel::strukturAnlegen() {
    db::Cursor& a = kontext_.doc.auftrag();
    if (frame::appContext().nav.akt_ntyp == belegart::kAuftrag)
        masters::elostruktur(a.value(n(A::auf_nid)).toInt(), 4);
    else
        masters::elostruktur(a.value(n(A::auf_nadrid)).toInt(), 1);
}

void DokumentePanel::verschlagworten() {
    if (kontext_.form.lreadonly())
        return;
    const frame::AppContext& ctx = frame::appContext();
    BelegVerschlagworten v;
    v.warteMs = warteMs;
    v.tempOrdner = ctx.paths.ctempdir;
    eloVerschlagworten->setEnabled(false);  // one filing at a time
    v.starten(kontext_.doc, ctx.nav.akt_ntyp, ctx.nav.akt_ckategorie, this, [this](const BelegVerschlagworten::Ergebnis& e) {
        eloVerschlagworten->setEnabled(true);
        if (e.ausgang == masters::Verschlagwortung::Angehaengt)
            kontext_.form.setLchangedreally(true);
        if (const int i = seiten_->indexOf(kaufmaennisch_); i >= 0) {
            if (seiten_->currentIndex() == i)
                innenAktivieren();
            else
                seiten_->setCurrentIndex(i);
        }
    });
}

}  // namespace mivo::sales::outside::forms
