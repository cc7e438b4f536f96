/*
 * Turns typed or picked text into one entry of a looked-up table and writes its id, or its text
 * for a text field, to the bound field. Typing starts a timer that fills the type-ahead list, and
 * leaving the box sends the text through LostFocus to the search. Picks from that list or from the
 * search window go through choose; both ways meet in apply, which writes, shows and reports.
 * Refresh runs from the field to the box. shown_ holds the last accepted text, so that LostFocus
 * can skip a needless look-up.
 */
#include "ui/base/BaseComboText.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/ListCursor.h"
#include "schema/Fields.h"
#include "ui/base/ChangedReally.h"
#include "ui/base/LookupListPicker.h"
#include "ui/base/Textmasse.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>

namespace F = mivo::fields;

namespace mivo::ui {

namespace {

// Pickers and entry forms opened from lookup boxes; one at a time.
int& openChooserWindows() {
    // One counter for all boxes of the program, since a window opened from one box must also block
    // "Ansehen" in another.
    static int open = 0;
    return open;
}

struct ChooserOpen {
    ChooserOpen() { ++openChooserWindows(); }
    ~ChooserOpen() { --openChooserWindows(); }
};

// Sets the flag to false at the end, not to its former value, so two of these must not be nested
// on the same bool. The destructor also covers early returns.
struct Flag {
    bool& flag;
    explicit Flag(bool& f) : flag(f) { flag = true; }
    ~Flag() { flag = false; }
};

// Why a pick from the search window is not taken: the entry lies outside what the box offers;
// an address box of a kind names the folders it offers.
QString nichtAngeboten(const LookupConfig& config, int subtype) {
    const QString text = QStringLiteral("Der gewählte Eintrag steht hier nicht zur Auswahl.");
    // The folder kinds of each address subtype (1: the customer kinds).
    static const char* const arten[] = {"", "\"Kunden\", \"Sonstige\" oder \"Interessenten\"", "\"Lieferanten\"", "\"Vertreter\"",
                                        "\"Zentrale\""};
    // Index 0 of the table is a filler, and the range test keeps the index within 1 to 4. An
    // address box with subtype 2 names "Lieferanten"; one with subtype 0 gets the plain sentence.
    if (!config.addresses() || subtype < 1 || subtype > 4)
        return text;
    return text + QStringLiteral("\rEs stehen nur Adressen aus Ordnern der Art %1 zur Wahl.").arg(QString::fromUtf8(arten[subtype]));
}

// Static because config() hands out a reference, which must outlive the call.
const LookupConfig& emptyConfig() {
    static const LookupConfig c;
    return c;
}

}  // namespace

BaseComboText::BaseComboText(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("text1"));
    searchButton_ = new TextKnopf(QStringLiteral("Suchen"), this);
    searchButton_->setObjectName(QStringLiteral("command1"));
    openButton_ = new TextKnopf(QStringLiteral("Ansehen"), this);
    openButton_->setObjectName(QStringLiteral("command2"));
    // A click on a button leaves the focus in the text box. Otherwise the click would first run
    // LostFocus and resolve half-typed text before the button's own work.
    for (QPushButton* b : {searchButton_, openButton_})
        b->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(text_, 1);
    layout->addWidget(searchButton_);
    layout->addWidget(openButton_);
    setFocusProxy(text_);

    // The type-ahead's timer, list and completer are made on the first typing (tippen,
    // fillList, vorschlagsliste): most boxes of a form are never typed in.
    text_->installEventFilter(this);
    // textEdited fires for typing but not for setText, so showing an entry never starts the
    // type-ahead. Each further key restarts the timer.
    connect(text_, &QLineEdit::textEdited, this, [this] { tippen()->start(); });
    connect(searchButton_, &QPushButton::clicked, this, &BaseComboText::suchen);
    connect(openButton_, &QPushButton::clicked, this, &BaseComboText::oeffnen);
}

// Defined here because the header only declares db::DataSession, and the unique_ptr needs the full
// type to delete it.
BaseComboText::~BaseComboText() = default;

db::Database* BaseComboText::database() const {
    if (db::Cursor* c = BoundControl::cursor())
        return &c->session().database();
    return frame::appContext().tenant.database;
}

db::DataSession& BaseComboText::lookupSession() {
    // A look-up into the table of its own record (a model naming another model), or into a
    // cursor the form already holds under the look-up's alias (the replacement article on the
    // article form), reads in a session of its own: positioning it must never move the record
    // being edited. A cursor the look-up opened itself in the form's session stays shared.
    db::Cursor* c = BoundControl::cursor();
    // Decided once, at the first call with both a cursor and a search. Asked again later, the test
    // would find the cursor the look-up itself had opened and wrongly send the box to a session of
    // its own.
    if (c && !readsApart_ && search_) {
        const QString lookupAlias = search_->config().alias;
        readsApart_ = lookupAlias.compare(alias(), Qt::CaseInsensitive) == 0 || c->session().cursor(lookupAlias) != nullptr;
    }
    if (c && !readsApart_.value_or(false))
        return c->session();
    // An unbound box comes here too, having no form session to share. The session is made once and
    // kept, so the looked-up table holds its row between calls.
    if (!ownSession_)
        ownSession_ = std::make_unique<db::DataSession>(*database());
    return *ownSession_;
}

void BaseComboText::Init() {
    einrichten();
    Refresh();
}

void BaseComboText::einrichten() {
    initialised_ = true;
    // The copy is what ensureInit compares with, so a later change to any compared setting leads
    // to a new set-up.
    eingerichtetMit_ = settings;
    search_.reset();
    // isHidden tells the button's own state; isVisible would also be false while the form has not
    // been shown yet.
    if (searchButton_->isHidden() != nosearch)
        searchButton_->setVisible(!nosearch);
    db::Database* db = database();
    if (!db)
        return;
    search_ = std::make_unique<LookupSearch>(*db, configureLookup(*db, settings));
    // The search object stays even with an invalid configuration, so that config() can still give
    // the error. Code that reads entries tests valid() as well as the pointer.
    if (!search_->config().valid())
        frame::basemsgbox(search_->config().error, frame::IconExclamation);
}

// The first use sets the box up without showing anything itself: its caller shows the value
// (a refresh once, not twice while binding); so does a use after its settings changed.
void BaseComboText::ensureInit() {
    if (!initialised_ || settings != eingerichtetMit_)
        einrichten();
}

QTimer* BaseComboText::tippen() {
    if (!typing_) {
        typing_ = new QTimer(this);
        // One list per pause in typing, not one per key. The interval is read from the options
        // once, when the timer is made.
        typing_->setSingleShot(true);
        typing_->setInterval(frame::appContext().options.pnbasecombotimerintervall);
        connect(typing_, &QTimer::timeout, this, &BaseComboText::fillList);
    }
    return typing_;
}

const LookupConfig& BaseComboText::config() const { return search_ ? search_->config() : emptyConfig(); }

bool BaseComboText::showlist() const { return completer_ && completer_->popup() && completer_->popup()->isVisible(); }

QCompleter* BaseComboText::vorschlagsliste() {
    if (completer_)
        return completer_;
    // fillList must have made items_ before this. The completer keeps that model, which is why
    // fillList clears and refills it instead of making a new one.
    completer_ = new QCompleter(items_, this);
    // The rows already match the typed text. A filter on the caption would drop good hits: "Schr"
    // is not the start of "4711  Schraube".
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    // The box's own filter stays the first to see the line's events, as when the completer
    // was made with the box.
    text_->removeEventFilter(this);
    // setWidget installs the completer's event filter, and Qt asks the filter installed last
    // first; hence ours is taken off before and put back after.
    completer_->setWidget(text_);
    text_->installEventFilter(this);
    // A completer attached with setWidget does not insert the text itself; choose does that
    // through show. Position 0 leaves controlsource3 as it is.
    connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this, [this](const QModelIndex& index) {
        choose(index.data(Qt::UserRole).toLongLong(), 0);
    });
    return completer_;
}

void BaseComboText::setValue(qint64 id) {
    ensureInit();
    const db::FieldMeta* f = fieldMeta();
    const bool textBound = f && (f->type == db::FieldType::Character || f->type == db::FieldType::Memo);
    // Must come before the write, because a text field receives shown_, which show has just
    // filled. A value set by code neither marks the box changed nor calls change().
    show(id);
    if (isBound())
        writeBoundValue(textBound ? db::Value(shown_) : db::Value(id));
}

namespace {
// A shown entry wider than the box reads from its first letter, not from its end; a box the
// user types in keeps the caret where it is.
void vomAnfangZeigen(QLineEdit& text) {
    if (!text.hasFocus())
        text.setCursorPosition(0);
}
}  // namespace

QString BaseComboText::displayValue() const { return text_->text(); }

void BaseComboText::setDisplayValue(const QString& text) {
    // value_ and shown_ stay as they were, so leaving the box afterwards treats the new text as
    // typed and resolves it.
    if (text != text_->text())
        changed = true;
    text_->setText(text);
}

void BaseComboText::show(qint64 id) {
    value_ = id;
    QFont font = text_->font();
    // Reset first, or the strike-out of the previous article would stay on the next entry.
    font.setStrikeOut(false);
    shown_.clear();
    if (search_ && search_->config().valid()) {
        // position runs before the test for id 0, so the search is also called when the box is
        // emptied. An id without a row leaves shown_ empty while value_ keeps the id.
        if (db::Cursor* c = search_->position(lookupSession(), id); c && !c->eof() && id != 0) {
            const db::Value shown = c->value(search_->config().shownField);
            shown_ = shown.displayText();
            if (search_->config().articles() && c->hasField(F::artikel::art_lerledigt))
                font.setStrikeOut(c->value(F::artikel::art_lerledigt).toBool());
        }
    }
    text_->setFont(font);
    text_->setText(shown_);
    vomAnfangZeigen(*text_);
}

void BaseComboText::Refresh(bool keepPosition) {
    ensureInit();
    const db::FieldMeta* f = fieldMeta();
    db::Cursor* c = BoundControl::cursor();
    // A bound box without a cursor, or with one at its end, has no record to edit and is disabled
    // below; an unbound box counts as being on a row.
    const bool onRow = !isBound() || (c && !c->eof());
    qint64 id = value_;
    if (isBound()) {
        const db::Value v = boundValue();
        if (f && (f->type == db::FieldType::Character || f->type == db::FieldType::Memo)) {
            // A text field holds the shown text: the id is that of the entry it names.
            const QString text = v.toString().trimmed();
            if (keepPosition && lfocus)
                return;
            // The entry is not looked up from its text here, so no id is known. shown_ takes the
            // same text, and LostFocus then lets it pass unless it is blank.
            value_ = 0;
            text_->setText(text);
            vomAnfangZeigen(*text_);
            shown_ = text;
            text_->setEnabled(onRow && !readOnly_);
            searchButton_->setEnabled(onRow && !readOnly_);
            return;
        }
        id = onRow ? v.toInt() : 0;
    }
    // Returns before anything is touched: the typed text, value_ and shown_ all stay until the
    // user leaves the box.
    if (keepPosition && lfocus)
        return;
    show(id);
    // No entry, but the caller keeps the typed text (a drawing number without a drawing): the
    // box shows that text.
    if (id == 0 && onRow)
        if (const QString kept = readText(controlsource2).trimmed(); !kept.isEmpty()) {
            // value_ is 0 at this point, yet with shown_ equal to the text LostFocus accepts it
            // without a new search.
            text_->setText(kept);
            vomAnfangZeigen(*text_);
            shown_ = kept;
        }
    text_->setEnabled(onRow && !readOnly_);
    searchButton_->setEnabled(onRow && !readOnly_);
}

db::Cursor* BaseComboText::textTarget(const QString& target, QString& field) {
    if (target.isEmpty())
        return nullptr;
    // "kopf.cname" gives alias "kopf" and field "cname"; a plain "cname" belongs to the box's own
    // alias. `field` is filled even when the result is null, so callers must go by the cursor.
    const int dot = target.indexOf(QLatin1Char('.'));
    const QString aliasName = dot > 0 ? target.left(dot) : alias();
    field = dot > 0 ? target.mid(dot + 1) : target;
    db::Cursor* c = aliasName.isEmpty() ? nullptr : lookupSession().cursor(aliasName);
    return c && !c->eof() && c->hasField(field) ? c : nullptr;
}

QString BaseComboText::readText(const QString& target) {
    QString field;
    db::Cursor* c = textTarget(target, field);
    return c ? c->value(field).toString() : QString();
}

void BaseComboText::writeText(const QString& target, const QVariant& value) {
    QString field;
    db::Cursor* c = textTarget(target, field);
    if (!c)
        return;
    const db::Value v = db::fromVariant(value);
    // An equal value is not written, so a repeated choice leaves the record untouched.
    if (!(c->value(field) == v))
        c->setValue(field, v);
}

// Takes over the result of a search or a pick: first the fields, then the display, then the change
// marks and last the change() call. Refused and Unchanged end before any of this.
void BaseComboText::apply(const LookupResolution& r, const QString& typed) {
    if (r.outcome == LookupOutcome::Refused || r.outcome == LookupOutcome::Unchanged)
        return;
    // Stays set until the method ends, so handlers run by the writes or by change() can tell that
    // the box itself is the cause.
    const Flag writing(inchange);
    const qint64 before = value_;
    const db::FieldMeta* f = fieldMeta();
    const bool textBound = f && (f->type == db::FieldType::Character || f->type == db::FieldType::Memo);
    const bool hasId = r.outcome == LookupOutcome::Found || r.outcome == LookupOutcome::Created;
    const QString text = hasId ? r.shown : typed.trimmed();
    // A text field gets the entry's shown text or the free text, and an empty string for every
    // other outcome that gets this far. Other fields get the id.
    if (isBound()) {
        if (textBound)
            writeBoundValue(db::Value(hasId || r.outcome == LookupOutcome::FreeText ? text : QString()));
        else
            writeBoundValue(db::Value(r.id));
    }
    // Written for text without a match too. The NoMatch test below reads this field back: if
    // "Z-100" was stored, it becomes shown_ and is not searched again; without a controlsource2
    // the next leave resolves it once more.
    writeText(controlsource2, text);
    if (hasId) {
        show(r.id);
        if (textBound)
            value_ = r.id;
    } else {
        value_ = 0;
        // Called with 0 so that the looked-up table does not stay on the entry that was just given
        // up.
        if (search_)
            search_->position(lookupSession(), 0);
        text_->setText(r.outcome == LookupOutcome::Cleared ? QString() : typed);
        // Taken as it stands: free text, or text without a match that the caller keeps.
        if (r.outcome == LookupOutcome::FreeText || (r.outcome == LookupOutcome::NoMatch && !readText(controlsource2).isEmpty()))
            shown_ = typed;
    }
    // Free text has id 0 before and after, so comparing ids cannot reveal a new text; it therefore
    // counts as a change in its own right.
    if (value_ != before || r.outcome == LookupOutcome::FreeText) {
        changed = true;
        markChangedReally(this);
    }
    // Comes last, when field, display and marks are final, and also runs when the same entry was
    // confirmed.
    change();
}

bool BaseComboText::LostFocus() {
    ensureInit();
    // While choose is at work its messages can take the focus; the typed text must not be resolved
    // in the middle of a pick.
    if (choosing_ || readOnly_)
        return true;
    const QString typed = text_->text();
    // Unchanged since it was last taken (an entry, or a free text standing as typed): nothing to
    // look up again on passing through.
    if (typed == shown_ && (value_ != 0 || !typed.trimmed().isEmpty()))
        return true;
    if (!search_)
        return true;
    LookupRules rules;
    rules.pflichtfeld = pflichtfeld;
    // Free text needs both: no "Suchen" button and a controlsource2 that can hold the text.
    rules.freeText = nosearch && !controlsource2.isEmpty();
    rules.lchecklieferant = lchecklieferant;
    rules.lautoanlegen = lautoanlegen;
    rules.user = frame::appContext().user.nuserlogin;
    const LookupResolution r = search_->resolve(typed, value_, rules);
    apply(r, typed);
    // Only a refusal keeps the user in the box; text without a match lets the focus go.
    return r.outcome != LookupOutcome::Refused;
}

void BaseComboText::choose(qint64 id, qint64 pos) {
    if (!search_ || id == 0)
        return;
    const Flag guard(choosing_);
    LookupResolution r;
    // The search window can return an entry outside this box's own selection, so the id is looked
    // up again under the box's configuration.
    const auto row = search_->find(id);
    if (!row) {
        frame::basemsgbox(nichtAngeboten(search_->config(), settings.subtype), frame::IconExclamation);
        return;
    }
    // A blocked supplier ends the pick with the old entry still in place, whereas the notUsed case
    // below only warns and goes on.
    if (lchecklieferant && row->supplierBlocked) {
        frame::basemsgbox(QStringLiteral("Lieferant ist gesperrt") + QLatin1Char('\r') + row->blockText, frame::IconStop,
                          QStringLiteral("Sperre"));
        return;
    }
    if (row->notUsed)
        frame::basemsgbox(QStringLiteral("Dieser Artikel soll nicht mehr verwendet werden!"), frame::IconExclamation,
                          QStringLiteral("Nicht mehr verwenden"));
    r.outcome = LookupOutcome::Found;
    r.id = id;
    r.shown = row->shown;
    // Written before apply, so that the position is already in its field when change() runs. A
    // pick without a position leaves the old value.
    if (pos != 0)
        writeText(controlsource3, pos);
    apply(r, row->shown);
}

void BaseComboText::fillList() {
    if (!search_ || !search_->config().valid() || text_->text().trimmed().isEmpty())
        return;
    if (!items_)
        items_ = new QStandardItemModel(this);
    items_->clear();
    const auto rows = search_->typeAhead(text_->text());
    const LookupConfig& c = search_->config();
    const int idColumn = rows->columnIndex(c.idField);
    const int numberColumn = rows->columnIndex(c.numberField);
    const int shownColumn = rows->columnIndex(c.shownField);
    for (int i = 0; i < rows->rowCount(); ++i) {
        QString caption = rows->value(i, shownColumn).displayText();
        // Number and text are joined, as in "4711  Schraube", unless both are the same column,
        // which would show the value twice.
        if (numberColumn != shownColumn)
            caption = rows->value(i, numberColumn).displayText() + QStringLiteral("  ") + caption;
        auto* item = new QStandardItem(caption);
        // The id travels with the row; the completer's handler reads it back from this role.
        item->setData(rows->value(i, idColumn).toInt(), Qt::UserRole);
        items_->appendRow(item);
    }
    // With no hits the completer is neither made nor asked to open.
    if (items_->rowCount() > 0)
        vorschlagsliste()->complete();
}

void BaseComboText::suchen() {
    ensureInit();
    if (!search_ || !search_->config().valid() || readOnly_)
        return;
    const Flag click(button1_click);
    LookupPickRequest request;
    request.ntype = settings.ntype;
    request.subtype = settings.subtype;
    if (!settings.filter3.trimmed().isEmpty())
        request.searchText = QStringLiteral("filter:") + settings.filter3;
    request.parent = window();
    std::optional<LookupPick> pick;
    {
        // The block ends the count before choose runs, so a change() handler may use "Ansehen"
        // without being told that a window is still open.
        const ChooserOpen open;
        pick = lookupPicker() ? lookupPicker()(request) : pickFromList(*search_, text_->text(), window());
    }
    if (pick && pick->id > 0)
        choose(pick->id, pick->pos);
}

void BaseComboText::oeffnen() {
    ensureInit();
    if (!search_)
        return;
    const Flag click(button2_click);
    // Two entry windows at a time are refused across all boxes. suchen raises the same counter but
    // does not test it.
    if (openChooserWindows() > 0) {
        frame::basemsgbox(QStringLiteral("Es ist bereits ein Auswahlfenster geöffnet, bitte zuerst schließen"),
                          frame::IconExclamation);
        return;
    }
    const LookupRightsCheck rights =
        rights_ ? rights_ : LookupRightsCheck([](const QString& key, int right) { return frame::berechtigung(key, right); });
    LookupOpenDecision d = decideLookupOpen(*database(), search_->config(), value_, lcheckstate, rights);
    if (!d.open) {
        frame::basemsgbox(d.message, frame::IconExclamation);
        return;
    }
    d.call.modal = !lnotmodal;
    // The non-modal way merely opens the form: the window stays in view, the counter is not
    // raised, and neither auswahlbox() nor Refresh follows.
    if (lnotmodal) {
        openLookupEntry(d.call);
        return;
    }
    QWidget* caller = window();
    // A box without a parent is its own window and must not hide itself. The state is remembered
    // so that a window hidden before is not brought up afterwards.
    const bool wasVisible = caller && caller != this && caller->isVisible();
    if (wasVisible)
        caller->hide();
    {
        const ChooserOpen open;
        openLookupEntry(d.call);
    }
    // Runs before Refresh, so a value that a handler sets here is already in the field when the
    // box reads it.
    auswahlbox();
    if (wasVisible)
        caller->show();
    Refresh();
}

void BaseComboText::applyReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    text_->setReadOnly(readOnly);
    searchButton_->setEnabled(!readOnly);
    openButton_->setEnabled(true);  // "Ansehen" stays usable
}

bool BaseComboText::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_) {
        if (event->type() == QEvent::FocusIn) {
            lfocus = true;
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Opening a popup such as the type-ahead list, or switching to another window, is not
            // leaving the box: lfocus stays true and nothing is resolved.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
                lfocus = false;
                // A pending timer would otherwise open the list after the user has gone on.
                if (typing_)
                    typing_->stop();
                // The focus change is still under way here, so taking the focus back waits for the
                // event loop. With text_ as context the call is dropped if the box is destroyed
                // first.
                if (!LostFocus())
                    QTimer::singleShot(0, text_, [t = text_] { t->setFocus(); });
            }
        }
    }
    // The events are only watched; the line edit still gets them.
    return QWidget::eventFilter(watched, event);
}

}  // namespace mivo::ui
