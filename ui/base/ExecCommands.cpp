/*
 * Builds a formatting toolbar that acts on the text editor in obrowser, and shows the format at
 * its cursor. Buttons are created through add, which wires a click to an action; the actions call
 * the text formatting functions or edit through the text cursor. In the other direction
 * mirrorSelection copies the editor's current format into the buttons and combo boxes, without
 * setting off their actions. Disabling the bar blanks this display, and the next mirrorSelection
 * after enabling fills it again.
 */
#include "ui/base/ExecCommands.h"

#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "ui/base/TextFormatting.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTextList>
#include <QToolButton>

namespace mivo::ui {

const QList<double>& ExecCommands::fontSizes() {
    static const QList<double> sizes{7.5, 10, 12, 13.5, 18, 24, 36};
    return sizes;
}

ExecCommands::ExecCommands(QWidget* parent)
    : QWidget(parent), cboFont(new QFontComboBox(this)), cboSize(new QComboBox(this)) {
    // The dialogs are held as function members, so a different chooser can be assigned without
    // touching the button actions. A cancelled colour dialog returns an invalid colour, which is
    // passed on as it is.
    chooseColor = [this](const QColor& c) { return QColorDialog::getColor(c, this); };
    choosePicture = [this] {
        return frame::dateiOeffnen(this, QStringLiteral("Bild einfügen"), {},
                                   QStringLiteral("Bilder (*.png *.jpg *.jpeg *.gif *.bmp)"));
    };
    chooseLink = [] {
        return frame::input(QStringLiteral("Link einfügen"), QStringLiteral("Adresse:"), QStringLiteral("https://"))
            .toString();
    };
    // The layout must exist before the first add, which appends to it; the order of the calls
    // below is the order on the bar.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Reads obrowser at the moment of the click, so the buttons follow a later change of editor
    // and the bar can be built before there is one.
    const auto ed = [this] { return obrowser.data(); };
    add(QStringLiteral("cmdUndo"), QStringLiteral("↶"), QStringLiteral("Rückgängig"), false, [ed](bool) { if (ed()) ed()->undo(); });
    add(QStringLiteral("cmdRedo"), QStringLiteral("↷"), QStringLiteral("Wiederholen"), false, [ed](bool) { if (ed()) ed()->redo(); });
    add(QStringLiteral("cmdForeColor"), QStringLiteral("A"), QStringLiteral("Textfarbe"), false, [this, ed](bool) {
        if (ed()) setTextColor(ed(), chooseColor(ed()->currentCharFormat().foreground().color()));
    });
    add(QStringLiteral("cmdBackColor"), QStringLiteral("▮"), QStringLiteral("Hervorheben"), false, [this, ed](bool) {
        if (ed()) setHighlightColor(ed(), chooseColor(ed()->currentCharFormat().background().color()));
    });
    add(QStringLiteral("cmdPicture"), QStringLiteral("Bild"), QStringLiteral("Bild einfügen"), false, [this, ed](bool) {
        // Without an editor the dialog is not opened, and the empty path ends the action.
        const QString path = ed() ? choosePicture() : QString();
        if (!path.isEmpty())
            ed()->textCursor().insertImage(path);
    });
    add(QStringLiteral("cmdLink"), QStringLiteral("Link"), QStringLiteral("Link einfügen"), false, [this, ed](bool) {
        const QString href = ed() ? chooseLink() : QString();
        if (href.isEmpty())
            return;
        QTextCursor c = ed()->textCursor();
        QTextCharFormat f;
        f.setAnchor(true);
        f.setAnchorHref(href);
        f.setFontUnderline(true);
        // A selection keeps its text and becomes the link; without one the address itself is
        // inserted as the linked text.
        if (c.hasSelection())
            c.mergeCharFormat(f);
        else
            c.insertText(href, f);
    });
    cboFont->setObjectName(QStringLiteral("cboFont"));
    layout->addWidget(cboFont);
    cboSize->setObjectName(QStringLiteral("cboSize"));
    for (double s : fontSizes())
        cboSize->addItem(QLocale(QLocale::German).toString(s));
    layout->addWidget(cboSize);
    connect(cboFont, &QFontComboBox::textActivated, this, [ed](const QString& f) { setFontFamily(ed(), f); });
    // The signal comes from a user's choice and not from setCurrentIndex. The index counts from 0
    // and the position from 1, so the first entry sends position 1, which is 7.5 points.
    connect(cboSize, &QComboBox::activated, this, [this](int i) { setFontSizePosition(i + 1); });
    add(QStringLiteral("cmdIndent"), QStringLiteral("→"), QStringLiteral("Einzug vergrößern"), false, [ed](bool) { indentParagraphs(ed(), 1); });
    add(QStringLiteral("cmdOutdent"), QStringLiteral("←"), QStringLiteral("Einzug verkleinern"), false, [ed](bool) { indentParagraphs(ed(), -1); });
    add(QStringLiteral("chkBold"), QStringLiteral("F"), QStringLiteral("Fett"), true, [ed](bool on) { setBold(ed(), on); });
    add(QStringLiteral("chkItalic"), QStringLiteral("K"), QStringLiteral("Kursiv"), true, [ed](bool on) { setItalic(ed(), on); });
    add(QStringLiteral("chkUnderline"), QStringLiteral("U"), QStringLiteral("Unterstrichen"), true, [ed](bool on) { setUnderline(ed(), on); });
    add(QStringLiteral("chkStrike"), QStringLiteral("S"), QStringLiteral("Durchgestrichen"), true, [ed](bool on) { setStrikeOut(ed(), on); });
    // Subscript and superscript share one format property: switching one on replaces the other,
    // and switching either off returns to the normal line.
    add(QStringLiteral("chkSub"), QStringLiteral("x₂"), QStringLiteral("Tiefgestellt"), true, [ed](bool on) {
        setVerticalAlignment(ed(), on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal);
    });
    add(QStringLiteral("chkSuper"), QStringLiteral("x²"), QStringLiteral("Hochgestellt"), true, [ed](bool on) {
        setVerticalAlignment(ed(), on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal);
    });
    const struct { const char* name; const char* text; const char* tip; Qt::Alignment align; } aligns[] = {
        {"optLeft", "≡", "Linksbündig", Qt::AlignLeft}, {"optCenter", "≡", "Zentriert", Qt::AlignHCenter},
        {"optRight", "≡", "Rechtsbündig", Qt::AlignRight}, {"optJustify", "≡", "Blocksatz", Qt::AlignJustify}};
    for (const auto& a : aligns) {
        // Copied because the array ends with the constructor, while the action runs later on a
        // click.
        const Qt::Alignment align = a.align;
        // These buttons form no exclusive group, so a second click on "optLeft" would uncheck it
        // although the paragraph is still left-aligned. mirrorSelection sets the four from the
        // actual alignment again.
        add(QString::fromUtf8(a.name), QString::fromUtf8(a.text), QString::fromUtf8(a.tip), true,
            [this, ed, align](bool) { setParagraphAlignment(ed(), align); mirrorSelection(); });
    }
    for (auto [name, tip, style] : {std::tuple{"cmdNumbered", "Nummerierung", QTextListFormat::ListDecimal},
                                    std::tuple{"cmdBullets", "Aufzählungszeichen", QTextListFormat::ListDisc}}) {
        add(QString::fromUtf8(name), QStringLiteral("•"), QString::fromUtf8(tip), false, [ed, style](bool) {
            if (ed())
                ed()->textCursor().createList(style);
        });
    }
    // Clearing changes the format under the cursor, so the check marks and combo boxes are read
    // again afterwards.
    add(QStringLiteral("cmdNormal"), QStringLiteral("N"), QStringLiteral("Formatierung löschen"), false,
        [this, ed](bool) { clearFormatting(ed()); mirrorSelection(); });
    layout->addStretch();
}

QToolButton* ExecCommands::add(const QString& name, const QString& text, const QString& tip, bool checkable,
                               std::function<void(bool)> action) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tip);
    b->setCheckable(checkable);
    // clicked passes the new check state and is not emitted by setChecked, which lets
    // mirrorSelection and changeEvent set the marks without formatting any text.
    connect(b, &QToolButton::clicked, this, std::move(action));
    layout()->addWidget(b);
    buttons_.append(b);
    return b;
}

// Searches by object name and returns null for an unknown one. mirrorSelection uses the result
// unchecked, so a renamed button must be renamed there too.
QToolButton* ExecCommands::button(const QString& name) const {
    for (QToolButton* b : buttons_)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

// Positions count from 1: 1 is 7.5 points and 7 is 36; others are ignored. The combo box is set as
// well, because the call need not come from it.
void ExecCommands::setFontSizePosition(int position) {
    if (position < 1 || position > fontSizes().size())
        return;
    setFontSize(obrowser, fontSizes()[position - 1]);
    const QSignalBlocker block(cboSize);
    cboSize->setCurrentIndex(position - 1);
}

void ExecCommands::mirrorSelection() {
    // A disabled bar stays blank, as changeEvent left it, even if the cursor moves in the editor.
    if (!obrowser || !isEnabled())
        return;
    const QTextCharFormat f = obrowser->currentCharFormat();
    const auto check = [this](const char* name, bool on) { button(QString::fromUtf8(name))->setChecked(on); };
    // Semi-bold and heavier weights count as bold, not just the exact bold weight.
    check("chkBold", f.fontWeight() >= QFont::DemiBold);
    check("chkItalic", f.fontItalic());
    check("chkUnderline", f.fontUnderline());
    check("chkStrike", f.fontStrikeOut());
    check("chkSub", f.verticalAlignment() == QTextCharFormat::AlignSubScript);
    check("chkSuper", f.verticalAlignment() == QTextCharFormat::AlignSuperScript);
    const Qt::Alignment a = obrowser->alignment() & Qt::AlignHorizontal_Mask;
    check("optCenter", bool(a & Qt::AlignHCenter));
    check("optRight", bool(a & Qt::AlignRight));
    check("optJustify", bool(a & Qt::AlignJustify));
    // Left is the fallback when none of the other three is set, so one of the buttons is marked
    // even for a paragraph without an explicit alignment.
    check("optLeft", !(a & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify)));
    // Whoever listens to the combo boxes' index changes must not take this display update for a
    // user's choice.
    const QSignalBlocker blockFont(cboFont);
    const QSignalBlocker blockSize(cboSize);
    const QStringList families = f.fontFamilies().toStringList();
    // Text without a family of its own shows the document's default font; of several families the
    // first is shown.
    cboFont->setCurrentFont(QFont(families.value(0, obrowser->document()->defaultFont().family())));
    // A format without a point size reports 0, so the document's default size is used. The lookup
    // needs an exact match: 13.5 gives index 3, while 11 leaves the box blank.
    const double size = f.fontPointSize() > 0 ? f.fontPointSize() : obrowser->document()->defaultFont().pointSizeF();
    cboSize->setCurrentIndex(int(fontSizes().indexOf(size)));  // -1: a size off the list
}

void ExecCommands::changeEvent(QEvent* event) {
    // Also runs when a parent is disabled, since Qt sends the event to the children too. Nothing
    // is restored on enabling, so the display stays blank until mirrorSelection is called.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        for (QToolButton* b : buttons_)
            if (b->isCheckable())
                b->setChecked(false);
        cboFont->setCurrentIndex(-1);
        cboSize->setCurrentIndex(-1);
    }
    QWidget::changeEvent(event);
}

}  // namespace mivo::ui
