#include "articles/forms/ArtikelForm.h"

#include "articles/forms/ArtikelBefehle.h"
#include "articles/forms/ArtikelSeitenrahmen.h"
#include "articles/forms/VpeSeite.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/Binder.h"
#include "ui/base/GridExtra.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace mivo::articles {

namespace F = mivo::fields;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }

// Folder type code of a kind's folders.
int ordnerTyp(int art) {
    switch (art) {
    case 1: return 62;
    case 2: return 63;
    case 5: return 64;
    case 3:
    case 4: return 0;
    default: return 2;
    }
}
}  // namespace

ArtikelForm::ArtikelForm(const ui::FormSetup& setup, const ArtikelAufruf& aufruf, bool nurLesen, ui::RightsCheck rechte,
                         QWidget* parent)
    : StandardForm2(setup, parent), rechte_(rechte) {
    setObjectName(QStringLiteral("artikel"));
    setWindowTitle(QStringLiteral("Artikel"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    globalLesen_ = frame::appContext().nav.lreadonly;

    oeffnung_ = artikelOeffnen(session(), aufruf, stand_);
    if (!oeffnung_.offen)
        return;
    setMainCursor(n(F::artikel::kTable));
    db::Cursor* a = session().cursor(n(F::artikel::kTable));
    if (!a || !a->locateById(oeffnung_.artnid)) {
        frame::basemsgbox(QStringLiteral("interner Fehler"));
        return;
    }
    if (stand_.ckey.isEmpty())
        stand_.ckey = frame::appContext().nav.akt_ckey;
    const int art = a->value(n(F::artikel::art_nfert)).toInt();

    ArtikelSeitenKontext kontext{*this, stand_};
    kontext.artnid = oeffnung_.artnid;
    kontext.subtype = aufruf.nsubtype != 0 ? aufruf.nsubtype : art;
    kontext.ntype = ordnerTyp(kontext.subtype);
    kontext.nkat = aufruf.nkat;
    kontext.lsperre = oeffnung_.lsperre;
    kontext.entfernteSeiten = oeffnung_.entfernteSeiten;
    kontext.innenSeite = oeffnung_.innenSeite;
    kontext.lagerSeitenAktiv = oeffnung_.lagerSeitenAktiv;
    seiten = new ArtikelSeitenrahmen(kontext, std::move(rechte), this);
    contentLayout()->addWidget(seiten->kopf());
    contentLayout()->addWidget(seiten, 1);
    seiten->seitenEntfernen(oeffnung_.entfernteSeiten);
    // The command buttons stand in the bottom row, before OK and Cancel.
    befehle = new ArtikelBefehle(*this, this);
    contentLayout()->addWidget(befehle->kalkulationZeilen());
    if (QLayout* aussen = layout())
        for (int i = 0; i < aussen->count(); ++i)
            if (auto* reihe = qobject_cast<QBoxLayout*>(aussen->itemAt(i)->layout()); reihe && reihe->indexOf(okButton()) >= 0)
                reihe->insertWidget(0, befehle);
    timer1 = new QTimer(this);
    timer1->setObjectName(QStringLiteral("Timer1"));
    timer1->setSingleShot(false);
    timer1->setInterval(1000);
    connect(timer1, &QTimer::timeout, this, [this] {
        timer1->stop();
        timer1->setInterval(0);
        if (kalkrefresh)
            kalkrefresh();
    });
    // No fixed minimum: one below what the pages need squeezes the description's text box and
    // its buttons together; the layout's own minimum, applied when it is first activated on
    // showing, keeps every control whole (measured here, before the first page is built, it
    // would be measured for nothing).
    resize(1007, 780);
    if (!oeffnung_.startSeite.isEmpty())
        seiten->zeigen(oeffnung_.startSeite);
    else if (aufruf.npage > 0 && aufruf.npage <= seiten->count())
        seiten->setCurrentIndex(aufruf.npage - 1);
    if (art == 4)  // a calculation works on its bill of material from the start
        seiten->aufbauen(QStringLiteral("Stückliste"));
    if (!oeffnung_.caption.isEmpty())
        setWindowTitle(oeffnung_.caption);
    if (oeffnung_.abbrechenGesperrt)
        cancelButton()->setEnabled(false);
    disconnect(cancelButton(), &QPushButton::clicked, this, nullptr);
    connect(cancelButton(), &QPushButton::clicked, this, [this] { abbrechen(); });

    // A locked article opens read-only like a form the opener asked to be read-only.
    if (!init(globalLesen_ || nurLesen || oeffnung_.lsperre))
        return;
    lsperre_ = oeffnung_.lsperre || lreadonly();
    seiten->kontext().lsperre = lsperre_;
    seiten->bemerkungMarkieren();
    geoeffnet_ = true;
}

ArtikelForm::~ArtikelForm() = default;

// A tall form placed below the screen's top would hide its OK row under the screen's edge; the
// pages built after the first show make it taller, so this runs after every resize as well.
void ArtikelForm::aufBildschirmHalten() {
    const QScreen* bildschirm = isVisible() ? screen() : nullptr;
    if (!bildschirm)
        return;
    const QRect frei = bildschirm->availableGeometry();
    const QRect rahmen = frameGeometry();
    if (rahmen.bottom() > frei.bottom())
        move(x(), y() - std::min(rahmen.bottom() - frei.bottom(), rahmen.top() - frei.top()));
}

void ArtikelForm::resizeEvent(QResizeEvent* event) {
    StandardForm2::resizeEvent(event);
    aufBildschirmHalten();
}

void ArtikelForm::showEvent(QShowEvent* event) {
    StandardForm2::showEvent(event);
    QTimer::singleShot(0, this, [this] { aufBildschirmHalten(); });
    if (!geoeffnet_)
        return;
    db::Cursor* a = session().cursor(n(F::artikel::kTable));
    if (!a || !a->locateById(oeffnung_.artnid))
        frame::basemsgbox(QStringLiteral("interner fehler"));
    binder().refresh();
    seiten->auffrischen();
    befehle->sichtbarkeit();
}

bool ArtikelForm::beforeSave() {
    if (ArtikelSeite* laser = seiten->inhalt(QStringLiteral("Laserkalkulation")); laser && !laser->okPruefen())
        return false;
    const qint64 gespeicherte = session().database()
                                    .scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ?", F::artikel::kTable, F::artikel::art_nid),
                                            {oeffnung_.artnid})
                                    .toLongLong();
    neu_ = gespeicherte == 0;
    const SpeicherErgebnis r = speichern(session(), stand_);
    if (!r.gespeichert) {
        binder().refresh();
        return false;  // the reason was told; the form keeps its edits
    }
    neuArtikel = r.neuArtikel;
    neuPreis = r.neuPreis;
    // The article's folder is made once it has its number; the standard OK stores its path.
    db::Cursor* a = session().cursor(n(F::artikel::kTable));
    if (a && a->locateById(oeffnung_.artnid)) {
        const int art = a->value(n(F::artikel::art_nfert)).toInt();
        const QString nummer = a->value(n(F::artikel::art_nnr)).toString().trimmed();
        if ((art == 0 || art == 1 || art == 2 || art == 5) && !nummer.isEmpty() && nummer != u"*NEU*") {
            if (ArtikelSeite* ordner = seiten->inhalt(QStringLiteral("Artikel-Ordner")))
                ordner->aktivieren(false);
            else
                seiten->aufbauen(QStringLiteral("Artikel-Ordner"));
        }
        // A calculation whose price follows its costing is costed again with what was saved.
        if (art == 4 && a->value(n(F::artikel::art_lvk)).toBool())
            if (ArtikelSeite* kalk = seiten->inhalt(QStringLiteral("Kalkulation")))
                kalk->aktivieren(false);
    }
    return true;
}

// The article is stored by its own save before the pipeline, which then finds nothing left and
// asks nobody for a list: the form asks the navigator itself, at once.
void ArtikelForm::afterSave() { frame::requestListAfterSave(neu_, oeffnung_.artnid); }

void ArtikelForm::neuberechnungPlanen(bool geaendert) {
    timer1->setInterval(1000);
    if (geaendert)
        timer1->start();
    else
        timer1->stop();
}

void ArtikelForm::gridZusatzSetzen(ui::BaseGrid& grid) {
    if (gridZusatzGrid_ == &grid && gridZusatz_)
        return;
    delete gridZusatz_.data();  // it serves one grid at a time
    gridZusatz_ = new ui::GridExtra(grid);
    gridZusatz_->setObjectName(QStringLiteral("Gridextra1"));
    gridZusatzGrid_ = &grid;
}

void ArtikelForm::nachUebernahme(const QString& kbez, const QString& name, const QString& teil, int art,
                                 const db::Value& nadtid) {
    db::Cursor* a = session().cursor(n(F::artikel::kTable));
    if (!a)
        return;
    // The copy wrote into the stored tables; the buffers read them again.
    for (const char* alias : {"stueckliste", "sollzeit", "masartikel"})
        if (db::Cursor* c = session().cursor(QString::fromUtf8(alias)); c && !c->hasPendingChanges())
            c->requery();
    a->requery();
    if (!a->locateById(oeffnung_.artnid))
        return;
    a->setValue(n(F::artikel::art_ckbez), kbez);
    a->setValue(n(F::artikel::art_cname), name);
    a->setValue(n(F::artikel::art_cteil), teil);
    a->setValue(n(F::artikel::art_nfert), art);
    a->setValue(n(F::artikel::art_nadtid), nadtid);
    saveall();
    for (const char* seite : {"Lohnkosten", "Stückliste", "Kalkulation"})
        if (ArtikelSeite* s = seiten->inhalt(QString::fromUtf8(seite)))
            s->aktivieren(false);
    a->locateById(oeffnung_.artnid);
    binder().refresh();
    seiten->auffrischen();
}

qint64 ArtikelForm::zweiteForm(qint64 id, qint64 ordner, int art, qint64 kunde, qint64 kopie, qint64 zeile) {
    ArtikelAufruf aufruf;
    aufruf.nid = id;
    aufruf.nkat = ordner;
    aufruf.nsubtype = art;
    aufruf.nadrid = kunde;
    aufruf.ncopy = id == 0 ? kopie : 0;
    aufruf.nstuid = zeile;
    ArtikelForm zweite(setup(), aufruf, false, rechte_);
    if (!zweite.geoeffnet())
        return 0;
    zweite.exec();
    return zweite.labort ? 0 : zweite.neuArtikel;
}

void ArtikelForm::vpeclick() {
    db::Cursor* vpe = session().cursor(QString::fromUtf8(VpeSeite::kAlias));
    if (!vpe || vpe->eof())
        return;
    const ui::LookupPicker& picker = ui::lookupPicker();
    if (!picker) {
        frame::nichtVerfuegbar("lookupPicker", QStringLiteral("nicht verfügbar"), 0, QStringLiteral("mivo"));
        return;
    }
    ui::LookupPickRequest r;
    r.ntype = 229;
    r.parent = this;
    const auto wahl = picker(r);
    if (!wahl || wahl->id <= 0)
        return;
    namespace V = F::verpackungseinheiten;
    const QVariant name = session().database().scalar(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", V::vpe_cbez, V::kTable, V::vpe_nid) +
            session().database().falseLiteral(),
        {wahl->id});
    if (!name.isValid())
        return;  // a unit that is gone leaves the row as it was
    vpe->setValue(QStringLiteral("suchen"), wahl->id);
    vpe->setValue(QStringLiteral("bezeichnung"), name.toString().trimmed());
    if (auto* seite = seiten->inhalt<VpeSeite>(QStringLiteral("VPE")))
        seite->grid->refresh();
}

bool ArtikelForm::abbrechen() {
    if (!cancelButton()->isEnabled() || cancelButton()->isHidden())
        return false;
    labort = true;
    neuArtikel = 0;
    neuPreis = Decimal();
    if (!cancelClick())
        return false;
    if (stand_.lneuerdatensatz && stand_.lsaved)
        abbruchNeuerArtikel(session(), stand_, oeffnung_.artnid);
    return true;
}

void ArtikelForm::closeBoxRequested() {
    abbrechen();  // refused for a copy, whose Cancel is disabled
}

void ArtikelForm::escapeConfirmed() {
    if (!cancelButton()->isEnabled())
        return;
    labort = true;
    StandardForm2::escapeConfirmed();
}

void ArtikelForm::unloadForm() {
    if (seiten)
        if (ArtikelSeite* laser = seiten->inhalt(QStringLiteral("Laserkalkulation")))
            laser->formSchliessen();
    StandardForm2::unloadForm();
    // The pages raise the global flag for a locked article; the form leaves it as it found it.
    frame::appContext().nav.lreadonly = globalLesen_;
}

}  // namespace mivo::articles
