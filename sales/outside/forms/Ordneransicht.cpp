#include "sales/outside/forms/Ordneransicht.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/forms/Dateiwahl.h"
#include "sales/outside/Anhangordner.h"
#include "sales/outside/Belegordner.h"
#include "sales/outside/Scanner.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

namespace mivo::sales::outside::forms {

namespace {
std::function<QString(QWidget*, const QString&)>& dateiwahl() {
    static std::function<QString(QWidget*, const QString&)> w = [](QWidget* parent, const QString& start) {
        return frame::dateiOeffnen(parent, QStringLiteral("Hinzufügen"), start);
    };
    return w;
}
std::function<void(const QString&)>& dateiOeffnen() {
    static std::function<void(const QString&)> o = [](const QString& datei) { QDesktopServices::openUrl(QUrl::fromLocalFile(datei)); };
    return o;
}

// The file server's folder with German columns: Qt's own view names them, its sizes and kinds
// and dates by the system's language; here they read as every other list of the program.
class Dateimodell : public QFileSystemModel {
public:
    using QFileSystemModel::QFileSystemModel;

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        static const QStringList kSpalten{QStringLiteral("Name"), QStringLiteral("Größe"), QStringLiteral("Typ"),
                                          QStringLiteral("Änderungsdatum")};
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kSpalten.size())
            return kSpalten.at(section);
        return QFileSystemModel::headerData(section, o, role);
    }
    QVariant data(const QModelIndex& i, int role) const override {
        if (role != Qt::DisplayRole || !i.isValid() || i.column() == 0)
            return QFileSystemModel::data(i, role);
        switch (i.column()) {
        case 1: return isDir(i) ? QString() : groesse(size(i));
        case 2: {
            if (isDir(i))
                return QStringLiteral("Dateiordner");
            const QString endung = fileInfo(i).suffix();
            return endung.isEmpty() ? QStringLiteral("Datei") : endung.toUpper() + QStringLiteral("-Datei");
        }
        case 3: {
            const QDateTime geaendert = lastModified(i);
            return geaendert.isValid() ? geaendert.toString(frame::appContext().session.dateTimeFormat) : QString();
        }
        default: return QFileSystemModel::data(i, role);
        }
    }

private:
    static QString groesse(qint64 bytes) {
        static const QLocale deutsch(QLocale::German, QLocale::Germany);
        if (bytes < 1024)
            return QStringLiteral("%1 Byte").arg(bytes);
        static const char* einheiten[] = {"KB", "MB", "GB", "TB"};
        double wert = double(bytes) / 1024.0;
        int e = 0;
        for (; wert >= 1024.0 && e < 3; ++e)
            wert /= 1024.0;
        return deutsch.toString(wert, 'f', wert < 10 ? 1 : 0) + u' ' + QString::fromLatin1(einheiten[e]);
    }
};
}  // namespace

void Ordneransicht::setDateiwahl(std::function<QString(QWidget*, const QString&)> wahl) { dateiwahl() = std::move(wahl); }
void Ordneransicht::setDateiOeffnen(std::function<void(const QString&)> oeffnen) { dateiOeffnen() = std::move(oeffnen); }

Ordneransicht::Ordneransicht(QWidget* parent) : QWidget(parent) {
    auto* seite = new QVBoxLayout(this);
    seite->setContentsMargins(0, 0, 0, 0);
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
    modell_ = new Dateimodell(this);
    modell_->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::AllDirs);
    // Renaming in the view and moving by drag and drop, as in the desktop's file view.
    modell_->setReadOnly(false);
    ansicht_ = new QTreeView(this);
    ansicht_->setObjectName(QStringLiteral("ordner"));
    ansicht_->setModel(modell_);
    ansicht_->setRootIsDecorated(false);
    ansicht_->setItemsExpandable(false);
    ansicht_->setSortingEnabled(true);
    ansicht_->sortByColumn(0, Qt::AscendingOrder);
    ansicht_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    ansicht_->setDragDropMode(QAbstractItemView::DragDrop);
    ansicht_->setDefaultDropAction(Qt::MoveAction);
    ansicht_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    seite->addWidget(ansicht_, 1);
    connect(zurueck_, &QToolButton::clicked, this, &Ordneransicht::zurueck);
    connect(add_, &QToolButton::clicked, this, &Ordneransicht::hinzufuegen);
    connect(scan_, &QToolButton::clicked, this, &Ordneransicht::scannen);
    // A folder opens in place; a file opens with its program.
    connect(ansicht_, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) {
        if (modell_->isDir(i))
            zeigen(modell_->filePath(i));
        else
            dateiOeffnen()(modell_->filePath(i));
    });
}

QString Ordneransicht::pfad() const { return pfad_->text(); }

void Ordneransicht::zeigen(const QString& ordner) {
    const QString absolut = QDir(ordner).absolutePath();
    ansicht_->setRootIndex(modell_->setRootPath(absolut));
    pfad_->setText(QDir::toNativeSeparators(absolut));
}

void Ordneransicht::leeren() {
    ansicht_->setRootIndex(modell_->setRootPath(QString()));
    pfad_->clear();
}

void Ordneransicht::zurueck() {
    if (pfad().isEmpty())
        return;
    QDir oben(QDir::fromNativeSeparators(pfad()));
    if (oben.cdUp() && oben.exists())
        zeigen(oben.path());
}

void Ordneransicht::hinzufuegen() {
    const QString letzter = frame::getsetting(QStringLiteral("letzterordner"), programmOrdner()).toString();
    const QString datei = dateiwahl()(this, QFileInfo(letzter).isDir() ? letzter : programmOrdner());
    if (datei.isEmpty() || pfad().isEmpty())
        return;
    frame::savesetting(QStringLiteral("letzterordner"), QFileInfo(datei).absolutePath());
    dateiKopieren(datei, QDir::fromNativeSeparators(pfad()));
}

void Ordneransicht::scannen() {
    if (!pfad().isEmpty())
        scannenNach(QDir::fromNativeSeparators(pfad()));
}

}  // namespace mivo::sales::outside::forms
