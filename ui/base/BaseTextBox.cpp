#include "ui/base/BaseTextBox.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "ui/base/ChangedReally.h"
#include "ui/base/DateRules.h"
#include "ui/base/StandardForm.h"
#include "platform/db/DataSession.h"
#include "ui/base/FieldText.h"
#include "ui/base/TimeMask.h"
#include "schema/Fields.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTimer>

namespace mivo::ui {

namespace F = mivo::fields;

namespace {
QDate fixedToday;

QDate today() {
    return fixedToday.isValid() ? fixedToday : QDate::currentDate();
}

bool pastHintSetting() {
    return frame::getglobsetting(QStringLiteral("datumhinweis"), QStringLiteral("0")).trimmed() == QLatin1String("0");
}
}  // namespace

void BaseTextBox::setToday(const QDate& d) {
    fixedToday = d;
}

BaseTextBox::BaseTextBox(QWidget* parent) : QLineEdit(parent) {
    ownField_.type = db::FieldType::Character;
    localValue_ = db::Value(QString());
    connect(this, &QLineEdit::textEdited, this, [this] { changed_ = true; });
}

void BaseTextBox::setFieldType(const db::FieldMeta& field) {
    ownField_ = field;
    localValue_ = db::Value::empty(field.type);
    applyWidth();
    show(value());
}

const db::FieldMeta& BaseTextBox::effectiveField() const {
    const db::FieldMeta* f = fieldMeta();
    return f ? *f : ownField_;
}

void BaseTextBox::applyWidth() {
    int n = istime ? 0 : acceptedLength(effectiveField());
    if (inputLimit_ > 0 && (n <= 0 || inputLimit_ < n))
        n = inputLimit_;
    // Setting the width sets the text again (caret, undo): only a new width is set.
    if (const int width = n > 0 ? n : 32767; width != maxLength())
        setMaxLength(width);
}

void BaseTextBox::setInputLimit(int characters) {
    inputLimit_ = characters;
    applyWidth();
}

void BaseTextBox::setPriceKind(PriceKind kind) {
    priceKind_ = kind;
    priceAccess_ = priceAccess(kind, frame::appContext().user);
    setReadOnly(formReadOnly_ || locked_ || priceAccess_.readOnly);
    show(value());
}

void BaseTextBox::setLocked(bool locked) {
    locked_ = locked;
    setReadOnly(formReadOnly_ || locked_ || priceAccess_.readOnly);
    setEnabled(!locked_);
}

db::Value BaseTextBox::value() const {
    return isBound() ? boundValue() : localValue_;
}

void BaseTextBox::setValue(const db::Value& v) {
    if (isBound())
        writeBoundValue(v);
    else
        localValue_ = db::conformToField(effectiveField(), v);
    show(value());
}

void BaseTextBox::show(const db::Value& v) {
    const QString text = formatFieldValue(effectiveField(), v);
    const QString shown = priceAccess_.hidden ? maskedPriceText(text) : text;
    // A form refreshes its boxes several times while it opens. Setting the text the box shows
    // already, untouched, changes nothing but costs the box's whole update: it is left.
    if (shown != this->text() || isModified() || isUndoAvailable() || isRedoAvailable() || hasSelectedText() ||
        cursorPosition() != shown.size())
        setText(shown);
    if (!initialSet_ && (isBound() || !text.isEmpty())) {
        initialValue_ = v;
        initialSet_ = true;
    }
}

void BaseTextBox::refreshFromCursor() {
    applyWidth();
    const db::Value v = value();
    show(v);
    oldValue_ = v;
    changed_ = false;
}

void BaseTextBox::applyReadOnly(bool readOnly) {
    formReadOnly_ = readOnly;
    setReadOnly(formReadOnly_ || locked_ || priceAccess_.readOnly);
}

void BaseTextBox::startEditing() {
    if (editing_)
        return;
    editing_ = true;
    oldValue_ = value();
    changed_ = false;
    if (istime && inputMask().isEmpty()) {
        const QString shown = text();
        setInputMask(kTimeInputMask);
        setText(shown);
    }
}

void BaseTextBox::focusInEvent(QFocusEvent* event) {
    startEditing();
    QLineEdit::focusInEvent(event);
}

// The typed text reaches the field before anything of the form runs on leaving: the form's
// editingFinished handlers then read the new value, never refresh the box from the old one.
// A refused entry emits no editingFinished and takes the focus back.
void BaseTextBox::focusOutEvent(QFocusEvent* event) {
    // A closing window takes the focus with it: nothing is written or handled then (the form's
    // session may already be gone).
    if (window()->isHidden()) {
        const QSignalBlocker quiet(this);
        QLineEdit::focusOutEvent(event);
        return;
    }
    if (confirm()) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    {
        const QSignalBlocker quiet(this);
        QLineEdit::focusOutEvent(event);
    }
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

void BaseTextBox::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !confirm()) {
        event->accept();  // no returnPressed or editingFinished for a refused entry
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void BaseTextBox::writeControlSource2(const QString& shown) {
    db::Cursor* features = nullptr;
    if (db::Cursor* bound = BoundControl::cursor())
        features = bound->session().cursor(controlsource2);
    for (QObject* o = parent(); !features && o; o = o->parent())
        if (auto* form = qobject_cast<StandardForm*>(o))
            features = form->session().cursor(controlsource2);
    if (!features || features->fieldIndex(QStringLiteral("wert")) < 0)
        return;
    const int keep = features->position();
    const qint64 id = tag.trimmed().toLongLong();
    if (features->locate([id](const db::Cursor& c) { return c.value(F::merkmale::mer_nid).toInt() == id; })) {
        features->setValue(QStringLiteral("wert"), db::Value(shown));
        return;  // the feature row stays current, as the lookup leaves it
    }
    features->go(keep);
}

bool BaseTextBox::confirm() {
    startEditing();
    if (isReadOnly() || priceAccess_.hidden) {
        editing_ = false;
        return true;
    }
    if (changed_ && !entryAccepted(text()))
        return false;
    const db::FieldMeta& field = effectiveField();
    db::Value entered;
    if (istime) {
        const std::optional<QString> t = normalizeTimeText(text());
        if (!t) {
            frame::basemsgbox(QStringLiteral("Ungültige Uhrzeit"), frame::IconExclamation);
            return false;
        }
        entered = db::Value(*t);
    } else {
        const ParsedText parsed = parseFieldText(field, text());
        if (!parsed.ok) {
            frame::basemsgbox(parsed.error, frame::IconExclamation);
            return false;
        }
        entered = parsed.value;
    }
    if (field.type == db::FieldType::Date || field.type == db::FieldType::DateTime) {
        const QDate d = field.type == db::FieldType::Date ? entered.toDate() : entered.toDateTime().date();
        const QDate before = field.type == db::FieldType::Date ? oldValue_.toDate() : oldValue_.toDateTime().date();
        DateCheckOptions options;
        options.pastHintEnabled = !lnichtdatum && pastHintSetting();
        const DateVerdict verdict = checkEnteredDate(d, before, today(), options);
        if (!verdict.accepted) {
            frame::basemsgbox(verdict.error, frame::IconExclamation);
            return false;
        }
        if (verdict.pastHint)
            frame::basemsgbox(kPastDateHint, frame::IconExclamation, kPastDateHintTitle);
    }
    if (isBound())
        writeBoundValue(entered);
    else
        localValue_ = entered;
    const db::Value now = value();
    if (!controlsource2.isEmpty())
        writeControlSource2(formatFieldValue(field, now));
    if (!(now == oldValue_)) {
        previousValue_ = oldValue_;  // before the handlers, which may refresh the box; a confirmation without change keeps it
        changedReally_ = true;
        markChangedReally(this);
        emit userChanged();
    }
    if (checkdefault && initialSet_)
        setStyleSheet(now == initialValue_ ? QString() : QStringLiteral("background-color: orange;"));
    oldValue_ = now;
    editing_ = false;
    if (istime)
        setInputMask(QString());
    // Showing the value in its format is no new edit: the handlers that run on leaving still
    // see the box as modified by the user.
    const bool modified = isModified();
    show(now);
    setModified(modified);
    return true;
}

}  // namespace mivo::ui
