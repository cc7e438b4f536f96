/*
 * Lets the user narrow a given list of suppliers by unticking rows, and turns the rows still
 * ticked into address ids. The dialog keeps its own copy of the suppliers, and a row number is the
 * only link between the list widget and that copy.
 */
#include "purchase/takeover/forms/Lieferantenauswahl.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::purchase::takeover::forms {

Lieferantenauswahl::Lieferantenauswahl(const QString& text, const std::vector<Lieferantenzeile>& zeilen, QWidget* parent)
    : QDialog(parent), zeilen_(zeilen) {
    setObjectName(QStringLiteral("lieferanten"));
    setWindowTitle(QStringLiteral("Lieferanten"));
    auto* layout = new QVBoxLayout(this);
    auto* hinweis = new QLabel(text, this);
    hinweis->setWordWrap(true);
    layout->addWidget(hinweis);
    liste = new QListWidget(this);
    // The rows are added in the order of zeilen_, which angekreuzt relies on when it takes the id
    // by row number; sorting or filtering the widget would hand back wrong suppliers.
    for (const Lieferantenzeile& z : zeilen_) {
        auto* item = new QListWidgetItem(z.kurzname, liste);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    layout->addWidget(liste, 1);
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(knoepfe);
    resize(360, 420);
}

std::vector<qint64> Lieferantenauswahl::angekreuzt() const {
    std::vector<qint64> ids;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked)
            ids.push_back(zeilen_[std::size_t(i)].adrid);
    return ids;
}

std::optional<std::vector<qint64>> lieferantenWaehlen(const QString& text, const std::vector<Lieferantenzeile>& zeilen, QWidget* parent) {
    Lieferantenauswahl dialog(text, zeilen, parent);
    // Cancelling gives no value, while OK with nothing ticked gives an empty vector; callers can
    // tell the two apart.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.angekreuzt();
}

}  // namespace mivo::purchase::takeover::forms
