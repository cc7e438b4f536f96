/*
 * Shows the credit limit check of one customer in a modal window and supplies the wait cursor
 * around it. The window turns the given values into read-only boxes as it is built and adds a
 * warning and a hint when the values call for them. WidgetLimitWindow is the way in: it creates
 * the window, waits until it is closed and discards it.
 */
#include "masters/forms/KreditlimitFenster.h"

#include "frame/forms/DialogFlags.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace mivo::masters {

namespace {

// The parent owns the box. It takes no focus, so the keyboard stays with the button.
QLineEdit* shown(QWidget* parent, const QString& name, const QString& text) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    edit->setFocusPolicy(Qt::NoFocus);
    // Wide enough for a large negative amount in the current font, plus 16 pixels for frame and
    // margins.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-999.999.999,99 €")) + 16);
    return edit;
}

}  // namespace

KreditlimitFenster::KreditlimitFenster(const LimitWindowValues& v, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("limit"));
    setWindowTitle(QStringLiteral("Limitüberprüfung"));
    frame::removeCloseBox(this);

    auto* grid = new QGridLayout;
    struct Row {
        const char* label;
        const char* name;
        QString text;
    };
    // The order here is the order on screen. An invalid date leaves its box empty.
    const Row rows[] = {
        {"Kreditlimit", "kreditlimit", v.betrag(v.limit)},
        {"Offene Aufträge", "offeneauftraege", v.betrag(v.offeneAuftraege)},
        {"Offene Lieferscheine", "offenelieferscheine", v.betrag(v.offeneLieferscheine)},
        {"Offene Rechnungen", "offenerechnungen", v.betrag(v.offeneRechnungen)},
        {"Offene Gutschriften", "offenegutschriften", v.betrag(v.offeneGutschriften)},
        {"Differenz", "differenz", v.betrag(v.differenz())},
        {"Gültig bis", "gueltigbis", v.gueltigBis.isValid() ? v.gueltigBis.toString(QStringLiteral("dd.MM.yyyy")) : QString()},
    };
    int r = 0;
    for (const Row& row : rows) {
        // The labels contain umlauts and are decoded as UTF-8; the object names are plain ASCII.
        grid->addWidget(new QLabel(QString::fromUtf8(row.label), this), r, 0);
        grid->addWidget(shown(this, QString::fromLatin1(row.name), row.text), r, 1);
        ++r;
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);

    if (v.ueberschritten()) {
        auto* warning = new QHBoxLayout;
        auto* sign = new QLabel(this);
        sign->setObjectName(QStringLiteral("warnzeichen"));
        // Size and sign come from the current style, so they match its message boxes.
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        sign->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(size, size));
        auto* text = new QLabel(kLimitUeberschritten, this);
        text->setObjectName(QStringLiteral("ueberschritten"));
        text->setWordWrap(true);
        warning->addWidget(sign);
        warning->addWidget(text, 1);
        layout->addLayout(warning);
    }
    const QString hint = v.hinweis();
    // An empty hint adds no label and so leaves no gap.
    if (!hint.isEmpty()) {
        auto* line = new QLabel(hint, this);
        line->setObjectName(QStringLiteral("hinweis"));
        line->setWordWrap(true);
        layout->addWidget(line);
    }

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = frame::addButton(buttons, QStringLiteral("OK"), "ok", QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

// Qt stacks override cursors, so each true needs its own false: after two calls with true, one
// false still leaves the wait cursor.
void WidgetLimitWindow::setBusy(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void WidgetLimitWindow::show(const LimitWindowValues& values) {
    // Without an active window the parent is null and the dialog stands alone. It lives on the
    // stack, which is enough because exec() returns after it is closed.
    KreditlimitFenster window(values, QApplication::activeWindow());
    window.exec();
}

}  // namespace mivo::masters
