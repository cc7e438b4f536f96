/*
 * Puts a bar of format buttons above a rich-text editor and keeps the two in agreement. A click on
 * a button formats the text in the editor; a change of the format at the text cursor comes back
 * through mirror(), which sets the buttons to match.
 */
#include "ui/base/BaseEditRtf2.h"

#include "ui/base/TextFormatting.h"

#include <QColorDialog>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo::ui {

namespace {
QToolButton* toggle(QWidget* parent, const QString& name, const QString& text, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setCheckable(true);
    return b;
}
}  // namespace

BaseEditRtf2::BaseEditRtf2(QWidget* parent)
    : QWidget(parent),
      edit(new RichTextEdit(this)),
      cmdBold(toggle(this, QStringLiteral("cmdBold"), QStringLiteral("F"), QStringLiteral("Fett"))),
      cmdItalic(toggle(this, QStringLiteral("cmdItalic"), QStringLiteral("K"), QStringLiteral("Kursiv"))),
      cmdUnderline(toggle(this, QStringLiteral("cmdUnderline"), QStringLiteral("U"), QStringLiteral("Unterstrichen"))),
      cboFont(new QFontComboBox(this)),
      cmdColor(new QToolButton(this)),
      chooseColor([this](const QColor& c) { return QColorDialog::getColor(c, this); }) {
    cboFont->setObjectName(QStringLiteral("cboFont"));
    cmdColor->setObjectName(QStringLiteral("cmdColor"));
    cmdColor->setText(QStringLiteral("Farbe"));
    cmdColor->setToolTip(QStringLiteral("Schriftfarbe"));
    auto* bar = new QHBoxLayout;
    // The element type is spelled out because the list mixes tool buttons with a font box, and no
    // common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdBold, cmdItalic, cmdUnderline, cboFont, cmdColor})
        bar->addWidget(w);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(edit);
    // Focus given to the whole control goes to the text, so callers need not know the inner
    // editor.
    setFocusProxy(edit);

    // clicked, unlike toggled, is not sent by setChecked(), so mirror() can set the buttons
    // without formatting the text again.
    connect(cmdBold, &QToolButton::clicked, this, [this](bool on) { setBold(edit, on); });
    connect(cmdItalic, &QToolButton::clicked, this, [this](bool on) { setItalic(edit, on); });
    connect(cmdUnderline, &QToolButton::clicked, this, [this](bool on) { setUnderline(edit, on); });
    connect(cboFont, &QFontComboBox::textActivated, this, [this](const QString& f) { setFontFamily(edit, f); });
    connect(cmdColor, &QToolButton::clicked, this, [this] {
        // Text without a colour of its own has an empty brush, whose colour is black, so the
        // chooser then starts on black.
        setTextColor(edit, chooseColor(edit->currentCharFormat().foreground().color()));
    });
    connect(edit, &QTextEdit::currentCharFormatChanged, this, &BaseEditRtf2::mirror);
}

void BaseEditRtf2::mirror() {
    const QTextCharFormat f = edit->currentCharFormat();
    // Semi-bold text already presses the button, medium does not.
    cmdBold->setChecked(f.fontWeight() >= QFont::DemiBold);
    cmdItalic->setChecked(f.fontItalic());
    cmdUnderline->setChecked(f.fontUnderline());
    const QSignalBlocker block(cboFont);
    const QStringList families = f.fontFamilies().toStringList();
    // Text that names no font family shows the document's default font.
    cboFont->setCurrentFont(QFont(families.value(0, edit->document()->defaultFont().family())));
}

}  // namespace mivo::ui
