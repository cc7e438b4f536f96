#include "purchase/fromsales/forms/Bestell3Form.h"

#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/DataSession.h"
#include "purchase/fromsales/Bestell3Arten.h"
#include "ui/base/BaseButton.h"

#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScopeGuard>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::purchase::fromsales::forms {

Bestell3Form::Bestell3Form(const ui::FormSetup& setup, const Bestell3Aufruf& aufruf, QWidget* parent)
    : StandardForm(setup, parent), aufruf_(aufruf) {
    setObjectName(QStringLiteral("bestell3"));
    const Bestell3Art* art = bestell3Art(aufruf.nart);
    setWindowTitle(art ? QString::fromUtf8(art->titel) : QString());
    noescape = true;
    // Everything is made before the form shows; the list then shows what exists.
    ergebnis_ = bestell3Erstellen(session(), aufruf_);
    if (!ergebnis_.gefunden)
        return;
    auto* layout = new QVBoxLayout(this);
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grdBelege"));
    QFont klein = grid->font();
    klein.setPointSize(8);
    grid->setFont(klein);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    const QStringList spalten = bestell3Spalten(aufruf_.nart);
    grid->setColumnCount(int(spalten.size()));
    grid->setHorizontalHeaderLabels(spalten);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { oeffnen(row); });
    layout->addWidget(grid, 1);
    auto* knoepfe = new QHBoxLayout;
    neuKnopf = ui::addRowButton(knoepfe, this, QStringLiteral("Neu"), [this] { neu(); });
    neuKnopf->setObjectName(QStringLiteral("neu"));
    neuKnopf->setVisible(art->neu);
    knoepfe->addStretch(1);
    okKnopf = ui::addRowButton(knoepfe, this, QStringLiteral("OK"), [this] { finish(QDialog::Accepted); });
    okKnopf->setObjectName(QStringLiteral("ok"));
    okKnopf->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    layout->addLayout(knoepfe);
    resize(640, 320);
    liste();
    geoeffnet_ = true;
}

bool Bestell3Form::event(QEvent* e) {
    // A document opened from the list may have been changed or deleted meanwhile.
    if (e->type() == QEvent::WindowActivate && geoeffnet_)
        liste();
    return StandardForm::event(e);
}

void Bestell3Form::liste() {
    zeilen_ = bestell3Liste(session().database(), aufruf_);
    grid->setRowCount(int(zeilen_.size()));
    for (int r = 0; r < int(zeilen_.size()); ++r) {
        const Bestell3Zeile& z = zeilen_[std::size_t(r)];
        for (int c = 0; c < z.spalten.size() && c < grid->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(z.spalten.at(c));
            item->setForeground(z.rot ? QColor(255, 0, 0) : QColor(0, 0, 0));
            grid->setItem(r, c, item);
        }
    }
    grid->resizeColumnsToContents();
}

void Bestell3Form::oeffnen(int zeile) {
    if (zeile < 0 || zeile >= int(zeilen_.size()))
        return;
    const qint64 beleg = zeilen_[std::size_t(zeile)].beleg;
    nav::openEntryForm({istBrennArt(aufruf_.nart) ? QStringLiteral("auftrag") : QStringLiteral("bestell"), {beleg}});
}

void Bestell3Form::neu() {
    const Bestell3Art* art = bestell3Art(aufruf_.nart);
    if (!art || !art->neu)
        return;
    frame::NavContext& nav = frame::appContext().nav;
    const int typVorher = nav.akt_ntyp;
    const QString schluesselVorher = nav.akt_ckey;
    // The purchase form takes kind, range and rights from both while it opens.
    const auto zurueck = qScopeGuard([&] {
        frame::NavContext& jetzt = frame::appContext().nav;
        jetzt.akt_ntyp = typVorher;
        jetzt.akt_ckey = schluesselVorher;
    });
    nav.akt_ntyp = art->typ;
    QVariantMap antwort;
    if (!nav::runSubsystem(QStringLiteral("ordner"), {{QStringLiteral("typ"), art->typ}, {QStringLiteral("lnocheck"), true}}, antwort) ||
        antwort.value(QStringLiteral("labort")).toBool())
        return;
    const QString schluessel = antwort.value(QStringLiteral("ckey")).toString().trimmed();
    if (schluessel.isEmpty())
        return;
    nav.akt_ckey = schluessel;
    nav::openEntryForm({QStringLiteral("bestell"), {0, 0, 0, aufruf_.aufid, aufruf_.aufid}});
}

}  // namespace mivo::purchase::fromsales::forms
