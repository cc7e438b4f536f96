#include "office/forms/ExfilterDialog.h"

#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "office/documents/ExcelZusatzfelder.h"
#include "office/documents/ExportfilterFelder.h"
#include "office/documents/Exportlauf.h"
#include "office/forms/Sortieren2Dialog.h"
#include "platform/db/Cursor.h"
#include "schema/Fields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace od = office::documents;

namespace {

QToolButton* knopf(QWidget* parent, QStyle::StandardPixmap bild, const QString& tipp) {
    auto* b = new QToolButton(parent);
    b->setIcon(parent->style()->standardIcon(bild));
    b->setToolTip(tipp);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

ExfilterDialog::ExfilterDialog(db::Database& db, int ntyp, const db::Cursor& curerg, const db::Cursor* curadt, QWidget* parent)
    : QDialog(parent), db_(db), ntyp_(ntyp), curerg_(curerg), curadt_(curadt), liste_(db, ntyp) {
    setWindowTitle(QStringLiteral("Exportfilter"));
    setModal(true);
    nameFragen = [this] {
        bool ok = false;
        const QString name = QInputDialog::getText(this, QStringLiteral("Exportfilter"), QStringLiteral("Name des Exportfilters"),
                                                   QLineEdit::Normal, QString(), &ok);
        return ok ? name : QString();
    };
    dateiFragen = [this](const QString& start) {
        return frame::dateiOeffnen(this, QStringLiteral("Dateiname der Export-Datei"), start,
                                   QStringLiteral("Excel-Dateien (*.xlsx *.xls);;Alle Dateien (*)"),
                                   QFileDialog::DontConfirmOverwrite);
    };
    sortierenFragen = [this](const QStringList& koepfe) {
        Sortieren2Dialog d(koepfe, this);
        return d.exec() == QDialog::Accepted ? d.reihenfolge() : QStringList();
    };

    auto* titel = new QLabel(QStringLiteral("Exportfilter"), this);
    QFont f = titel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titel->setFont(f);

    filter_ = new QComboBox(this);
    filter_->setMinimumWidth(240);
    neu_ = knopf(this, QStyle::SP_FileIcon, QStringLiteral("Neuer Exportfilter"));
    loeschen_ = knopf(this, QStyle::SP_TrashIcon, QStringLiteral("Exportfilter löschen"));
    speichern_ = knopf(this, QStyle::SP_DialogSaveButton, QStringLiteral("Exportfilter speichern"));
    auto* filterZeile = new QHBoxLayout;
    filterZeile->addWidget(filter_, 1);
    filterZeile->addWidget(neu_);
    filterZeile->addWidget(loeschen_);
    filterZeile->addWidget(speichern_);

    datei_ = new QLineEdit(this);
    dateiKnopf_ = new QToolButton(this);
    dateiKnopf_->setText(QStringLiteral("..."));
    dateiKnopf_->setToolTip(QStringLiteral("Dateiname der Export-Datei"));
    auto* dateiZeile = new QHBoxLayout;
    dateiZeile->addWidget(new QLabel(QStringLiteral("Exportieren in"), this));
    dateiZeile->addWidget(datei_, 1);
    dateiZeile->addWidget(dateiKnopf_);

    auto* artBox = new QGroupBox(this);
    auto* artLayout = new QVBoxLayout(artBox);
    auto* artGruppe = new QButtonGroup(this);
    const char* const artTexte[] = {"Hauptliste exportieren", "Details exportieren", "Hauptliste mit Details exportieren"};
    for (int i = 0; i < 3; ++i) {
        arten_[i] = new QRadioButton(QString::fromUtf8(artTexte[i]), artBox);
        artGruppe->addButton(arten_[i], i + 1);
        artLayout->addWidget(arten_[i]);
    }
    arten_[0]->setChecked(true);
    // The kinds only with details shown; the blocks only for purchase positions.
    artBox->setVisible(curadt_ != nullptr);
    arten_[2]->setVisible(curadt_ && curadt_->hasField(QString::fromLatin1(fields::bestelldetails::bdt_nbesid)));

    sortieren_ = new QPushButton(QStringLiteral("Sortieren"), this);
    zusatz_ = new QCheckBox(QStringLiteral("Flex. Zusatzfelder"), this);
    zusatz_->setVisible(ntyp_ == 1);
    logisch_ = new QCheckBox(QStringLiteral("log. Felder anzeigen"), this);
    logisch_->setChecked(frame::getsetting(QStringLiteral("Excel_all"), QStringLiteral("0")).toString().trimmed() == u"1");
    auto* alle = new QPushButton(QStringLiteral("Alle auswählen"), this);
    auto* keine = new QPushButton(QStringLiteral("Alle nicht auswählen"), this);
    auto* optionen = new QVBoxLayout;
    optionen->addWidget(sortieren_);
    optionen->addWidget(zusatz_);
    optionen->addWidget(logisch_);
    optionen->addWidget(alle);
    optionen->addWidget(keine);
    optionen->addStretch(1);

    felder_ = new QTableWidget(0, 3, this);
    felder_->setHorizontalHeaderLabels({QStringLiteral("Export"), QStringLiteral("Bezeichnung alt"), QStringLiteral("Bezeichnung neu")});
    felder_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    felder_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    felder_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    felder_->verticalHeader()->setVisible(false);
    felder_->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* exportKnopf = new QPushButton(QStringLiteral("Exportieren"), this);
    exportKnopf->setDefault(true);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(exportKnopf);
    knoepfe->addWidget(abbrechen);

    auto* mitte = new QGridLayout;
    mitte->addWidget(artBox, 0, 0);
    mitte->addLayout(optionen, 1, 0);
    mitte->addWidget(felder_, 0, 1, 2, 1);
    mitte->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titel);
    layout->addLayout(filterZeile);
    layout->addLayout(dateiZeile);
    layout->addLayout(mitte, 1);
    layout->addLayout(knoepfe);
    resize(760, 520);

    connect(filter_, &QComboBox::activated, this, [this](int i) {
        liste_.waehlen(i);
        laden();
    });
    connect(neu_, &QToolButton::clicked, this, &ExfilterDialog::neuerFilter);
    connect(loeschen_, &QToolButton::clicked, this, &ExfilterDialog::filterLoeschen);
    connect(speichern_, &QToolButton::clicked, this, &ExfilterDialog::filterSpeichern);
    connect(dateiKnopf_, &QToolButton::clicked, this, [this] {
        const QString d = dateiFragen ? dateiFragen(datei_->text()) : QString();
        if (!d.isEmpty())
            datei_->setText(d);
    });
    connect(artGruppe, &QButtonGroup::idClicked, this, [this](int id) { artWaehlen(od::Exportart(id)); });
    connect(sortieren_, &QPushButton::clicked, this, &ExfilterDialog::sortieren);
    connect(zusatz_, &QCheckBox::toggled, this, [this] { laden(); });
    connect(logisch_, &QCheckBox::toggled, this, [this] { laden(); });
    connect(alle, &QPushButton::clicked, this, [this] { alleMarkieren(true); });
    connect(keine, &QPushButton::clicked, this, [this] { alleMarkieren(false); });
    connect(exportKnopf, &QPushButton::clicked, this, [this] { exportieren(); });
    connect(abbrechen, &QPushButton::clicked, this, &ExfilterDialog::reject);

    artWaehlen(od::Exportart::Hauptliste);
}

QRadioButton* ExfilterDialog::art(od::Exportart a) const { return arten_[int(a) - 1]; }

void ExfilterDialog::artWaehlen(od::Exportart a) {
    art(a)->setChecked(true);
    data_ = od::exportDaten(db_, a, curerg_, curadt_, ntyp_);
    liste_.setArt(a);
    laden();
}

void ExfilterDialog::laden() {
    fuellt_ = true;
    filter_->clear();
    filter_->addItems(liste_.namen());
    filter_->setCurrentIndex(liste_.aktuell());
    datei_->setText(liste_.datei());
    QString fehler;
    const od::Feldtabelle gespeichert = liste_.felder(fehler);
    if (!fehler.isEmpty())
        frame::basemsgbox(fehler, frame::IconExclamation, QStringLiteral("Exportfilter"));
    const QStringList flex = !zusatz_->isHidden() && zusatz_->isChecked() ? od::zusatzfeldNamen(db_) : QStringList();
    const od::Feldtabelle t = od::feldtabelleAnbieten(gespeichert, data_, logisch_->isChecked(), flex);
    felder_->setRowCount(int(t.size()));
    for (int r = 0; r < int(t.size()); ++r) {
        const od::Feldzeile& z = t[std::size_t(r)];
        auto* mark = new QTableWidgetItem;
        mark->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        mark->setCheckState(z.auswahl ? Qt::Checked : Qt::Unchecked);
        mark->setData(Qt::UserRole, z.sortierung);
        auto* alt = new QTableWidgetItem(z.alt);
        alt->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        alt->setBackground(palette().brush(QPalette::Disabled, QPalette::Window));
        auto* neu = new QTableWidgetItem(z.neu);
        neu->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        felder_->setItem(r, 0, mark);
        felder_->setItem(r, 1, alt);
        felder_->setItem(r, 2, neu);
    }
    fuellt_ = false;
    zustand();
}

od::Feldtabelle ExfilterDialog::ausGrid() const {
    od::Feldtabelle t;
    for (int r = 0; r < felder_->rowCount(); ++r)
        t.push_back({felder_->item(r, 0)->checkState() == Qt::Checked, felder_->item(r, 1)->text(),
                     felder_->item(r, 2)->text().left(50), felder_->item(r, 0)->data(Qt::UserRole).toInt()});
    return t;
}

void ExfilterDialog::zustand() {
    const bool aktuell = liste_.aktuell() >= 0;
    for (QWidget* w : {static_cast<QWidget*>(loeschen_), static_cast<QWidget*>(speichern_), static_cast<QWidget*>(dateiKnopf_),
                       static_cast<QWidget*>(sortieren_)})
        w->setEnabled(aktuell);
}

void ExfilterDialog::neuerFilter() {
    const QString name = nameFragen ? nameFragen() : QString();
    liste_.neu(name);
    laden();
}

void ExfilterDialog::filterLoeschen() {
    liste_.loeschen();
    laden();
}

void ExfilterDialog::filterSpeichern() {
    if (liste_.aktuell() < 0)
        return;
    liste_.felderMerken(ausGrid());
    liste_.setDatei(datei_->text());
    const db::CommitResult r = liste_.festschreiben();
    if (!r.ok)
        frame::basemsgbox(r.error, frame::IconStop, QStringLiteral("Exportfilter"));
}

void ExfilterDialog::sortieren() {
    if (liste_.aktuell() < 0 || !sortierenFragen)
        return;
    od::Feldtabelle t = ausGrid();
    QStringList koepfe;
    for (const od::Feldzeile& z : t)
        koepfe << z.alt;
    const QStringList neu = sortierenFragen(koepfe);
    if (neu.isEmpty())
        return;
    od::sortieren(t, neu);
    liste_.felderMerken(t);
    laden();
}

void ExfilterDialog::alleMarkieren(bool markiert) {
    for (int r = 0; r < felder_->rowCount(); ++r)
        felder_->item(r, 0)->setCheckState(markiert ? Qt::Checked : Qt::Unchecked);
}

bool ExfilterDialog::exportieren() {
    od::Exportwahl w;
    w.felder = ausGrid();
    w.logischeFelder = logisch_->isChecked();
    w.zusatzfelder = !zusatz_->isHidden() && zusatz_->isChecked();
    w.datei = datei_->text();
    QString fehler;
    const bool ok = od::exportfilterExportieren(db_, liste_, w, curerg_, curadt_, ntyp_, fehler);
    if (!fehler.isEmpty()) {
        // A file held open can be closed and the export tried again.
        frame::basemsgbox(fehler, frame::IconStop, QString());
        return false;
    }
    accept();
    return ok;
}

void ExfilterDialog::reject() {
    liste_.verwerfen();
    QDialog::reject();
}

}  // namespace mivo::office::forms
