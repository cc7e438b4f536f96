/*
 * Shows an article's document folder as a file list and makes the folder when the article has
 * none. The path in the article cursor is the one source: ordnerAnlegen and waehlen write it there
 * and refresh the binder, and listeFuellen reads it back from there, not from the text box.
 * Activation first tries to make the folder and then fills the list whether or not that worked, so
 * the hint label can explain an empty list. The folder chooser is a replaceable function shared by
 * the pages of this class.
 */
#include "articles/forms/ArtikelOrdnerSeite.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "platform/db/Cursor.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/StandardForm2.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mivo::articles {

namespace F = mivo::fields;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }

// Returned by reference so that setOrdnerWahl can replace the function in place; the replacement
// then holds for existing and later pages until it is set again.
std::function<QString(QWidget*, const QString&)>& ordnerWahl() {
    static std::function<QString(QWidget*, const QString&)> wahl = [](QWidget* parent, const QString& start) {
        return frame::ordnerWaehlen(parent, QStringLiteral("Wählen Sie einen Dokumenten-Ordner"), start);
    };
    return wahl;
}
}  // namespace

// " A/12#b " becomes "A12b". A number made up of forbidden characters alone gives an empty name,
// which ordnerAnlegen treats like a missing number. "*NEU*" would come out as "NEU", so the
// placeholder has to be recognised before this is called.
QString artikelOrdnerName(const QString& nummer) {
    static const QString verboten = QStringLiteral("!\"§$%&/()=?*\\+'#;:");
    QString name;
    for (const QChar c : nummer.trimmed())
        if (!verboten.contains(c))
            name.append(c);
    return name;
}

void ArtikelOrdnerSeite::setOrdnerWahl(std::function<QString(QWidget*, const QString&)> wahl) {
    ordnerWahl() = std::move(wahl);
}

ArtikelOrdnerSeite::ArtikelOrdnerSeite(ArtikelSeitenKontext& kontext, QWidget* parent)
    : ArtikelSeite(parent), kontext_(kontext) {
    auto* layout = new QVBoxLayout(this);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new ui::BaseLabel(QStringLiteral("Ordner"), this));
    ordner = new ui::BaseTextBox(this);
    ordner->setObjectName(QStringLiteral("Ordner"));
    kontext_.form.binder().bind(*ordner, n(F::artikel::kTable), n(F::artikel::art_cordner));
    zeile->addWidget(ordner, 1);
    auto* knopf = new ui::BaseButton(QStringLiteral("..."), this);
    knopf->setObjectName(QStringLiteral("cmdOrdner"));
    zeile->addWidget(knopf);
    layout->addLayout(zeile);
    hinweis = new ui::BaseLabel(QString(), this);
    hinweis->setWordWrap(true);
    layout->addWidget(hinweis);
    dateien = new QTreeWidget(this);
    dateien->setObjectName(QStringLiteral("ordner"));
    dateien->setRootIsDecorated(false);
    dateien->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Größe"), QStringLiteral("Typ"),
                              QStringLiteral("Geändert am")});
    dateien->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(dateien, 1);
    // A typed path shows in the list only once it is in the article cursor, because listeFuellen
    // takes no text from the box.
    connect(ordner, &QLineEdit::editingFinished, this, [this] { listeFuellen(); });
    connect(knopf, &QPushButton::clicked, this, [this] { waehlen(); });
}

void ArtikelOrdnerSeite::aktivieren(bool) {
    if (!kontext_.artikel())
        return;
    // The result is not needed: if no folder could be made, the list below is still refreshed and
    // says that none is assigned.
    ordnerAnlegen();
    auffrischen();
}

bool ArtikelOrdnerSeite::ordnerAnlegen() {
    db::Cursor* a = kontext_.artikel();
    if (!a)
        return false;
    // A stored path is accepted without looking at the disk. If it points to an unreachable drive
    // the answer is still true, and listeFuellen is what reports the problem.
    if (!a->value(n(F::artikel::art_cordner)).toString().trimmed().isEmpty())
        return true;
    const QString nummer = a->value(n(F::artikel::art_nnr)).toString().trimmed();
    // "*NEU*" is the placeholder of a number the save draws; no folder is made for it.
    const QString name = nummer == u"*NEU*" ? QString() : artikelOrdnerName(nummer);
    if (name.isEmpty()) {
        frame::basemsgbox(QStringLiteral("Ohne Artikelnummer kann kein Ordner angelegt werden!"), frame::IconExclamation,
                          QStringLiteral("mivo"));
        return false;
    }
    // Without a base folder in the settings nothing is made and, unlike the other failures here,
    // no message appears; the page just shows its hint.
    const QString basis = frame::getglobsetting(QStringLiteral("artikelordner")).trimmed();
    if (basis.isEmpty())
        return false;
    const QString pfad = QDir(basis).filePath(name);
    // mkpath also creates missing parent folders and succeeds when the path exists already, so a
    // folder that is there from before is taken over with its files.
    if (!QDir().mkpath(pfad)) {
        frame::basemsgbox(QStringLiteral("Das Verzeichnis \"%1\" konnte nicht angelegt werden!\nBitte prüfen Sie den "
                                         "Artikelordner in den Systemeinstellungen!")
                              .arg(QDir::toNativeSeparators(pfad)),
                          frame::IconExclamation, QStringLiteral("mivo"));
        return false;
    }
    // The path is stored only after the folder exists, so a failed attempt leaves the field empty
    // and the next activation tries again. The refresh brings the new value into the bound text
    // box.
    a->setValue(n(F::artikel::art_cordner), db::Value::memo(pfad));
    kontext_.form.binder().refresh();
    return true;
}

void ArtikelOrdnerSeite::auffrischen() {
    listeFuellen();
}

void ArtikelOrdnerSeite::listeFuellen() {
    dateien->clear();
    // Asked without the message, since this also runs after every edit of the path and on each
    // refresh; a missing article is shown like an article without a folder.
    db::Cursor* a = kontext_.artikel(false);
    const QString pfad = a ? a->value(n(F::artikel::art_cordner)).toString().trimmed() : QString();
    if (pfad.isEmpty()) {
        hinweis->setText(QStringLiteral("Dem Artikel ist kein Ordner zugeordnet."));
        return;
    }
    const QDir dir(pfad);
    if (!dir.exists() || !QFileInfo(pfad).isReadable()) {
        hinweis->setText(QStringLiteral("Der Ordner \"%1\" ist nicht erreichbar.").arg(QDir::toNativeSeparators(pfad)));
        return;
    }
    hinweis->clear();
    // Sizes and times are written the German way whatever the system's language is, to match the
    // fixed German headings.
    const QLocale de(QLocale::German, QLocale::Germany);
    // Only the folder's direct entries are listed, subfolders ahead of files; hidden entries stay
    // out because the filter does not ask for them.
    for (const QFileInfo& f : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                QDir::DirsFirst | QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QTreeWidgetItem(dateien);
        item->setText(0, f.fileName());
        item->setText(1, f.isDir() ? QString() : de.formattedDataSize(f.size()));
        // The type is the text after the last dot: "plan.tar.gz" shows "GZ", and a file without a
        // dot shows nothing.
        item->setText(2, f.isDir() ? QStringLiteral("Dateiordner") : f.suffix().toUpper());
        item->setText(3, de.toString(f.lastModified(), QStringLiteral("dd.MM.yyyy HH:mm")));
        // The row shows the bare name, so the full path travels with its first cell for whoever
        // needs to reach the file.
        item->setData(0, Qt::UserRole, f.absoluteFilePath());
    }
}

void ArtikelOrdnerSeite::waehlen() {
    db::Cursor* a = kontext_.artikel();
    if (!a || kontext_.form.lreadonly())
        return;
    // The chooser starts in the current folder; an empty start text is possible when the article
    // has none yet.
    const QString gewaehlt = ordnerWahl()(this, a->value(n(F::artikel::art_cordner)).toString().trimmed());
    if (gewaehlt.isEmpty())
        return;
    a->setValue(n(F::artikel::art_cordner), db::Value::memo(QDir::cleanPath(gewaehlt)));
    kontext_.form.binder().refresh();
    // Setting the box from code does not emit editingFinished, so the list has to be refilled
    // explicitly.
    listeFuellen();
}

}  // namespace mivo::articles
