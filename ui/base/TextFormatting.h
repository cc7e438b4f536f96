#pragma once

#include <QColor>
#include <QString>
#include <QTextCharFormat>

class QTextEdit;

namespace mivo::ui {

// Formatting of an editor's selection (or of the text typed next), shared by the formatting
// bars. Each call merges one property into the selection.
void mergeFormat(QTextEdit* editor, const QTextCharFormat& format);
void setBold(QTextEdit* editor, bool on);
void setItalic(QTextEdit* editor, bool on);
void setUnderline(QTextEdit* editor, bool on);
void setStrikeOut(QTextEdit* editor, bool on);
// QTextCharFormat::AlignSubScript, AlignSuperScript or AlignNormal.
void setVerticalAlignment(QTextEdit* editor, QTextCharFormat::VerticalAlignment alignment);
void setFontFamily(QTextEdit* editor, const QString& family);
void setFontSize(QTextEdit* editor, double points);
void setTextColor(QTextEdit* editor, const QColor& color);
void setHighlightColor(QTextEdit* editor, const QColor& color);
void setParagraphAlignment(QTextEdit* editor, Qt::Alignment alignment);
// Indent or outdent the selected paragraphs by one step (never below none).
void indentParagraphs(QTextEdit* editor, int steps);
// Removes every character format of the selection (the text keeps the document's font).
void clearFormatting(QTextEdit* editor);

}  // namespace mivo::ui
