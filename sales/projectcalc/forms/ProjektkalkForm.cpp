/*
 * Shows one project calculation as a window with a head, four tabs and three buttons, and leaves
 * calculating and storing to the `Projektkalkulation` it owns. The constructor opens the
 * calculation first and builds the widgets only when that succeeds; the boxes hang on the
 * position's row, so both cursors are placed before the binder refreshes. Switching tabs drives
 * the rest: the calculation tab is activated anew on each visit, the details tab saves first and
 * then builds or refreshes its line editor. The two imports add to the same calculation and bring
 * the calculation tab up to date when it is in front.
 */
#include "sales/projectcalc/forms/ProjektkalkForm.h"

#include "articles/bom/Zeilenliste.h"
#include "articles/bom/forms/Zeileneditor.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/nav/EntryForms.h"
#include "output/PrintContext.h"
#include "output/Programmkontext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/projectcalc/Kalkulationsdruck.h"
#include "sales/projectcalc/forms/KalkulationsSeite.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/LazyPage.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace mivo::sales::projectcalc::forms {

namespace F = mivo::fields;
namespace D = F::auftragdetail;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kTitel = QStringLiteral("mivo");

// The values are the tab indexes, so they must follow the order of the addTab calls in aufbauen();
// seiteAktiviert() and drucken() choose by them.
enum Seite { kLang = 0, kKalkulation = 1, kDetails = 2, kBemerkungen = 3 };

}  // namespace

ProjektkalkForm::ProjektkalkForm(const ui::FormSetup& setup, const ProjektkalkAufruf& aufruf, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("positionk"));
    // The calculation saves through the form: its callback runs saveall(), so a save started there
    // takes the same way as one started by the user.
    kalk_ = std::make_unique<Projektkalkulation>(session(), [this] { return saveall(); });
    oeffnung_ = kalk_->oeffnen(aufruf);
    // With any result but Offen the constructor ends here. The widget pointers stay null and
    // geoeffnet() stays false, so a caller has to look at oeffnung() or geoeffnet() before it
    // touches a box or a tab.
    if (oeffnung_ != ProjektkalkOeffnung::Offen)
        return;
    setMainCursor(kArtikel);
    setWindowTitle(kalk_->caption());
    titleLabel()->hide();
    aufbauen();
    // Both cursors must stand on the calculation's article and position before the refresh,
    // because the bound boxes read the row their cursor is on.
    session().cursor(kArtikel)->locateById(kalk_->artnid());
    session().cursor(kPosition)->locateById(kalk_->adtid());
    binder().refresh();
    resize(1020, 680);
    // init() gets the calculation's own read-only state, but the form's lreadonly(), asked
    // afterwards, decides what follows. nurLesen() then passes that result back to the
    // calculation, so both agree.
    geoeffnet_ = init(kalk_->lreadonly());
    if (lreadonly()) {
        kalk_->nurLesen();
        // Imports and the text editor would change the calculation; printing stays.
        for (ui::BaseButton* b : {materialKnopf, rechnungKnopf, textKnopf})
            b->setEnabled(false);
    }
}

// Defined here because the header only forward-declares ZeileneditorKontext, and a unique_ptr
// needs the complete type to delete it.
ProjektkalkForm::~ProjektkalkForm() = default;

void ProjektkalkForm::aufbauen() {
    ui::Binder& b = binder();
    // Makes a box bound to a field of the position row. The field name also serves as the object
    // name, so the box can be found by it.
    const auto box = [&](const char* field, int breite) {
        auto* t = new ui::BaseTextBox(this);
        t->setObjectName(n(field));
        t->setMaximumWidth(breite);
        b.bind(*t, kPosition, n(field));
        return t;
    };
    auto* kopf = new QGridLayout;
    kopf->addWidget(new ui::BaseLabel(QStringLiteral("Kalkulation-Nr."), this), 0, 0);
    nummer = box(D::adt_npos, 160);
    nummer->setInputLimit(20);
    nummer->setReadOnly(true);
    nummer->setFocusPolicy(Qt::NoFocus);
    kopf->addWidget(nummer, 0, 1);
    kopf->addWidget(new ui::BaseLabel(QStringLiteral("Kurzbezeichnung"), this), 1, 0);
    kurz = box(D::adt_cprodukt, 520);
    kopf->addWidget(kurz, 1, 1, 1, 3);
    kopf->addWidget(new ui::BaseLabel(QStringLiteral("Menge"), this), 2, 0);
    menge = box(D::adt_nmenge, 110);
    kopf->addWidget(menge, 2, 1);
    kopf->addWidget(new ui::BaseLabel(QStringLiteral("Liefertermin"), this), 2, 2, Qt::AlignRight);
    termin = box(D::adt_dldate, 110);
    kopf->addWidget(termin, 2, 3);
    kopf->setColumnStretch(4, 1);
    contentLayout()->addLayout(kopf);

    seiten = new QTabWidget(this);
    seiten->setObjectName(QStringLiteral("Pageframe1"));
    auto* langSeite = new QWidget(seiten);
    auto* ll = new QHBoxLayout(langSeite);
    lang = new ui::BaseEdit(langSeite);
    lang->setObjectName(n(D::adt_mpos));
    // Tab writes a tab into the long text here instead of moving the focus on.
    lang->setTabChangesFocus(false);
    b.bind(*lang, kPosition, n(D::adt_mpos));
    ll->addWidget(lang, 1);
    textKnopf = new ui::BaseButton(QStringLiteral("..."), langSeite);
    textKnopf->setObjectName(QStringLiteral("cmdText"));
    textKnopf->setToolTip(QStringLiteral("Text bearbeiten"));
    textKnopf->setFixedWidth(28);
    ll->addWidget(textKnopf, 0, Qt::AlignTop);
    seiten->addTab(langSeite, QStringLiteral("Langbezeichnung"));

    // The page keeps references to the form and to the calculation, so kalk_ has to exist before
    // aufbauen() runs.
    kalkSeite = new KalkulationsSeite(*this, *kalk_, seiten);
    seiten->addTab(kalkSeite, QStringLiteral("Kalkulation"));

    auto* detailSeite = new QWidget(seiten);
    detailSeite->setObjectName(QStringLiteral("Page6"));
    // The layout stays empty until the first visit to the tab, when seiteAktiviert() puts the line
    // editor into it.
    detailsLayout_ = new QVBoxLayout(detailSeite);
    detailsLayout_->setContentsMargins(0, 0, 0, 0);
    seiten->addTab(detailSeite, QStringLiteral("Details"));

    auto* bemSeite = new QWidget(seiten);
    auto* bl = new QVBoxLayout(bemSeite);
    bl->addWidget(new ui::BaseLabel(QStringLiteral("Bemerkung"), bemSeite));
    bemerkung = new ui::BaseEdit(bemSeite);
    bemerkung->setObjectName(n(D::adt_mbem));
    b.bind(*bemerkung, kPosition, n(D::adt_mbem));
    bl->addWidget(bemerkung, 1);
    seiten->addTab(bemSeite, QStringLiteral("Bemerkungen"));
    contentLayout()->addWidget(seiten, 1);

    auto* knoepfe = new QHBoxLayout;
    materialKnopf = new ui::BaseButton(QStringLiteral("Kalkulation aus Materialerf."), this);
    materialKnopf->setObjectName(QStringLiteral("cmdMaterial"));
    druckKnopf = new ui::BaseButton(QStringLiteral("Kalkulation drucken"), this);
    druckKnopf->setObjectName(QStringLiteral("cmdDrucken"));
    druckKnopf->setAlwaysEnabled(true);  // printing stays available on a locked project
    rechnungKnopf = new ui::BaseButton(QStringLiteral("Position Eingangsrechnung"), this);
    rechnungKnopf->setObjectName(QStringLiteral("cmdEingangsrechnung"));
    knoepfe->addWidget(materialKnopf);
    knoepfe->addWidget(druckKnopf);
    knoepfe->addWidget(rechnungKnopf);
    knoepfe->addStretch();
    contentLayout()->addLayout(knoepfe);

    // Connected after the tabs are in place: adding the first tab to a QTabWidget makes it current
    // and emits currentChanged, which would otherwise reach seiteAktiviert() while the form is
    // still being built.
    connect(seiten, &QTabWidget::currentChanged, this, [this](int i) { seiteAktiviert(i); });
    connect(textKnopf, &QPushButton::clicked, this, [this] { textBearbeiten(); });
    connect(druckKnopf, &QPushButton::clicked, this, [this] { drucken(); });
    connect(materialKnopf, &QPushButton::clicked, this, [this] { ausMaterialerfassung(); });
    connect(rechnungKnopf, &QPushButton::clicked, this, [this] { ausEingangsrechnung(); });
}

void ProjektkalkForm::seiteWaehlen(int index) {
    // QTabWidget emits no currentChanged when the index stays the same, so choosing the tab
    // already in front runs its activation directly. Otherwise the signal does it, and the
    // activation runs once in both cases.
    if (seiten->currentIndex() == index)
        seiteAktiviert(index);
    else
        seiten->setCurrentIndex(index);
}

void ProjektkalkForm::seiteAktiviert(int index) {
    if (index == kKalkulation) {
        kalkSeite->aktivieren();
        return;
    }
    if (index != kDetails)
        return;
    // The line editor works on stored data, so pending changes are saved first. If the save is
    // refused, the tab is in front but its editor is neither built nor refreshed; the next visit
    // tries again.
    if (!lreadonly() && !saveall())
        return;
    if (!details) {
        // The builder is fetched by name from a registry and may be absent. `details` then stays
        // null after the message, so a later visit asks the registry again.
        auto bauer = articles::bom::positionskalkSeiten().seitenBauer(QStringLiteral("stueckliste2"));
        if (!bauer) {
            frame::nichtVerfuegbar("stueckliste2", QStringLiteral("Die Stückliste ist nicht verfügbar."), frame::IconExclamation, kTitel);
            return;
        }
        // The context is kept in a member because later visits switch the flag in this same
        // object, which the editor was built with.
        editorKontext_ = std::make_unique<articles::bom::ZeileneditorKontext>(articles::bom::ZeileneditorKontext{*this, kalk_->artnid()});
        details = bauer(*editorKontext_, seiten->widget(kDetails));
        detailsLayout_->addWidget(details);
        // A read-only form passes its state on to the editor before the first activation, since
        // the editor did not exist yet when the form itself was initialised.
        if (lreadonly())
            ui::reinitReadOnly(details, true);
        details->aktivieren(true);
    } else {
        // The flag is down just for the refresh of a later visit and goes up again at the end of
        // both branches.
        editorKontext_->lnogridrefresh = false;
        details->auffrischen();
    }
    editorKontext_->lnogridrefresh = true;
}

// Opens the text form on the position's long text, then lets the calculation complete the short
// name. The refresh comes last, so that the bound boxes show what both steps left in the row.
void ProjektkalkForm::textBearbeiten() {
    nav::openEntryForm({QStringLiteral("text"), {kPosition + QLatin1Char('.') + n(D::adt_mpos)}, true, false});
    kalk_->kurzbezeichnungErgaenzen();
    binder().refresh();
}

// What is printed depends on the tab in front: the sums on "Kalkulation", the parts list on
// "Details", and a message on the other two. Unless the form is read-only it saves first, and a
// refused save prints nothing.
void ProjektkalkForm::drucken() {
    const int seite = seiten->currentIndex();
    if (seite != kKalkulation && seite != kDetails) {
        frame::basemsgbox(QStringLiteral("Kalkulation kann hier nicht gedruckt werden"), frame::IconExclamation, kTitel);
        return;
    }
    if (!lreadonly() && !saveall())
        return;
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    if (seite == kKalkulation) {
        // If the page has no sums yet, it is activated once to produce them. The second test is
        // needed because that activation can leave them empty as well.
        if (!kalkSeite->uebersicht())
            kalkSeite->aktivieren();
        if (kalkSeite->uebersicht())
            kalkulationDrucken(*kalk_, *kalkSeite->uebersicht(), druck);
        return;
    }
    // The parts list cursor exists only once something has opened it in this session; without it
    // nothing is printed.
    if (const db::Cursor* liste = session().cursor(articles::bom::kCurStueckliste))
        detailsDrucken(*liste, druck);
}

// Hands the calculation two callbacks: one asks the user for the source, the other shows progress
// in the window title, where an empty text brings back the plain caption. On another tab no update
// is needed, because the next visit to "Kalkulation" activates it anyway.
void ProjektkalkForm::ausMaterialerfassung() {
    const int neu = kalk_->ausMaterialerfassung(
        [this](qint64 kunde) -> qint64 {
            ui::LookupPickRequest r;
            r.ntype = 777;
            // The customer goes into the picker as a negative subtype: customer 4711 gives -4711,
            // no customer gives 0.
            r.subtype = kunde > 0 ? int(-kunde) : 0;
            r.parent = this;
            const std::optional<ui::LookupPick> wahl = ui::navigatorPick(r);
            return wahl ? wahl->id : 0;
        },
        [this](const QString& text) { setWindowTitle(text.isEmpty() ? kalk_->caption() : kalk_->caption() + QStringLiteral(" - ") + text); });
    if (neu > 0 && seiten->currentIndex() == kKalkulation)
        kalkSeite->aktivieren();
}

void ProjektkalkForm::ausEingangsrechnung() {
    // The picker's `pos` is handed on, not its `id`; the id only shows whether a real entry was
    // picked. A cancelled pick or an id of 0 gives no value.
    const int neu = kalk_->ausEingangsrechnung([this]() -> std::optional<qint64> {
        ui::LookupPickRequest r;
        r.ntype = 32;
        r.parent = this;
        const std::optional<ui::LookupPick> wahl = ui::navigatorPick(r);
        if (!wahl || wahl->id <= 0)
            return std::nullopt;
        return wahl->pos;
    });
    if (neu > 0 && seiten->currentIndex() == kKalkulation)
        kalkSeite->aktivieren();
}

bool ProjektkalkForm::beforeSave() {
    // A box still being typed in writes its value before the checks read it.
    for (ui::BoundControl* c : binder().controls()) {
        // Only the box with the focus can still hold unconfirmed typing. If it refuses its text,
        // the save stops here, before okVorbereiten() sees the row.
        if (auto* t = dynamic_cast<ui::BaseTextBox*>(c); t && t->hasFocus() && !t->confirm())
            return false;
        // The long texts are confirmed whether or not they have the focus, and they cannot stop
        // the save.
        if (auto* e = dynamic_cast<ui::BaseEdit*>(c))
            e->confirm();
    }
    return kalk_->okVorbereiten();
}

}  // namespace mivo::sales::projectcalc::forms
