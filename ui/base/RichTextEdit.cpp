/*
 * Moves text between a memo field and the editor's document. Loading goes from refreshFromCursor
 * to setRtf, with refreshing_ set so that the load is not taken for an edit. A user's change goes
 * the other way: textChanged calls onChangeText, which writes the RTF and the named copies into
 * the current row through writeCopy.
 */
#include "ui/base/RichTextEdit.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DbError.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "ui/base/ChangedReally.h"

#include <QTextCursor>

namespace mivo::ui {

RichTextEdit::RichTextEdit(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(true);
    // Loading a text fires textChanged as well; without the guard, merely showing a row would
    // write it back and mark it as changed. The row is written before userChanged goes out, so
    // receivers find the new values there.
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (refreshing_ || isReadOnly())
            return;
        onChangeText();
        markChangedReally(this);
        emit userChanged();
    });
}

void RichTextEdit::setRtf(const QString& text) {
    refreshing_ = true;
    const QByteArray bytes = text.toUtf8();
    if (text.isEmpty()) {
        clear();
    } else if (rtf::looksLikeRtf(bytes)) {
        QString error;
        if (!rtf::readRtf(bytes, *document(), &error)) {
            setPlainText(text);
            // refreshing_ is still set while the message is open, so the plain text put in above
            // is not written to the row.
            frame::detailmsgbox(QStringLiteral("Der formatierte Text kann nicht gelesen werden und wird "
                                               "unformatiert angezeigt."),
                                error, frame::IconExclamation);
        }
    } else {
        setPlainText(text);
    }
    document()->setModified(false);
    refreshing_ = false;
}

QString RichTextEdit::rtf() const {
    // An empty document gives an empty string and not an RTF frame without text.
    return document()->isEmpty() ? QString() : QString::fromLatin1(rtf::writeRtf(*document()));
}

bool RichTextEdit::writeCopy(const QString& field, const QString& text) {
    db::Cursor* c = BoundControl::cursor();
    const int i = c ? c->fieldIndex(field) : -1;
    // Without a cursor i is -1, so the test ends before c is used.
    if (i < 0 || c->eof() || c->bof())
        return false;
    const db::FieldMeta& meta = c->fields()[std::size_t(i)];
    try {
        // The text is brought into the field's form before the comparison, so both sides are
        // compared as the field would hold them and an equal value does not touch the row.
        const db::Value v = db::conformToField(
            meta, meta.type == db::FieldType::Memo ? db::Value::memo(text) : db::Value(text));
        if (c->value(field) == v)
            return false;
        c->setValue(field, v);
        return true;
    } catch (const db::DbError& e) {
        frame::basemsgbox(e.message(), frame::IconExclamation);
        return false;
    }
}

bool RichTextEdit::onChangeText() {
    if (!isBound())
        return false;
    bool changed = writeCopy(fieldName(), rtf());
    // writeCopy stands left of ||, so it runs even when an earlier field has already changed.
    if (!controlSourceHtml.isEmpty())
        changed = writeCopy(controlSourceHtml, document()->isEmpty() ? QString() : document()->toHtml()) || changed;
    if (!controlSourcePlain.isEmpty())
        changed = writeCopy(controlSourcePlain, rtf::plainTextOf(*document())) || changed;
    return changed;
}

bool RichTextEdit::command(const QString& name, const QVariant& value) {
    QTextCharFormat f;
    const QString n = name.toLower();
    if (n == QLatin1String("fontsize")) {
        bool ok = false;
        // A decimal comma is accepted: "10,5" is read as 10.5.
        const double size = value.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || size <= 0 || size > 1638)
            return false;
        f.setFontPointSize(size);
    } else if (n == QLatin1String("fontname")) {
        if (value.toString().isEmpty())
            return false;
        f.setFontFamilies({value.toString()});
    } else if (n == QLatin1String("bold")) {
        f.setFontWeight(value.toBool() ? QFont::Bold : QFont::Normal);
    } else if (n == QLatin1String("italic")) {
        f.setFontItalic(value.toBool());
    } else if (n == QLatin1String("underline")) {
        f.setFontUnderline(value.toBool());
    } else {
        return false;
    }
    // Merging sets just the one property filled in above; the selection keeps its other
    // formatting.
    mergeCurrentCharFormat(f);
    return true;
}

void RichTextEdit::refreshFromCursor() {
    setRtf(boundValue().toString());
}

}  // namespace mivo::ui
