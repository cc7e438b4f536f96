/*
 * Builds and drives the strip of production state boxes, completion figures, hours, classification
 * and command buttons that accompanies an open position. The constructor creates the widgets and
 * files them in maps under a field or button name. einrichten then binds the fields to the
 * session's cursors and decides what is visible, and auffrischen sets the enabling, hours, radio
 * buttons and colours from the current row. Both look widgets up by key and use the result
 * directly, so a key must have been created in the constructor first. User actions work on the
 * shared PositionEdit, and geaendert tells the surrounding page when other controls may have to
 * follow.
 */
#include "sales/positions/forms/PositionKopfleiste.h"

#include "sales/positions/forms/MerkmaleDialog.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/positions/editor/Editorbefehle.h"
#include "sales/positions/editor/Fertigungsstatus.h"
#include "sales/positions/editor/Herkunftslink.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/Positionsdaten.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

#include <QApplication>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace F = mivo::fields;
namespace P = F::auftragdetail;
namespace Z = F::adtzusatz;

namespace {

// Turns a field constant into the QString that serves as map key, object name and cursor field
// name alike, so that the three agree.
QString n(const char* name) { return QString::fromUtf8(name); }
// Cursor aliases in the session. The position cursor carries most of the fields here; the zusatz
// cursor may be absent or without a row, so it is tested before it is bound or read.
const QString kPos = QString::fromLatin1(PositionEdit::kPosition);
const QString kZusatz = QString::fromLatin1(PositionEdit::kZusatz);

// Keeps the colour chooser in a function-local static, created on first use. Returning a reference
// lets setFarbwahl replace it, and the one chooser serves all strips of the process.
std::function<std::optional<QColor>(const QColor&)>& farbwahl() {
    static std::function<std::optional<QColor>(const QColor&)> w = [](const QColor& vorher) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(vorher, QApplication::activeWindow());
        // A cancelled QColorDialog yields an invalid colour. It becomes nullopt here, so that
        // callers can tell cancelling from choosing black.
        if (!c.isValid())
            return std::nullopt;
        return c;
    };
    return w;
}

// Colour numbers are stored as red + 256 green + 65536 blue.
QColor alsFarbe(qint64 zahl) { return QColor(int(zahl & 0xff), int((zahl >> 8) & 0xff), int((zahl >> 16) & 0xff)); }
// Inverse of alsFarbe; alpha is dropped. Red 255, green 128, blue 0 gives 255 + 256 * 128 + 0 =
// 33023, and alsFarbe takes 33023 apart into 255, 128 and 0 again.
qint64 alsZahl(const QColor& c) { return qint64(c.red()) + 256 * qint64(c.green()) + 65536 * qint64(c.blue()); }

const QString kProdTipp = QStringLiteral(
    "\"Fenster,Türen,Fassaden,Wintergärten,Vordächer,Windfänge,Balkongeländer,Treppengeländer,Brüstungsgeländer,Handläufe,"
    "Zaunfelder,Tore,Zaunanlagen(Tor&Zaun),Abdeckungen,Treppen,Unterkonstruktion,Fenstergitter, Gittertüren, "
    "Blechkonstruktionen, Service\"");

// One row of the constructor's table of state boxes. The field name becomes the box's key and
// object name; an empty tip leaves the box without a tooltip.
struct Status {
    const char* feld;
    const char* text;
    const char* tip;
};

}  // namespace

// Replaces the chooser for all strips until it is set again. The function passed must be callable,
// because farbeWaehlen calls it without testing it.
void PositionKopfleiste::setFarbwahl(std::function<std::optional<QColor>(const QColor&)> wahl) { farbwahl() = std::move(wahl); }

// Creates a box with the strip as its first parent; adding it to a group box's layout later moves
// it under that group box. The field name must be unique among the boxes, since a second insert
// under the same key would replace the entry in haken_.
ui::BaseCheckBox* PositionKopfleiste::neuerHaken(const QString& feld, const QString& text, const QString& tip) {
    auto* h = new ui::BaseCheckBox(text, this);
    h->setObjectName(feld);
    if (!tip.isEmpty())
        h->setToolTip(tip);
    haken_.insert(feld, h);
    return h;
}

// Creates a label and a text box under the same key but places neither. The caller puts the
// returned box into a layout and fetches the label from beschriftungen_ with that key.
ui::BaseTextBox* PositionKopfleiste::neuesFeld(const QString& feld, const QString& text, QWidget* parent) {
    auto* l = new ui::BaseLabel(text, parent);
    l->setObjectName(QStringLiteral("lbl_") + feld);
    beschriftungen_.insert(feld, l);
    auto* b = new ui::BaseTextBox(parent);
    b->setObjectName(feld);
    felder_.insert(feld, b);
    return b;
}

// Creates a command button whose name is both its first caption and its key in knoepfe_. The key
// stays when the caption is changed later, so lookups go on using the name given here. The
// command's result is not evaluated: the binder is refreshed and geaendert emitted after a
// success, a refusal and a reported error alike.
void PositionKopfleiste::befehl(const QString& name, std::function<bool(PositionEdit&)> ausfuehren) {
    auto* b = new QPushButton(name, this);
    b->setFocusPolicy(Qt::NoFocus);  // no tab stop
    knoepfe_.insert(name, b);
    connect(b, &QPushButton::clicked, this, [this, ausfuehren] {
        // Qt does not support exceptions passing through its signal delivery, so they end here as
        // a message. The refresh that follows then shows whatever state the command left in the
        // buffers.
        try {
            ausfuehren(kontext_.edit);
        } catch (const std::exception& e) {
            frame::basemsgbox(frame::userErrorMessage(e), frame::IconExclamation);
        }
        kontext_.form.binder().refresh();
        emit geaendert();
    });
}

// Creates widgets and connections only; cursors are touched later, by einrichten and auffrischen
// or when a slot runs. Only the production group goes into the strip's own layout. The
// classification box and the command row are created as children and left out of it, so the page
// can place them through the accessors.
PositionKopfleiste::PositionKopfleiste(PositionSeitenKontext& kontext, QWidget* parent) : QWidget(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("kopfleiste"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);

    auto* stand = new QGroupBox(QStringLiteral("Fertigung"), this);
    auto* sg = new QGridLayout(stand);
    const QString rbTipp = QStringLiteral("Nicht in Restbestandsliste anzeigen");
    const Status status[] = {
        {P::adt_lkfert, "keine Fertigung", "diese Position wird bei der Zeiterfassung nicht angezeigt"},
        {P::adt_lvf, "Vorfertigung erfolgt", ""},
        {P::adt_lkonst, "Konstruktion erfolgt", ""},
        {P::adt_lbestellt, "Bestellungen komplett", ""},
        {P::adt_lkomplett, "Wareneingang komplett", ""},
        {P::adt_lfrei, "Fertigungsfreigabe", ""},
        {P::adt_lbereit, "Bereitstellung erfolgt", ""},
        {P::adt_lplanok, "Fertigung abgeschlossen", ""},
        {P::adt_lqs, "QS erfolgt", ""},
        {P::adt_linhalt, "Nicht im Inhaltsverzeichnis anz.", ""},
    };
    // Three boxes to a row: index 4 lands in row 1, column 1. The ten table entries take indices 0
    // to 9, so the RB box gets index 10, which is row 3, column 1. Row 4 is then free for the
    // completion block; more than one further box would run into it.
    int i = 0;
    for (const Status& st : status)
        sg->addWidget(neuerHaken(n(st.feld), QString::fromUtf8(st.text), QString::fromUtf8(st.tip)), i / 3, i % 3), ++i;
    sg->addWidget(neuerHaken(n(Z::adz_lrestbestand), QStringLiteral("RB"), rbTipp), i / 3, i % 3);
    // The slot reads the new state from the position buffer and not from the box, so it depends on
    // the binding having written it there first. The refresh afterwards brings the other bound
    // controls in line with what the cascade changed.
    connect(haken(n(P::adt_lplanok)), &ui::BaseCheckBox::userChanged, this, [this] {
        PositionEdit& e = kontext_.edit;
        const bool v = e.position().value(n(P::adt_lplanok)).toBool();
        sales::fertigungAbgeschlossen(e, v);
        kontext_.form.binder().refresh();
        emit geaendert();
    });

    // Completion block and times.
    fertigstellung_ = new QWidget(this);
    auto* fg = new QGridLayout(fertigstellung_);
    fg->setContentsMargins(0, 0, 0, 0);
    auto* ueberschrift = new ui::BaseLabel(QStringLiteral("Fertigstellung"), fertigstellung_);
    ueberschrift->setObjectName(QStringLiteral("lblFertigstellung"));
    beschriftungen_.insert(QStringLiteral("fertigstellung"), ueberschrift);
    fg->addWidget(ueberschrift, 0, 0, 1, 4);
    int spalte = 0;
    // Two label and box pairs per row, below the heading in row 0. The third pair has spalte 2 and
    // so goes to row 1 + 2 / 2 = 2, with the label in column 0 and the box in column 1.
    for (const auto& [feld, text] : {std::pair{P::adt_ngefertigt, "gefertigt"}, std::pair{P::adt_ninfert, "in Fertigung"},
                                     std::pair{Z::adz_nausschuss, "Ausschuß"}, std::pair{P::adt_ngefertigt2, "gelasert"}}) {
        ui::BaseTextBox* b = neuesFeld(n(feld), QString::fromUtf8(text), fertigstellung_);
        fg->addWidget(beschriftungen_.value(n(feld)), 1 + spalte / 2, (spalte % 2) * 2);
        fg->addWidget(b, 1 + spalte / 2, (spalte % 2) * 2 + 1);
        ++spalte;
    }
    sg->addWidget(fertigstellung_, 4, 0, 1, 3);
    auto* zeiten = new QHBoxLayout;
    // These three boxes are keyed by plain names instead of field constants because they are not
    // bound to a cursor. auffrischen converts the stored times and sets their text, which is why
    // they are closed to input.
    for (const auto& [name, text] : {std::pair{"istzeit", "Istzeit (Std)"}, std::pair{"te", "TE (Std)"}, std::pair{"tr", "TR (Std)"}}) {
        ui::BaseTextBox* b = neuesFeld(QString::fromLatin1(name), QString::fromUtf8(text), stand);
        b->setReadOnly(true);
        b->setEnabled(false);
        zeiten->addWidget(beschriftungen_.value(QString::fromLatin1(name)));
        zeiten->addWidget(b);
    }
    sg->addLayout(zeiten, 5, 0, 1, 3);
    aussen->addWidget(stand);

    // Production type, customer number, colours.
    auto* weitere = new QGroupBox(QStringLiteral("Klassifizierung"), this);
    klassifizierung_ = weitere;
    auto* wg = new QGridLayout(weitere);
    prodEl = new QRadioButton(QStringLiteral("EL"), weitere);
    prodEl->setObjectName(QStringLiteral("optEL"));
    prodFl = new QRadioButton(QStringLiteral("FL"), weitere);
    prodFl->setObjectName(QStringLiteral("optFL"));
    ui::BaseTextBox* prodtyp = neuesFeld(n(Z::adz_cprodtyp), QStringLiteral("Produktionstyp"), weitere);
    prodtyp->setToolTip(kProdTipp);
    wg->addWidget(beschriftungen_.value(n(Z::adz_cprodtyp)), 0, 0);
    wg->addWidget(prodEl, 0, 1);
    wg->addWidget(prodFl, 0, 2);
    wg->addWidget(prodtyp, 0, 3, 1, 3);
    // The numbers 1 and 2 are the values auffrischen compares adz_nprodtyp with when it checks EL
    // or FL, so both places must agree. The slot hangs on clicked, which setChecked does not emit;
    // showing a stored value therefore does not write it back.
    for (const auto& [knopf, art] : {std::pair{prodEl, 1}, std::pair{prodFl, 2}}) {
        // A plain copy, because before C++20 a lambda cannot capture a structured binding by name.
        const int a = art;
        connect(knopf, &QRadioButton::clicked, this, [this, a] {
            sales::produktionsart(kontext_.edit, a);
            // A kind has just been chosen, so the type text opens at once, without waiting for the
            // next auffrischen, unless the form is read-only.
            feld(n(Z::adz_cprodtyp))->setEnabled(!kontext_.form.lreadonly());
        });
    }
    ui::BaseTextBox* lv = neuesFeld(n(P::adt_cposlv), QStringLiteral("lt. LV"), weitere);
    lv->setToolTip(QStringLiteral("Nummer laut Leistungsverzeichnis oder Bestellung des Kunden"));
    wg->addWidget(beschriftungen_.value(n(P::adt_cposlv)), 1, 0);
    wg->addWidget(lv, 1, 1, 1, 2);
    // Builds caption, colour sample and button in three neighbouring grid columns: start column 0
    // fills 0 to 2, start column 3 fills 3 to 5. The label is returned through the reference into
    // the member farbe or taschenfarbe.
    const auto farbReihe = [&](const QString& text, const char* feldname, QLabel*& anzeige, int spalte) {
        wg->addWidget(new ui::BaseLabel(text, weitere), 2, spalte);
        anzeige = new QLabel(weitere);
        anzeige->setObjectName(QStringLiteral("farbe_") + n(feldname));
        anzeige->setMinimumSize(40, 18);
        // Without this the label would not paint its background, and the Window colour that
        // farbeZeigen puts into the palette would stay invisible.
        anzeige->setAutoFillBackground(true);
        wg->addWidget(anzeige, 2, spalte + 1);
        auto* b = new QPushButton(QStringLiteral("..."), weitere);
        b->setObjectName(QStringLiteral("cmdFarbe_") + n(feldname));
        b->setMaximumWidth(28);
        knoepfe_.insert(QStringLiteral("farbe_") + n(feldname), b);
        wg->addWidget(b, 2, spalte + 2);
        const QString feld = n(feldname);
        // The slot outlives this call, so it captures copies of the pointer and the field name
        // instead of the references the lambda works with.
        QLabel* ziel = anzeige;
        connect(b, &QPushButton::clicked, this, [this, feld, ziel] { farbeWaehlen(feld, ziel); });
    };
    farbReihe(QStringLiteral("Farbe"), P::adt_ncolor, farbe, 0);
    farbReihe(QStringLiteral("Taschenfarbe:"), P::adt_ncolor2, taschenfarbe, 3);

    // Commands acting on the open position, in one row across the page (two where they are many).
    befehle_ = new QWidget(this);
    befehle_->setObjectName(QStringLiteral("befehle"));
    auto* befehle = new QGridLayout(befehle_);
    befehle->setContentsMargins(0, 0, 0, 0);
    befehl(QStringLiteral("Einkauf"), sales::einkaufOeffnen);
    knopf(QStringLiteral("Einkauf"))->setToolTip(QStringLiteral("Erstellen von Preisanfragen/Bestellungen usw."));
    // The trailing blank belongs to the key. einrichten looks the button up with the same blank;
    // without it knopf would return null.
    befehl(QStringLiteral("Fertigungsstand "), sales::fertigungsstandOeffnen);
    befehl(QStringLiteral("Fertigungsstückl."), sales::fertigungsstuecklisteOeffnen);
    befehl(QStringLiteral("Auftragsstückl."), sales::auftragsstuecklisteOeffnen);
    // Only the caption changes. The button is still found under "Auftragsstückl.", and it is this
    // key that einrichten and auffrischen use.
    knopf(QStringLiteral("Auftragsstückl."))->setText(QStringLiteral("Fertigungsstückl."));
    // Two buttons of one caption: the tooltip tells which list each opens.
    knopf(QStringLiteral("Fertigungsstückl."))->setToolTip(QStringLiteral("Fertigungsstücklisten der Position"));
    knopf(QStringLiteral("Auftragsstückl."))->setToolTip(QStringLiteral("Auftragsstückliste der Position"));
    befehl(QStringLiteral("Material"), sales::materialOeffnen);
    befehl(QStringLiteral("Vorkalkulation"), sales::vorkalkulationOeffnen);
    // Closes the form once the session has no pending changes; otherwise the form stays open with
    // them. The closing is queued for the event loop because the click handler in befehl still
    // refreshes the binder and emits geaendert after this returns. With the form as context
    // object, the queued call is dropped if the form is destroyed before.
    befehl(QStringLiteral("Neue Position"), [this](PositionEdit& e) {
        const bool ok = sales::neuePosition(e);
        if (!e.session().hasPendingChanges())
            QTimer::singleShot(0, &kontext_.form, [this] { kontext_.form.close(); });
        return ok;
    });
    befehl(QStringLiteral("Vorgänge"), sales::vorgaengeOeffnen);
    befehl(QStringLiteral("Text bearbeiten"), sales::lieferfristBearbeiten);
    knopf(QStringLiteral("Text bearbeiten"))->setText(QStringLiteral("Lieferfrist"));
    knopf(QStringLiteral("Text bearbeiten"))->setToolTip(QStringLiteral("Text bearbeiten"));
    befehl(QStringLiteral("Laserkalkulation"), sales::laserkalkulation);
    befehl(QStringLiteral("Montagen"), sales::montagenErfassen);
    befehl(QStringLiteral("Parameter bearbeiten"), [this](PositionEdit& e) { return MerkmaleDialog::bearbeiten(e, this); });
    // The wrapper picks the call without a kind; the context menu below calls the same function
    // with one.
    befehl(QStringLiteral("Logikal"), [](PositionEdit& e) { return sales::konstruieren(e); });
    // A right press offers the kinds of a new construction.
    QPushButton* logikal = knopf(QStringLiteral("Logikal"));
    logikal->setContextMenuPolicy(Qt::CustomContextMenu);
    // This path does not run through befehl, so it repeats the error message, the refresh and the
    // signal itself. The number travels as the action's data and is handed to konstruieren:
    // "Türpaket" passes 13. Dismissing the menu returns a null action and leaves everything
    // untouched, without a refresh.
    connect(logikal, &QPushButton::customContextMenuRequested, this, [this, logikal](const QPoint& wo) {
        QMenu menue(logikal);
        const std::pair<const char*, int> arten[] = {
            {"Materialposition", 7}, {"Positionsgerüst", 10}, {"Türpaket", 13}, {"Beschlagsposition", 14}};
        for (const auto& [text, art] : arten)
            menue.addAction(QString::fromUtf8(text))->setData(art);
        QAction* gewaehlt = menue.exec(logikal->mapToGlobal(wo));
        if (!gewaehlt)
            return;
        try {
            sales::konstruieren(kontext_.edit, gewaehlt->data().toInt());
        } catch (const std::exception& e) {
            frame::basemsgbox(frame::userErrorMessage(e), frame::IconExclamation);
        }
        kontext_.form.binder().refresh();
        emit geaendert();
    });
    constexpr int kJeReihe = 8;
    int k = 0;
    // QMap iterates in key order, so the buttons are arranged by key, not by creation or visible
    // caption: "Text bearbeiten" is sorted under T although it reads "Lieferfrist". The colour
    // buttons share the map and are left out by their object name, since they already sit in the
    // classification box. With 13 commands the first row takes eight and the second five.
    for (QPushButton* b : knoepfe_)
        if (!b->objectName().startsWith(QStringLiteral("cmdFarbe")))
            befehle->addWidget(b, k / kJeReihe, k % kJeReihe), ++k;
}

// Connects one box that belongs to the main page. A null box is ignored, so the result of a lookup
// may be passed on directly. The origin link is handled here because it has to emit the strip's
// signal; other fields are treated as dates.
void PositionKopfleiste::feldAnschliessen(ui::BaseTextBox* box, const QString& feld) {
    if (!box)
        return;
    if (feld == n(P::adt_crnr)) {
        // The typed text goes to herkunftAufloesen, which works on the editor. The box is then
        // read again from the cursor, so that it shows the buffer's content and not merely what
        // was typed.
        connect(box, &ui::BaseTextBox::userChanged, this, [this, box] {
            sales::herkunftAufloesen(kontext_.edit, box->text());
            box->refreshFromCursor();
            emit geaendert();
        });
        return;
    }
    terminfeldAnschliessen(kontext_, box, feld);
}

// Usable without a strip. The slots keep a pointer to the context, which therefore has to outlive
// the box; the box is the context object of the connections, so they end with it.
void terminfeldAnschliessen(PositionSeitenKontext& kontext, ui::BaseTextBox* box, const QString& feld) {
    if (!box)
        return;
    PositionSeitenKontext* k = &kontext;
    if (feld == n(P::adt_dldate)) {
        // By the time this runs the buffer already holds the new date, while oldValue still
        // supplies the previous one for undoing and for the journal. An emptied date is not valid
        // and so skips the acceptance check, but it still reaches lieferterminGeaendert.
        QObject::connect(box, &ui::BaseTextBox::userChanged, box, [k, box] {
            PositionEdit& e = k->edit;
            const db::Value vorher = box->oldValue();
            const QDate neu = e.position().value(n(P::adt_dldate)).toDate();
            if (neu.isValid() && !sales::lieferterminAnnehmen(e, neu)) {
                // Refused: the stored date stays and the box keeps the focus.
                e.position().setValue(n(P::adt_dldate), vorher);
                box->refreshFromCursor();
                // The box is just being left, so a focus change made directly could be overridden
                // by the one in progress. The zero timer sets the focus after that has finished.
                QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
                return;
            }
            const QDate alt = vorher.toDate();
            // The previous date is passed as text, and as an empty string if there was none. The
            // tooltip is set afterwards so that it includes the change just recorded.
            sales::lieferterminGeaendert(e, alt.isValid() ? alt.toString(QStringLiteral("dd.MM.yyyy")) : QString(), neu);
            box->setToolTip(sales::lieferterminHistorie(e));
        });
        return;
    }
    QObject::connect(box, &ui::BaseTextBox::userChanged, box, [k, feld] { sales::terminGeaendert(k->edit, feld); });
}

// Needs the opened cursors and has to run before auffrischen, which relies on this visibility and
// does not decide most of it again.
void PositionKopfleiste::einrichten() {
    PositionEdit& edit = kontext_.edit;
    ui::Binder& binder = kontext_.form.binder();
    db::DataSession& s = edit.session();
    const int art = edit.belegArt;
    // The kinds a state box is shown for; none: every kind.
    struct Sichtbar {
        const char* feld;
        int art1;
        int art2;
    };
    // A first kind of 0 shows the box for every kind; a second kind of 0 means there is no further
    // one. For kind 666, adt_lvf (11, 666) is shown and adt_lkfert (11, 0) is hidden. Hidden boxes
    // are bound as well.
    const Sichtbar sichtbar[] = {
        {P::adt_lkfert, 11, 0},     {P::adt_lvf, 11, 666},    {P::adt_lkonst, 11, 0},   {P::adt_lbestellt, 11, 666},
        {P::adt_lkomplett, 11, 666}, {P::adt_lfrei, 11, 0},    {P::adt_lbereit, 11, 0},  {P::adt_lplanok, 11, 666},
        {P::adt_lqs, 11, 666},       {P::adt_linhalt, 0, 0},
    };
    for (const Sichtbar& v : sichtbar) {
        haken(n(v.feld))->setVisible(v.art1 == 0 || art == v.art1 || art == v.art2);
        binder.bind(*haken(n(v.feld)), kPos, n(v.feld));
    }
    // The setting is compared as trimmed text, so only "1" shows the RB box; a missing setting
    // falls back to "0" and hides it.
    restbestand_ = frame::getsetting(QStringLiteral("Kein_Eintrag_für_Restbestandsliste"), QStringLiteral("0")).toString().trimmed() == u"1";
    haken(n(Z::adz_lrestbestand))->setVisible(restbestand_);
    db::Cursor* z = s.cursor(kZusatz);
    // Without a zusatz row these three controls stay unbound, and the rest of the strip still
    // works from the position row.
    const bool mitZusatz = z && !z->eof();
    if (mitZusatz) {
        binder.bind(*haken(n(Z::adz_lrestbestand)), kZusatz, n(Z::adz_lrestbestand));
        binder.bind(*feld(n(Z::adz_nausschuss)), kZusatz, n(Z::adz_nausschuss));
        binder.bind(*feld(n(Z::adz_cprodtyp)), kZusatz, n(Z::adz_cprodtyp));
    }
    for (const char* f : {P::adt_ngefertigt, P::adt_ninfert, P::adt_ngefertigt2, P::adt_cposlv})
        binder.bind(*feld(n(f)), kPos, n(f));
    feld(n(P::adt_ngefertigt2))->setEnabled(false);
    // Kinds 11 and 666 get the figures, but only 11 gets the heading. The heading is a child of
    // the block, so it can be seen only where the block is.
    fertigstellung_->setVisible(art == 11 || art == 666);
    beschriftungen_.value(QStringLiteral("fertigstellung"))->setVisible(art == 11);

    // "Konstruktion erfolgt": right 22 in the folder, 23 for an internal address; decided once.
    bool intern = false;
    // The address is taken from the document's row and looked up in the database with its id as a
    // bound parameter. If there is no document row, intern stays false and right 22 decides.
    if (db::Cursor* b = s.cursor(QString::fromLatin1(PositionEdit::kBeleg)); b && !b->eof()) {
        const QVariant v = s.database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::adresse::adr_lintern, F::adresse::kTable,
                                                          F::adresse::adr_nid),
                                               {b->value(n(F::auftrag::auf_nadrid)).toInt()});
        intern = db::storedBool(v);
    }
    haken(n(P::adt_lkonst))->setEnabled(frame::berechtigung(edit.akt_ckey, intern ? 23 : 22));

    // Visibility of these buttons is settled here for the whole opening. "Laserkalkulation" is not
    // among them because auffrischen decides its visibility at each refresh.
    const sales::BefehlAnsicht a = sales::befehlAnsicht(edit);
    knopf(QStringLiteral("Einkauf"))->setVisible(a.einkauf);
    knopf(QStringLiteral("Fertigungsstand "))->setVisible(a.fertigungsstand);
    knopf(QStringLiteral("Fertigungsstückl."))->setVisible(a.stuecklisten);
    knopf(QStringLiteral("Auftragsstückl."))->setVisible(a.stuecklisten);
    knopf(QStringLiteral("Material"))->setVisible(a.material);
    knopf(QStringLiteral("Montagen"))->setVisible(a.montagen);
}

// Sets what the binder does not: enabling, the unbound hour boxes, the radio buttons and the
// colour samples. Without a position row it returns and leaves the controls as they were.
void PositionKopfleiste::auffrischen() {
    PositionEdit& edit = kontext_.edit;
    db::Cursor* p = edit.session().cursor(kPos);
    if (!p || p->eof())
        return;
    const bool nurLesen = kontext_.form.lreadonly();
    // Decided at every refresh, also when read-only.
    haken(n(P::adt_lkfert))->setEnabled(!p->value(n(P::adt_lstorno)).toBool());
    haken(n(P::adt_linhalt))->setEnabled(true);
    const sales::BefehlAnsicht a = sales::befehlAnsicht(edit);
    knopf(QStringLiteral("Fertigungsstückl."))->setEnabled(a.stuecklistenAktiv);
    knopf(QStringLiteral("Auftragsstückl."))->setEnabled(a.stuecklistenAktiv);
    knopf(QStringLiteral("Neue Position"))->setEnabled(a.neuePositionAktiv);
    knopf(QStringLiteral("Laserkalkulation"))->setVisible(a.laserkalkulation);
    knopf(QStringLiteral("Laserkalkulation"))->setEnabled(a.laserkalkulationAktiv);
    // Divides a stored time and shows it with two decimals and a comma. A stored 90 with divisor
    // 60 gives "1,50"; divisor 1 leaves the value as it is. If the division yields no value, zero
    // is shown.
    const auto stunden = [](const db::Decimal& d, int teiler) {
        const auto h = db::Decimal::div(d, db::Decimal(teiler));
        return (h ? *h : db::Decimal(0)).toString(2).replace(u'.', u',');
    };
    feld(QStringLiteral("istzeit"))->setText(stunden(p->value(n(P::adt_tist)).toDecimal(), 1));
    feld(QStringLiteral("te"))->setText(stunden(p->value(n(P::adt_nsoll_te)).toDecimal(), 60));
    feld(QStringLiteral("tr"))->setText(stunden(p->value(n(P::adt_nsoll_tr)).toDecimal(), 60));
    db::Cursor* z = edit.session().cursor(kZusatz);
    // A missing zusatz row counts as 0, the value for which neither kind is chosen; the type text
    // is then disabled below.
    const int prod = z && !z->eof() ? int(z->value(n(Z::adz_nprodtyp)).toInt()) : 0;
    prodEl->setChecked(prod == 1);
    prodFl->setChecked(prod == 2);
    prodEl->setEnabled(!nurLesen);
    prodFl->setEnabled(!nurLesen);
    feld(n(Z::adz_cprodtyp))->setEnabled(!nurLesen && prod != 0);
    farbeZeigen(farbe, n(P::adt_ncolor));
    farbeZeigen(taschenfarbe, n(P::adt_ncolor2));
}

// Changes only the Window colour in a copy of the label's palette and sets it back. The value
// comes from the edit buffer, so a colour not yet saved is shown too; a stored 0 appears as black.
void PositionKopfleiste::farbeZeigen(QLabel* anzeige, const QString& feld) {
    QPalette pal = anzeige->palette();
    pal.setColor(QPalette::Window, alsFarbe(kontext_.edit.position().value(feld).toInt()));
    anzeige->setPalette(pal);
}

// The colour buttons are not disabled for a read-only form, so this check is what keeps them from
// writing. The chosen colour goes into the position buffer and only the label belonging to it is
// repainted; no signal is emitted.
void PositionKopfleiste::farbeWaehlen(const QString& feld, QLabel* anzeige) {
    if (kontext_.form.lreadonly())
        return;
    db::Cursor& p = kontext_.edit.position();
    const std::optional<QColor> c = farbwahl()(alsFarbe(p.value(feld).toInt()));
    if (!c)
        return;  // cancelled: the colour stays
    p.setValue(feld, alsZahl(*c));
    farbeZeigen(anzeige, feld);
}

}  // namespace mivo::sales::forms
