/*
 * Offers the options and actions of a position that reach beyond a single field: free-of-charge
 * marks, clerk, drawing search, serial numbers, copying, stock movement and text editing. The
 * widget's buttons call editor functions on the shared PositionEdit and emit geaendert so that the
 * page can follow. einrichten binds the controls once the cursors are open, and auffrischen then
 * adjusts the enabling. An event filter on the position text derives the short text when that box
 * is left, with getippt_ remembering whether the user typed. The free functions supply memo
 * editing, registered text commands and the controls around the note and the text blocks.
 */
#include "sales/positions/forms/PositionOptionenLeiste.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Value.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/PositionOptionen.h"
#include "sales/positions/editor/PositionTexte.h"
#include "sales/positions/editor/PositionsBestand.h"
#include "sales/positions/editor/Seriennummern.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseEditRtf2.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"
#include "frame/nav/EntryForms.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace F = mivo::fields;
namespace P = F::auftragdetail;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kPos = QString::fromLatin1(PositionEdit::kPosition);
const QString kZusatz = QString::fromLatin1(PositionEdit::kZusatz);
const QString kBearbeiter = QStringLiteral("curbearbeiter");

// Since these buttons take no focus, clicking one does not make the text box being edited lose it.
// Handlers that need the latest typing therefore call confirm on the box themselves.
QPushButton* knopf(const QString& text, const QString& tip, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);  // no tab stop
    return b;
}

// The result list of the drawing search; confirming a row opens its document.
void trefferZeigen(const QVector<ZeichnungsTreffer>& treffer, QWidget* parent) {
    QDialog d(parent);
    d.setWindowTitle(QStringLiteral("Zeichnungsnummer"));
    auto* l = new QVBoxLayout(&d);
    // Rows are filled in the order of the hits and sorting stays off, so a row number is also the
    // index into treffer. The lookup after the dialog depends on this.
    auto* t = new QTableWidget(int(treffer.size()), 8, &d);
    t->setObjectName(QStringLiteral("grdTreffer"));
    t->setHorizontalHeaderLabels({QStringLiteral("Art"), QStringLiteral("Nummer"), QStringLiteral("Datum"), QStringLiteral("Position"),
                                  QStringLiteral("Artikel"), QStringLiteral("Menge"), QStringLiteral("Preis"),
                                  QStringLiteral("Gesamtpreis")});
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Formats with a fixed number of decimals and a comma: 12.5 with three places becomes
    // "12,500".
    const auto zahl = [](const Decimal& d, int stellen) { return d.toString(stellen).replace(u'.', u','); };
    for (int r = 0; r < treffer.size(); ++r) {
        const ZeichnungsTreffer& z = treffer[r];
        const QStringList werte = {z.art,           z.nummer,          z.datum.toString(QStringLiteral("dd.MM.yyyy")),
                                   z.position,      z.artikel,         zahl(z.menge, 3),
                                   zahl(z.preis, 2), zahl(z.gesamtpreis, 2)};
        for (int c = 0; c < werte.size(); ++c)
            t->setItem(r, c, new QTableWidgetItem(werte[c]));
    }
    t->resizeColumnsToContents();
    l->addWidget(t);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    l->addWidget(knoepfe);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    // A double click counts as OK, so both ways end in the same check of the current row below.
    QObject::connect(t, &QTableWidget::cellDoubleClicked, &d, &QDialog::accept);
    d.resize(760, 360);
    // currentRow is -1 when nothing is selected; OK then opens nothing, and the index below stays
    // valid.
    if (d.exec() != QDialog::Accepted || t->currentRow() < 0)
        return;
    // A hit with document id 0 has nothing to open, so the dialog just closes.
    if (const qint64 aufid = treffer[t->currentRow()].aufid; aufid != 0)
        nav::openEntryForm({QStringLiteral("auftrag"), {aufid}});
}

}  // namespace

// Creates the controls and their slots; data is attached later by einrichten. The object names are
// field names, which lets other parts of the page find a control by its field.
PositionOptionenLeiste::PositionOptionenLeiste(PositionSeitenKontext& kontext, QWidget* parent)
    : QWidget(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("optionenLeiste"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    ohneBerechnung = new ui::BaseCheckBox(QStringLiteral("ohne Berechnung"), this);
    ohneBerechnung->setObjectName(n(P::adt_lober));
    ohneBerechnung->setToolTip(QStringLiteral("ohne Berechnung"));
    kostenposition = new ui::BaseCheckBox(QStringLiteral("Kostenpos."), this);
    kostenposition->setObjectName(n(F::adtzusatz::adz_lkostenpos));
    // Both boxes run the same function, which gets only the editor and not the box that changed.
    for (auto* h : {ohneBerechnung, kostenposition}) {
        h->setFocusPolicy(Qt::NoFocus);
        connect(h, &ui::BaseCheckBox::userChanged, this, [this] {
            dokumentOhneBerechnung(kontext_.edit);
            emit geaendert();
        });
    }
    bearbeiter = new ui::BaseCombo(this);
    bearbeiter->setObjectName(n(P::adt_nbearb));
    g->addWidget(new ui::BaseLabel(QStringLiteral("Bearbeiter"), this), 0, 0);
    g->addWidget(bearbeiter, 0, 1);
    g->addWidget(ohneBerechnung, 0, 2);
    g->addWidget(kostenposition, 0, 3);

    zeichnung = new ui::BaseTextBox(this);
    zeichnung->setObjectName(n(P::adt_czgnr));
    zeichnungSuchen = knopf(QStringLiteral("Suchen"),
                            QStringLiteral("Nach der Zeichnungsnummer in bestehenden Anfragen, Angeboten und Aufträgen suchen"), this);
    connect(zeichnungSuchen, &QPushButton::clicked, this, [this] { zeichnungsliste(); });
    g->addWidget(new ui::BaseLabel(QStringLiteral("Zeichnung-Nr."), this), 1, 0);
    g->addWidget(zeichnung, 1, 1);
    g->addWidget(zeichnungSuchen, 1, 2);

    seriennummer = new ui::BaseTextBox(this);
    seriennummer->setObjectName(n(P::adt_cser));
    // The number cannot be typed; it comes from the two buttons beside the box.
    seriennummer->setReadOnly(true);
    neueSeriennummern = knopf(QStringLiteral("Neu"), QStringLiteral("Neue Serien-nr. vergeben"), this);
    seriennummerSuchen = knopf(QStringLiteral("..."), QStringLiteral("Seriennummer zuordnen"), this);
    // New numbers are assigned on saving, so the box announces the outstanding count meanwhile:
    // with three open it reads "3 neue Nummer(n) beim Speichern". A placeholder shows only while
    // the box is empty. The function needs its namespace because the button member of the same
    // name hides it inside the class.
    connect(neueSeriennummern, &QPushButton::clicked, this, [this] {
        if (sales::neueSeriennummern(kontext_.edit) && offeneSeriennummern(kontext_.edit) > 0)
            seriennummer->setPlaceholderText(QStringLiteral("%1 neue Nummer(n) beim Speichern").arg(offeneSeriennummern(kontext_.edit)));
        emit geaendert();
    });
    connect(seriennummerSuchen, &QPushButton::clicked, this, [this] {
        seriennummerZuordnen(kontext_.edit);
        emit geaendert();
    });
    auto* serie = new QHBoxLayout;
    serie->addWidget(neueSeriennummern);
    serie->addWidget(seriennummerSuchen);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Ser.-Nr."), this), 2, 0);
    g->addWidget(seriennummer, 2, 1);
    g->addLayout(serie, 2, 2);

    auto* aktionen = new QHBoxLayout;
    textBearbeiten = knopf(QStringLiteral("Text"), QStringLiteral("Text bearbeiten"), this);
    kopieren = knopf(QStringLiteral("Kopieren"), QStringLiteral("von vorhandener Position kopieren"), this);
    lagerbewegung = knopf(QStringLiteral("Lagerbewegung buchen"), QString(), this);
    for (auto* b : {textBearbeiten, kopieren, lagerbewegung})
        aktionen->addWidget(b);
    aktionen->addStretch(1);
    g->addLayout(aktionen, 3, 0, 1, 4);
    connect(textBearbeiten, &QPushButton::clicked, this, [this] {
        positionstextBearbeiten(kontext_.edit);
        emit geaendert();
    });
    // Copying can change many bound fields at once, so the binder is refreshed, but only if
    // something was copied. The signal goes out in both cases.
    connect(kopieren, &QPushButton::clicked, this, [this] {
        if (vonPositionKopieren(kontext_.edit))
            kontext_.form.binder().refresh();
        emit geaendert();
    });
    connect(lagerbewegung, &QPushButton::clicked, this, [this] {
        lagerbewegungBuchen(kontext_.edit);
        emit geaendert();
    });
    g->setColumnStretch(1, 1);
}

// Needs the opened cursors. The position text belongs to the page and is passed in because leaving
// it carries logic here. It may be called again for a further opening: the bindings are renewed,
// while the clerk list and the hooks on the text are set up only where they are missing.
void PositionOptionenLeiste::einrichten(ui::BaseEdit& positionstext) {
    PositionEdit& edit = kontext_.edit;
    db::DataSession& s = edit.session();
    ui::Binder& binder = kontext_.form.binder();
    binder.bind(*ohneBerechnung, kPos, n(P::adt_lober));
    // The cost mark lives in the zusatz row; without such a row the box stays unbound.
    if (db::Cursor* z = s.cursor(kZusatz); z && !z->eof())
        binder.bind(*kostenposition, kZusatz, n(F::adtzusatz::adz_lkostenpos));
    binder.bind(*zeichnung, kPos, n(P::adt_czgnr));
    binder.bind(*seriennummer, kPos, n(P::adt_cser));
    // The list of persons is opened once per session under its alias, read-only and ordered by
    // name, and reused afterwards. It must be open before the combo is pointed at it.
    if (!s.cursor(kBearbeiter)) {
        db::OpenSpec alle;
        alle.order = n(F::person::per_cname);
        alle.readOnly = true;
        s.openTable(n(F::person::kTable), kBearbeiter, alle);
    }
    bearbeiter->setRowSource(s, kBearbeiter, n(F::person::per_cname), n(F::person::per_nid));
    binder.bind(*bearbeiter, kPos, n(P::adt_nbearb));
    // Booking a stock movement is offered for document kind 51 only.
    lagerbewegung->setVisible(edit.belegArt == 51);
    // A second connection to the same box would run the slot twice per change, so the hooks are
    // set only for a box not yet known. The pointer also tells eventFilter which object it is
    // responsible for.
    if (positionstext_ != &positionstext) {
        positionstext_ = &positionstext;
        positionstext.installEventFilter(this);
        connect(&positionstext, &ui::BaseEdit::userChanged, this, [this] { getippt_ = true; });
    }
}

// Sets the enabling from the form's read-only state and the cancelled mark. Without a position row
// the controls keep their state.
void PositionOptionenLeiste::auffrischen() {
    db::Cursor* p = kontext_.edit.session().cursor(kPos);
    if (!p || p->eof())
        return;
    const bool nurLesen = kontext_.form.lreadonly();
    const bool storno = p->value(n(P::adt_lstorno)).toBool();
    // A cancelled position locks this mark but not the cost mark, which depends on read-only
    // alone.
    ohneBerechnung->setEnabled(!nurLesen && !storno);
    kostenposition->setEnabled(!nurLesen);
    seriennummer->setToolTip(p->value(n(P::adt_cser)).toString().trimmed());
    for (auto* b : {neueSeriennummern, seriennummerSuchen, kopieren, lagerbewegung, textBearbeiten})
        b->setEnabled(!nurLesen);
    // The deduction step below works on the editor, so a read-only form stops before it and its
    // production start box is left alone.
    if (nurLesen)
        return;
    // A deduction unit makes a deduction position, whose production start is not entered.
    const bool fertigungsbeginn = abzugspositionAbgleichen(kontext_.edit);
    // The production start box belongs to the page, so it is searched by its field name among the
    // descendants of the strip's parent. If the strip has no parent or the box is not found,
    // nothing happens.
    if (QWidget* seite = parentWidget())
        if (auto* f = seite->findChild<QWidget*>(n(P::adt_dfert)))
            f->setEnabled(fertigungsbeginn);
}

// Reacts when the position text loses the focus, which in Qt also happens when the window is
// deactivated. The event is passed on through the base class, so the box still does its own
// handling.
bool PositionOptionenLeiste::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == positionstext_ && ereignis->type() == QEvent::FocusOut) {
        // confirm has to come first: it takes over the pending text before the short text is
        // derived from it. A change it reports through userChanged also still sets getippt_ in
        // time. The mark is cleared afterwards, so it covers one stay in the box.
        positionstext_->confirm();
        kurztextNachLangtext(kontext_.edit, getippt_);
        getippt_ = false;
        emit geaendert();
    }
    return QWidget::eventFilter(objekt, ereignis);
}

// Searches for the drawing number just entered. The search reports through leer that there is
// nothing to show; otherwise the list opens, even if it has no rows.
void PositionOptionenLeiste::zeichnungsliste() {
    // The search button takes no focus, so the number being typed must be confirmed before the
    // search reads it from the editor.
    zeichnung->confirm();
    bool leer = false;
    // The namespace is required, since the button member zeichnungSuchen hides the function of
    // that name.
    const QVector<ZeichnungsTreffer> treffer = sales::zeichnungSuchen(kontext_.edit, &leer);
    if (!leer)
        trefferZeigen(treffer, window());
}

// Edits one text field of the cursor's current row in a modal dialog and writes only to the
// buffer. A missing cursor, no current row or an unknown field ends it silently, before a dialog
// appears.
void memoBearbeiten(db::DataSession& session, const QString& alias, const QString& feld) {
    db::Cursor* c = session.cursor(alias);
    if (!c || c->eof())
        return;
    const int f = c->fieldIndex(feld);
    if (f < 0)
        return;
    // The field type decides two things: a memo gets the taller dialog and is stored as a memo
    // value with its spacing kept, while other text gets a low dialog and is trimmed on storing.
    const bool memo = c->fields()[std::size_t(f)].type == db::FieldType::Memo;
    QDialog d;
    d.setWindowTitle(QStringLiteral("Text"));
    auto* l = new QVBoxLayout(&d);
    auto* text = new QPlainTextEdit(&d);
    text->setObjectName(QStringLiteral("edtText"));
    text->setPlainText(c->value(feld).toString());
    l->addWidget(text);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    l->addWidget(knoepfe);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    d.resize(600, memo ? 400 : 160);
    // Confirming an unchanged text writes nothing, so looking at it does not count as an edit.
    if (d.exec() == QDialog::Accepted && text->toPlainText() != c->value(feld).toString())
        c->setValue(feld, memo ? db::Value::memo(text->toPlainText()) : db::Value(text->toPlainText().trimmed()));
}

// Registers the text commands by name; each works on the page context it is called with. The memo
// commands refresh the binder even after cancelling, the text module search only when something
// was inserted.
void registerPositionTextBefehle() {
    // The field name is turned into a QString inside the capture, so the stored handler owns it
    // and does not depend on the loop variables.
    for (const auto& [befehl, feld] : {std::pair{"Vortext", P::adt_mvtext}, std::pair{"Nachtext", P::adt_mntext}})
        registerPositionBefehl(QString::fromLatin1(befehl), [f = n(feld)](PositionSeitenKontext& k) {
            memoBearbeiten(k.edit.session(), QString::fromLatin1(PositionEdit::kPosition), f);
            k.form.binder().refresh();
        });
    registerPositionBefehl(QStringLiteral("Textbaustein suchen"), [](PositionSeitenKontext& k) {
        if (texthinzufuegen(k.edit))
            k.form.binder().refresh();
    });
}

// Adds the text module button and the leaving logic to a note box. Call it once per box, as each
// call adds another button and filter. The box must have a parent widget, and the context must
// outlive the box because the slot and the filter keep references to it.
void hinweistextEinrichten(PositionSeitenKontext& kontext, ui::BaseEdit& hinweis) {
    auto* suchen = knopf(QStringLiteral("Textbaustein"), QStringLiteral("Hinweistext aus Textbausteinen einfügen"), &hinweis);
    suchen->setObjectName(QStringLiteral("cmdHinweistext"));
    // The button starts as a child of the note itself. If the parent has a box layout, it is moved
    // there, left-aligned after the existing items; with another layout it stays inside the note.
    if (auto* box = qobject_cast<QBoxLayout*>(hinweis.parentWidget()->layout()))
        box->addWidget(suchen, 0, Qt::AlignLeft);
    QObject::connect(suchen, &QPushButton::clicked, &hinweis, [&kontext, &hinweis] {
        // The typed note goes into the buffer before the module is inserted, so the insertion
        // starts from the current text and the refresh does not bring back an older one.
        hinweis.confirm();
        if (hinweistextEinfuegen(kontext.edit))
            hinweis.refreshFromCursor();
    });
    // Leaving the note fills an empty short text from the long text.
    struct Verlassen : QObject {
        PositionSeitenKontext& k;
        Verlassen(PositionSeitenKontext& k, QObject* p) : QObject(p), k(k) {}
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::FocusOut)
                kurztextNachHinweistext(k.edit);
            return QObject::eventFilter(o, e);
        }
    };
    // The note owns the filter as its parent, so both are destroyed together. Installing a filter
    // alone would not transfer ownership.
    hinweis.installEventFilter(new Verlassen(kontext, &hinweis));
}

// Builds the block below the text grid and returns it for the caller to place; the parent owns it.
// neuZeigen is copied into both slots and must be callable, and the context must outlive the
// widget. Adding a block redraws each time, deleting only if a block was really removed.
QWidget* texteKnoepfe(PositionSeitenKontext& kontext, QWidget* parent, std::function<void()> neuZeigen) {
    auto* w = new QWidget(parent);
    w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);  // the grid above takes the room
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto* reihe = new QHBoxLayout;
    auto* hinzu = new QPushButton(QStringLiteral("Hinzufügen"), w);
    auto* weg = new QPushButton(QStringLiteral("Löschen"), w);
    hinzu->setObjectName(QStringLiteral("cmdHinzufuegen"));
    weg->setObjectName(QStringLiteral("cmdLoeschen"));
    // Read once, while building: a later change of the form's read-only state does not reach these
    // two buttons.
    const bool schreibbar = !kontext.form.lreadonly();
    hinzu->setEnabled(schreibbar);
    weg->setEnabled(schreibbar);
    reihe->addWidget(hinzu);
    reihe->addWidget(weg);
    reihe->addStretch(1);
    l->addLayout(reihe);
    QObject::connect(hinzu, &QPushButton::clicked, w, [&kontext, neuZeigen] {
        textblockHinzufuegen(kontext.edit);
        neuZeigen();
    });
    QObject::connect(weg, &QPushButton::clicked, w, [&kontext, neuZeigen] {
        if (textblockLoeschen(kontext.edit))
            neuZeigen();
    });
    l->addWidget(new ui::BaseLabel(QStringLiteral("Maschinenbezeichnung in Kundensprache"), w));
    auto* rtf = new ui::BaseEditRtf2(w);
    rtf->setObjectName(n(P::adt_mbezkunde));
    rtf->setMaximumHeight(140);
    // The inner edit is bound, not the surrounding rich text widget, so refreshes of the form's
    // binder cover this text as well.
    kontext.form.binder().bind(*rtf->edit, kPos, n(P::adt_mbezkunde));
    l->addWidget(rtf);
    return w;
}

}  // namespace mivo::sales::forms
