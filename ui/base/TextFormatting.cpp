/*
 * Applies character and paragraph formats to a QTextEdit. The character setters each fill a fresh
 * QTextCharFormat with a single property and pass it to mergeFormat, which holds their null check,
 * so a selection of mixed fonts and colours keeps what the setter did not name. The paragraph
 * functions and clearFormatting work on the editor directly and check for null themselves.
 */
#include "ui/base/TextFormatting.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace mivo::ui {

void mergeFormat(QTextEdit* editor, const QTextCharFormat& format) {
    if (editor)
        editor->mergeCurrentCharFormat(format);
}

void setBold(QTextEdit* editor, bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeFormat(editor, f);
}

void setItalic(QTextEdit* editor, bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeFormat(editor, f);
}

void setUnderline(QTextEdit* editor, bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeFormat(editor, f);
}

void setStrikeOut(QTextEdit* editor, bool on) {
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    mergeFormat(editor, f);
}

void setVerticalAlignment(QTextEdit* editor, QTextCharFormat::VerticalAlignment alignment) {
    QTextCharFormat f;
    f.setVerticalAlignment(alignment);
    mergeFormat(editor, f);
}

void setFontFamily(QTextEdit* editor, const QString& family) {
    QTextCharFormat f;
    f.setFontFamilies({family});
    mergeFormat(editor, f);
}

void setFontSize(QTextEdit* editor, double points) {
    if (points <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeFormat(editor, f);
}

void setTextColor(QTextEdit* editor, const QColor& color) {
    // A cancelled QColorDialog returns an invalid colour, which then leaves the text as it was.
    if (!color.isValid())
        return;
    QTextCharFormat f;
    f.setForeground(color);
    mergeFormat(editor, f);
}

void setHighlightColor(QTextEdit* editor, const QColor& color) {
    if (!color.isValid())
        return;
    QTextCharFormat f;
    f.setBackground(color);
    mergeFormat(editor, f);
}

void setParagraphAlignment(QTextEdit* editor, Qt::Alignment alignment) {
    if (editor)
        editor->setAlignment(alignment);
}

void indentParagraphs(QTextEdit* editor, int steps) {
    if (!editor)
        return;
    QTextCursor c = editor->textCursor();
    QTextBlockFormat f = c.blockFormat();
    // An indent of 1 with steps of -2 stops at 0.
    f.setIndent(std::max(0, f.indent() + steps));
    // The cursor is a copy, but edits through it still reach the editor's document.
    c.mergeBlockFormat(f);
}

void clearFormatting(QTextEdit* editor) {
    if (!editor)
        return;
    QTextCursor c = editor->textCursor();
    // Set, not merged: an empty format merged in would remove nothing.
    if (c.hasSelection())
        c.setCharFormat(QTextCharFormat());
    editor->setCurrentCharFormat(QTextCharFormat());
}

}  // namespace mivo::ui
