#include "sales/outside/forms/OrdnerPanel.h"

#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/outside/Anhangordner.h"
#include "sales/outside/Belegordner.h"
#include "sales/outside/Scanner.h"
#include "ui/base/StandardForm2.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace mivo::sales::outside::forms {

namespace {
std::function<QString(QWidget*, const QString&)>& dateiwahl() {
    static std::function<QString(QWidget*, const QString&)> w = [](QWidget* parent, const QString& start) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Hinzufügen"), start);
    };
    return w;
}
}  // namespace

void OrdnerPanel::setDateiwahl(std::function<QString(QWidget*, const QString&)> wahl) { dateiwahl() = std::move(wahl); }

OrdnerPanel::OrdnerPanel(sales::forms::BelegSeitenKontext& kontext, QWidget* parent) : BelegSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("ordner"));
    QVBoxLayout* seite = flach();
    seite->setContentsMargins(4, 4, 4, 4);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Pfad"), this));
    pfad_ = new QLineEdit(this);
    pfad_->setObjectName(QStringLiteral("Basetextbox1"));
    pfad_->setReadOnly(true);
    pfad_->setEnabled(false);
    zeile->addWidget(pfad_, 1);
    auto knopf = [&](const char* name, QStyle::StandardPixmap bild, const QString& text, const QString& tipp) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        if (text.isEmpty())
            b->setIcon(style()->standardIcon(bild));
        else
            b->setText(text);
        b->setToolTip(tipp);
        zeile->addWidget(b);
        return b;
    };
    zurueck_ = knopf("Basebutton4", QStyle::SP_ArrowBack, {}, QStringLiteral("Zurück"));
    add_ = knopf("cmdadd", QStyle::SP_FileIcon, QStringLiteral("..."), QStringLiteral("Hinzufügen"));
    scan_ = knopf("scan", QStyle::SP_DesktopIcon, {}, QStringLiteral("Scannen"));
    seite->addLayout(zeile);
    modell_ = new QFileSystemModel(this);
    modell_->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::AllDirs);
    ansicht_ = new QTreeView(this);
    ansicht_->setObjectName(QStringLiteral("ordner"));
    ansicht_->setModel(modell_);
    ansicht_->setRootIsDecorated(false);
    ansicht_->setItemsExpandable(false);
    ansicht_->setSortingEnabled(true);
    ansicht_->sortByColumn(0, Qt::AscendingOrder);
    ansicht_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    seite->addWidget(ansicht_, 1);
    connect(zurueck_, &QToolButton::clicked, this, &OrdnerPanel::zurueck);
    connect(add_, &QToolButton::clicked, this, &OrdnerPanel::hinzufuegen);
    connect(scan_, &QToolButton::clicked, this, &OrdnerPanel::scannen);
    // A folder opens in place; a file opens with its program.
    connect(ansicht_, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
        if (modell_->isDir(i))
            zeigen(modell_->filePath(i));
    });
}

QString OrdnerPanel::pfad() const { return pfad_->text(); }

void OrdnerPanel::zeigen(const QString& ordner) {
    const QString absolut = QDir(ordner).absolutePath();
    ansicht_->setRootIndex(modell_->setRootPath(absolut));
    pfad_->setText(QDir::toNativeSeparators(absolut));
}

void OrdnerPanel::aktivieren(bool) {
    SalesDocument& doc = kontext_.doc;
    doc.stand.lfirstlimit = true;
    sales::speichern(doc.session(), doc.auftrag(), doc.stand);  // the page goes on whatever the save says
    doc.stand.lfirstlimit = false;
    const QString ordner = ordnerBestimmen(doc);
    if (!QDir().mkpath(ordner)) {
        frame::basemsgbox(QDir::toNativeSeparators(ordner) + QStringLiteral(" konnte nicht angelegt werden"), frame::IconStop);
        ansicht_->setRootIndex(modell_->setRootPath(QString()));
        pfad_->clear();
        return;
    }
    zeigen(ordner);
}

void OrdnerPanel::zurueck() {
    if (pfad().isEmpty())
        return;
    QDir oben(QDir::fromNativeSeparators(pfad()));
    if (oben.cdUp() && oben.exists())
        zeigen(oben.path());
}

void OrdnerPanel::hinzufuegen() {
    const QString letzter = frame::getsetting(QStringLiteral("letzterordner"), programmOrdner()).toString();
    const QString datei = dateiwahl()(this, QFileInfo(letzter).isDir() ? letzter : programmOrdner());
    if (datei.isEmpty() || pfad().isEmpty())
        return;
    frame::savesetting(QStringLiteral("letzterordner"), QFileInfo(datei).absolutePath());
    dateiKopieren(datei, QDir::fromNativeSeparators(pfad()));
}

void OrdnerPanel::scannen() {
    if (!pfad().isEmpty())
        scannenNach(QDir::fromNativeSeparators(pfad()));
}

}  // namespace mivo::sales::outside::forms
