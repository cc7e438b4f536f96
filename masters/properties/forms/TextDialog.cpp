/*
 * Edits one field of a row that belongs to the caller's session, found again through `alias_` and
 * `feld_` at each access. Typing and loading a text module both end in `uebernehmen`, which writes
 * the field and keeps the box in step with it. A module to be saved is a separate pending row
 * under `kBausteinAlias`: `okClick` commits it, while Cancel and Escape revert it through
 * `verwerfen`. Neither way touches the text already written to the caller's field.
 */
#include "masters/properties/forms/TextDialog.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "masters/properties/Textbausteine.h"
#include "masters/properties/Textbearbeitung.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"
#include "platform/expr/Scope.h"
#include "ui/base/BaseButton.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace mivo::masters::properties::forms {

namespace {

QString n(const char* s) { return QString::fromUtf8(s); }

// Turns a missing pick into -1, which `bausteinLaden` treats like any id of 0 or less: nothing is
// loaded.
qint64 navigatorWahl(int typcode, QWidget* parent) {
    ui::LookupPickRequest r;
    r.ntype = typcode;
    r.parent = parent;
    const std::optional<ui::LookupPick> pick = ui::navigatorPick(r, QStringLiteral("Textbaustein"));
    return pick ? pick->id : -1;
}

}  // namespace

TextDialog::TextDialog(const ui::FormSetup& setup, const QString& csource, const QString& ccaption, Picker picker, QWidget* parent)
    : StandardForm(setup, parent), picker_(std::move(picker)) {
    setObjectName(QStringLiteral("text"));
    setWindowTitle(ccaption.trimmed().isEmpty() ? QStringLiteral("Text") : ccaption);
    const std::optional<TextQuelle> quelle = textQuelle(session(), csource);
    // A cursor without a current row is refused like an unknown field, since there would be no row
    // to write to. The widgets are not created in that case and `geoeffnet_` stays false.
    if (!quelle || quelle->cursor->eof()) {
        frame::basemsgbox(QStringLiteral("Das Feld \"%1\" ist nicht geöffnet; der Text kann nicht bearbeitet werden.").arg(csource),
                          frame::ButtonsOk | frame::IconExclamation, QStringLiteral("Text"));
        return;
    }
    // The alias is kept rather than the cursor's address, so the later methods look the cursor up
    // afresh and can test for one that is gone.
    alias_ = quelle->cursor->alias();
    feld_ = quelle->feld;
    if (!picker_)
        picker_ = [this](int typcode) { return navigatorWahl(typcode, this); };

    auto* layout = new QVBoxLayout(this);
    text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("edtText"));
    text->setTabChangesFocus(false);
    // The box is filled before `textChanged` is connected; otherwise showing the text would
    // already run `schreiben` and could alter the field and set the change flag.
    text->setPlainText(quelle->cursor->value(feld_).toString());
    text->setMinimumSize(640, 360);
    layout->addWidget(text);
    connect(text, &QPlainTextEdit::textChanged, this, [this] { schreiben(); });

    auto* knoepfe = new QHBoxLayout;
    laden = new ui::BaseButton(QStringLiteral("Textbaustein laden"), this);
    speichern = new ui::BaseButton(QStringLiteral("Textbaustein speichern"), this);
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(laden);
    knoepfe->addWidget(speichern);
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe);
    connect(laden, &QPushButton::clicked, this, [this] { bausteinLaden(); });
    connect(speichern, &QPushButton::clicked, this, [this] { bausteinSpeichern(); });
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { cancelClick(); });
    geoeffnet_ = true;
}

void TextDialog::schreiben() {
    const QString getippt = text->toPlainText();
    uebernehmen(getippt);
}

// Nothing reaches the field until the block has been mixed without error and the append question
// is answered. The caller's row serves as the scope for the mixing.
void TextDialog::bausteinLaden() {
    const qint64 id = picker_ ? picker_(kTextTypOffset + kTextbausteinArt) : -1;
    if (id <= 0)
        return;
    db::Cursor* c = session().cursor(alias_);
    if (!c)
        return;
    expr::CursorScope felder(*c);
    // The qualification is needed: inside this class the plain name finds the member function
    // `bausteinLaden()`, which hides the free one.
    const Mischung block = properties::bausteinLaden(session(), id, felder);
    if (!block.ok()) {
        frame::basemsgbox(block.fehler + QStringLiteral(" Es wurde nichts übernommen."), frame::ButtonsOk | frame::IconExclamation,
                          QStringLiteral("Text"));
        return;
    }
    // The question comes up only when the field already holds text. For an empty field `anhaengen`
    // stays false.
    const QString aktuell = c->value(feld_).toString();
    bool anhaengen = false;
    if (!aktuell.isEmpty())
        anhaengen = frame::basemsgbox(n(kAnhaengenFrage), frame::ButtonsYesNo | frame::IconQuestion, n(kAnhaengenTitel)) ==
                    frame::ResultYes;
    uebernehmen(bausteinAnfuegen(aktuell, block.text, anhaengen));
}

// Compares before writing, so text equal to the field's leaves the change flag alone. A memo field
// needs its value built with `Value::memo`, other fields take a plain string. Without a current
// row the call does nothing.
void TextDialog::uebernehmen(const QString& neu) {
    db::Cursor* c = session().cursor(alias_);
    if (!c || c->eof())
        return;
    const QString gekuerzt = aufFeldbreite(*c, feld_, neu);
    const bool memo = c->fields()[std::size_t(c->fieldIndex(feld_))].type == db::FieldType::Memo;
    if (c->value(feld_).toString() != gekuerzt) {
        c->setValue(feld_, memo ? db::Value::memo(gekuerzt) : db::Value(gekuerzt));
        setLchangedreally(true);
    }
    // The box shows the text; the field keeps it as it was put together (a carriage return).
    if (text->toPlainText() != gekuerzt) {
        // Without the blocker `setPlainText` would run `schreiben` again. The box returns plain
        // line feeds, so a field holding "A\r\nB" would be overwritten with "A\nB" and lose its
        // carriage return.
        const QSignalBlocker still(text);
        text->setPlainText(gekuerzt);
        text->moveCursor(QTextCursor::End);
    }
}

// Only notes the module in the session; `okClick` does the commit. A cancelled input is handed on
// as a null string. The limit of 50 characters equals that of the name box in `TexteForm`.
void TextDialog::bausteinSpeichern() {
    const QString inhalt = text->toPlainText();
    const QVariant antwort = frame::input(QStringLiteral("Textbaustein speichern"), QStringLiteral("Kurzbezeichnung für diesen Textbaustein"),
                                          namensvorschlag(inhalt), false, 50);
    bausteinVormerken(session(), inhalt, antwort.isValid() ? antwort.toString() : QString());
}

// A failed commit returns before `finish`, so the dialog stays open and the user can try again or
// cancel. The refresh flag is set on each successful OK, even when there was no module to commit.
bool TextDialog::okClick() {
    // Only the new module is the dialog's own to commit; the caller's edits wait for its OK.
    if (db::Cursor* module = session().cursor(n(kBausteinAlias)); module && module->hasPendingChanges()) {
        const db::CommitResult r = session().commit(*module);
        if (!r.ok) {
            frame::basemsgbox(QStringLiteral("Der Textbaustein konnte nicht gespeichert werden: %1").arg(r.error),
                              frame::ButtonsOk | frame::IconExclamation, QStringLiteral("Textbaustein speichern"));
            return false;
        }
    }
    frame::appContext().refresh.laktualisieren = true;
    finish(QDialog::Accepted);
    return true;
}

// Reverts the module row alone. What was typed stays in the caller's buffer, where the caller's
// own Cancel has to drop it.
void TextDialog::verwerfen() {
    if (db::Cursor* module = session().cursor(n(kBausteinAlias)))
        module->revert();
    labort_ = true;
}

// The question guards a noted module, not the typed text: with no module open the dialog closes at
// once. False means that the user chose to stay.
bool TextDialog::cancelClick() {
    if (bausteinOffen(session()) &&
        frame::basemsgbox(QStringLiteral("Möchten Sie wirklich 'Abbrechen' ?"), frame::ButtonsYesNo | frame::IconQuestion) != frame::ResultYes)
        return false;
    verwerfen();
    finish(QDialog::Rejected);
    return true;
}

// Goes straight to discarding, without the question that `cancelClick` asks about an open module.
void TextDialog::escapeConfirmed() {
    verwerfen();
    finish(QDialog::Rejected);
}

void TextDialog::closeBoxRequested() { cancelClick(); }

}  // namespace mivo::masters::properties::forms
