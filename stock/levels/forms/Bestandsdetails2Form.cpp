/*
 * Loads the document rows of one article and figure once in the constructor, lists them and adds
 * up their open quantities. bestandsbelege supplies the rows for the chosen Bestandsart, which
 * also sets the title. Nothing is reloaded while the form is open.
 */
#include "stock/levels/forms/Bestandsdetails2Form.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "stock/StockRecords.h"
#include "stock/levels/forms/Eingabe.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::stock::levels::forms {

Bestandsdetails2Form::Bestandsdetails2Form(db::Database& db, qint64 artikel, Bestandsart art, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("bestandsdetails2"));
    setWindowTitle(bestandsartTitel(art));
    auto* l = new QVBoxLayout(this);
    liste = new QTableWidget(0, 5, this);
    liste->setHorizontalHeaderLabels({QStringLiteral("Beleg"), QStringLiteral("Pos."), QStringLiteral("Datum"),
                                      QStringLiteral("Menge"), QStringLiteral("offen")});
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->verticalHeader()->hide();
    l->addWidget(liste, 1);
    summe = new QLabel(this);
    l->addWidget(summe);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(knoepfe);
    resize(640, 360);
    // Declared outside the try so that a failed query still leaves a usable form: after the
    // message the table is empty and the form can be closed normally.
    std::vector<Belegzeile> zeilen;
    try {
        db::DataSession session(db);
        zeilen = bestandsbelege(session, artikel, art);
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconExclamation);
    }
    db::Decimal offen;
    liste->setRowCount(int(zeilen.size()));
    for (int i = 0; i < int(zeilen.size()); ++i) {
        const Belegzeile& z = zeilen[std::size_t(i)];
        // The order here must match the header labels, since the column index picks the text.
        const QString texte[] = {z.beleg, z.position, datumText(z.datum), zahlText(z.menge, 3), zahlText(z.offen, 3)};
        for (int c = 0; c < 5; ++c)
            liste->setItem(i, c, new QTableWidgetItem(texte[c]));
        // The sum uses the decimals themselves, not the displayed texts: open quantities of 5 and
        // 2.5 give 7.5.
        offen = plus(offen, z.offen);
    }
    liste->resizeColumnsToContents();
    summe->setText(zeilen.empty() ? QStringLiteral("Keine Belege vorhanden") : QStringLiteral("Summe: ") + zahlText(offen, 3));
}

}  // namespace mivo::stock::levels::forms
