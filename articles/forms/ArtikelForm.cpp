#include "articles/forms/ArtikelForm.h"

#include "articles/forms/ArtikelSeitenrahmen.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"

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
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("artikel"));
    setWindowTitle(QStringLiteral("Artikel"));
    // The description page needs this height for its text box and the buttons beside it.
    setMinimumSize(1007, 780);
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

void ArtikelForm::showEvent(QShowEvent* event) {
    StandardForm2::showEvent(event);
    if (!geoeffnet_)
        return;
    db::Cursor* a = session().cursor(n(F::artikel::kTable));
    if (!a || !a->locateById(oeffnung_.artnid))
        frame::basemsgbox(QStringLiteral("interner fehler"));
    binder().refresh();
    seiten->auffrischen();
}

bool ArtikelForm::beforeSave() {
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
    StandardForm2::unloadForm();
    // The pages raise the global flag for a locked article; the form leaves it as it found it.
    frame::appContext().nav.lreadonly = globalLesen_;
}

}  // namespace mivo::articles
