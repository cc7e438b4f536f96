/*
 * Three small dialogs that edit rows of database cursors. The first works in a session it owns, so
 * leaving it can revert everything. The second edits a row of a list in the caller's session and
 * finds that list by its alias. Both connect their inputs to cursor fields through a `Binder`. The
 * third copies the caller's list into a table, and its ticks go back into the list, followed by a
 * commit of that list's session, only on OK.
 */
#include "sales/positions/forms/KleinePositionsdialoge.h"

#include "frame/data/StandardHooks.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "sales/positions/editor/PositionEdit.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "frame/nav/EntryForms.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace F = mivo::fields;
namespace P = F::auftragdetail;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kPos = QString::fromLatin1(PositionEdit::kPosition);

// `accept` and `reject` are virtual, so these connections reach the overrides of each dialog.
// Without a Cancel button `reject` is still called by Escape and the close box, so a dialog that
// must not be left that way has to override it.
QDialogButtonBox* knoepfe(QDialog& d, bool abbrechen) {
    auto* b = new QDialogButtonBox(abbrechen ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Ok, &d);
    QObject::connect(b, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    return b;
}
}  // namespace

// When opening fails the form is still built, but nothing is bound to it. The caller learns this
// from `geoeffnet()`.
Position4Dialog::Position4Dialog(db::Database& database, const Position4Aufruf& aufruf, QWidget* parent)
    : QDialog(parent), session_(std::make_unique<db::DataSession>(database)), aufruf_(aufruf) {
    setObjectName(QStringLiteral("position4"));
    setWindowTitle(QStringLiteral("Position"));
    // The hooks are attached before the position is opened, so the opening already runs with them.
    frame::attachStandardHooks(*session_, frame::appContext().user.nuserlogin);
    geoeffnet_ = position4Oeffnen(*session_, aufruf_);
    binder_ = std::make_unique<ui::Binder>(*session_);
    auto* f = new QFormLayout(this);
    // Adds one labelled input. The field name serves both as object name and as the cursor field
    // to bind, a `grenze` of 0 sets no input limit, and the order of the calls is the order of the
    // rows on the form.
    const auto box = [&](const char* feld, const char* text, int grenze = 0, const char* tip = nullptr) {
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(feld));
        if (grenze > 0)
            b->setInputLimit(grenze);
        if (tip)
            b->setToolTip(QString::fromUtf8(tip));
        f->addRow(new ui::BaseLabel(QString::fromUtf8(text), this), b);
        if (geoeffnet_)
            binder_->bind(*b, kPos, n(feld));
    };
    box(P::adt_npos, "PositionsNr", 20);
    auto* text = new ui::BaseEdit(this);
    text->setObjectName(n(P::adt_mpos));
    f->addRow(new ui::BaseLabel(QStringLiteral("Positionstext"), this), text);
    box(P::adt_nmenge, "Menge / Anzahl");
    box(P::adt_dldate, "Lieferdatum", 0, "bei Teillieferung");
    auto* fix = new ui::BaseCheckBox(QStringLiteral("Fix"), this);
    fix->setObjectName(n(P::adt_lfix));
    fix->setToolTip(QStringLiteral("keine Terminverschiebung möglich"));
    f->addRow(QString(), fix);
    box(P::adt_ckonr, "Kommission", 50);
    auto* bem = new ui::BaseEdit(this);
    bem->setObjectName(n(P::adt_mbem));
    f->addRow(new ui::BaseLabel(QStringLiteral("Bemerkung"), this), bem);
    // These inputs are of other types than the text boxes `box` makes, so they are bound here,
    // under the same condition.
    if (geoeffnet_) {
        binder_->bind(*text, kPos, n(P::adt_mpos));
        binder_->bind(*fix, kPos, n(P::adt_lfix));
        binder_->bind(*bem, kPos, n(P::adt_mbem));
        // `confirm()` follows each change by the user, as `accept()` makes no such call itself.
        // The edit is also the context object, so the connection ends with it.
        for (ui::BaseEdit* e : {text, bem})
            connect(e, &ui::BaseEdit::userChanged, e, [e] { e->confirm(); });
    }
    f->addRow(knoepfe(*this, true));
}

// Defined here because the header only forward-declares `DataSession` and `Binder`, and
// `unique_ptr` needs the complete types to delete them.
Position4Dialog::~Position4Dialog() = default;

void Position4Dialog::accept() {
    hide();
    if (!position4Ok(*session_, aufruf_)) {
        show();
        return;
    }
    // Reached only after `position4Ok` reported success, so an accepted result means that the
    // position went through.
    QDialog::accept();
}

// Cancel, Escape and the close box all come here. Reverting the whole session touches no work of
// the caller, since the session belongs to this dialog alone.
void Position4Dialog::reject() {
    session_->revertAll();
    QDialog::reject();
}

VorschlagszeileDialog::VorschlagszeileDialog(db::DataSession& session, const QString& alias, qint64 nid, bool bestellung,
                                             QWidget* parent)
    : QDialog(parent), session_(session), alias_(alias), bestellung_(bestellung), binder_(std::make_unique<ui::Binder>(session)) {
    setObjectName(bestellung ? QStringLiteral("position5") : QStringLiteral("position6"));
    setWindowTitle(QStringLiteral("Position"));
    db::Cursor* liste = session.cursor(alias);
    // `offen` implies that `liste` is not null, which the later tests rely on when they call
    // `liste->hasField`. With an unknown alias or a failed opening the inputs appear but stay
    // unbound.
    const bool offen = liste && vorschlagszeileOeffnen(*liste, nid);
    auto* f = new QFormLayout(this);
    auto* text = new ui::BaseEdit(this);
    text->setObjectName(QStringLiteral("interne_mpos"));
    f->addRow(text);
    // A field the list does not have still gets its input, only without a binding, so lists with
    // different columns can use the same form.
    const auto box = [&](const QString& feld, const char* beschriftung) {
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(feld);
        f->addRow(new ui::BaseLabel(QString::fromUtf8(beschriftung), this), b);
        if (offen && liste->hasField(feld))
            binder_->bind(*b, alias, feld);
    };
    box(bestellung ? F::artikel::art_nbmenge : QStringLiteral("produktionsmenge"), "Menge / Anzahl");
    if (bestellung) {
        box(QStringLiteral("lieferdatum"), "Lieferdatum");
        box(QStringLiteral("lieferant"), "Lieferant");
    }
    if (offen && liste->hasField(QStringLiteral("interne_mpos"))) {
        binder_->bind(*text, alias, QStringLiteral("interne_mpos"));
        connect(text, &ui::BaseEdit::userChanged, text, [text] { text->confirm(); });
    }
    auto* artikel = new QPushButton(QStringLiteral("Artikel"), this);
    // The cursor is looked up again by its alias at each click, not captured from the constructor.
    // If the list is gone or stands past its end, the button does nothing.
    connect(artikel, &QPushButton::clicked, this, [this] {
        db::Cursor* l = session_.cursor(alias_);
        if (!l || l->eof())
            return;
        nav::openEntryForm({QStringLiteral("artikel"), {l->value(QStringLiteral("interne_id")).toInt()}, true});
        // The bound inputs are refreshed once the call for the article form has returned.
        binder_->refresh();
    });
    f->addRow(artikel);
    f->addRow(knoepfe(*this, bestellung));
}

VorschlagszeileDialog::~VorschlagszeileDialog() = default;

// Cancelling an order proposal removes the current row only if its `interne_id` is 0 and it is the
// last one: in a list of 5 rows that is position 4. A row with an article id, or one further up,
// stays.
void VorschlagszeileDialog::reject() {
    if (!bestellung_)
        return;  // the production proposal has no Cancel and refuses the close box
    // A local list has no stored rows: a row appended by the opening goes again.
    if (db::Cursor* l = session_.cursor(alias_); l && !l->eof() && l->value(QStringLiteral("interne_id")).toInt() == 0 &&
                                                 l->position() == l->rowCount() - 1)
        l->markDeleted();
    QDialog::reject();
}

WeitereposDialog::WeitereposDialog(db::Cursor& liste, QWidget* parent) : QDialog(parent), liste_(liste) {
    setObjectName(QStringLiteral("weiterepos"));
    setWindowTitle(QStringLiteral("weitere Position"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto* l = new QVBoxLayout(this);
    suchen = new QLineEdit(this);
    suchen->setObjectName(QStringLiteral("txtSuchen"));
    suchen->setPlaceholderText(QStringLiteral("Suchen"));
    l->addWidget(suchen);
    // With 6 fields the columns 0 to 4 are shown. The lower bound keeps a list without fields from
    // giving a count of -1.
    const int spalten = std::max(0, liste.fieldCount() - 1);  // the last column is not shown
    // Table row r stands for list row r. `filtern` and `accept` depend on this, so the table must
    // not be sorted or have rows removed.
    tabelle = new QTableWidget(liste.rowCount(), spalten, this);
    QStringList koepfe;
    for (int c = 0; c < spalten; ++c)
        koepfe << liste.fields()[std::size_t(c)].name;
    tabelle->setHorizontalHeaderLabels(koepfe);
    for (int r = 0; r < liste.rowCount(); ++r)
        for (int c = 0; c < spalten; ++c) {
            auto* item = new QTableWidgetItem;
            // Column 0 shows its value as a tick without text. No cell gets the editable flag, so
            // the ticks are all the user can change here.
            if (c == 0) {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                item->setCheckState(liste.value(r, 0).toBool() ? Qt::Checked : Qt::Unchecked);
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                item->setText(liste.value(r, c).toString().trimmed());
            }
            tabelle->setItem(r, c, item);
        }
    tabelle->resizeColumnsToContents();
    l->addWidget(tabelle);
    l->addWidget(knoepfe(*this, false));
    connect(suchen, &QLineEdit::textChanged, this, [this] { filtern(); });
}

// `weitereposZeilen` gives the row numbers that match the search, and the others are hidden, not
// removed. Ticks in hidden rows therefore survive a search, and `accept` writes them as well.
void WeitereposDialog::filtern() {
    const std::vector<int> zeigen = weitereposZeilen(liste_, suchen->text());
    for (int r = 0; r < tabelle->rowCount(); ++r)
        tabelle->setRowHidden(r, std::find(zeigen.begin(), zeigen.end(), r) == zeigen.end());
}

void WeitereposDialog::accept() {
    // The loop also stops at the list's present row count, so a list that has become shorter is
    // not read past its end.
    for (int r = 0; r < tabelle->rowCount() && r < liste_.rowCount(); ++r) {
        const bool markiert = tabelle->item(r, 0)->checkState() == Qt::Checked;
        // Only a tick that differs from the list is written, so untouched rows are not marked as
        // changed.
        if (liste_.value(r, 0).toBool() != markiert)
            liste_.setValue(r, 0, db::Value(markiert));
    }
    // The entry form's standard OK also stores what its caller's session holds.
    if (const db::CommitResult c = liste_.session().commitAll(); !c.ok) {
        // On a failed commit the dialog stays open with its ticks, so OK can be pressed again.
        frame::basemsgbox(c.error, frame::ButtonsOk | frame::IconExclamation, QStringLiteral("mivo"));
        return;
    }
    QDialog::accept();
}

}  // namespace mivo::sales::forms
