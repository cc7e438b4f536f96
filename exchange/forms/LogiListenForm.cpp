/*
 * Lets the user send one position's lists and machine data to the construction program. The
 * constructor builds the window only once that program is present and logged in, and geoeffnet_
 * records whether it got that far. After that each control passes the session and nid straight on
 * to the cad functions.
 */
#include "exchange/forms/LogiListenForm.h"

#include "articles/costing/Konstruktionsprogramm.h"
#include "exchange/cad/LogikalListen.h"
#include "frame/dialogs/MessageService.h"
#include "ui/base/BaseButton.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QStyle>

namespace mivo::exchange::forms {

LogiListenForm::LogiListenForm(const ui::FormSetup& setup, qint64 id, double menge, QWidget* parent)
    : StandardForm(setup, parent), nid(id), nmenge(menge) {
    setObjectName(QStringLiteral("logi_listen"));
    setWindowTitle(QStringLiteral("Listen"));
    setModal(true);
    // With CustomizeWindowHint only the listed decorations appear, so the title bar has no close
    // box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    articles::costing::Konstruktionsprogramm* k = articles::costing::konstruktionsprogramm();
    // Both early returns leave geoeffnet_ false and the widget pointers null, so callers have to
    // check geoeffnet() before using the form.
    if (!k) {
        articles::costing::konstruktionsprogrammFehltMelden();
        return;
    }
    if (!k->anmelden())
        return;
    auto* raster = new QGridLayout(this);
    liste = new QListWidget(this);
    liste->addItems(cad::druckvarianten());
    raster->addWidget(liste, 0, 0, 4, 1);
    auto* drucker = new QLabel(this);
    drucker->setPixmap(QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_FileDialogDetailedView)).pixmap(48, 48));
    raster->addWidget(drucker, 0, 1, Qt::AlignHCenter);
    baz = new ui::BaseButton(QStringLiteral("BAZ"), this);
    schnitt = new ui::BaseButton(QStringLiteral("Schnittkonstruktion"), this);
    schliessen = new ui::BaseButton(QStringLiteral("Schließen"), this);
    raster->addWidget(baz, 1, 1);
    raster->addWidget(schnitt, 2, 1);
    raster->addWidget(schliessen, 3, 1, Qt::AlignBottom);
    // The row number is passed on as the variant's index, so the list must keep the order of
    // druckvarianten() and must not be sorted.
    connect(liste, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* e) { varianteDrucken(liste->row(e)); });
    connect(baz, &QPushButton::clicked, this, &LogiListenForm::bazClick);
    connect(schnitt, &QPushButton::clicked, this, &LogiListenForm::schnittClick);
    // Ends the dialog through done(), since reject() is overridden to do nothing.
    connect(schliessen, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    resize(460, 320);
    geoeffnet_ = true;
}

void LogiListenForm::varianteDrucken(int platz) { cad::druckvarianteDrucken(session(), nid, platz); }
void LogiListenForm::bazClick() { cad::baz_logi(session(), nid, 1); }
void LogiListenForm::schnittClick() { cad::schnitt_logi(session(), nid, 1); }

}  // namespace mivo::exchange::forms
