#include "frame/forms/Dateiwahl.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QTreeView>
#include <QUrl>

namespace mivo::frame {

namespace {

using Art = Dateifrage::Art;

struct Behalten {
    QPointer<QFileDialog> dialog;
    QDir::Filters grundfilter;    // what a new dialog lists, before ShowDirsOnly takes the files away
    bool systemdialog = false;    // the platform shows its own dialog
    bool eigeneTexte = false;     // the last question changed a caption of the dialog
    bool abmeldung = false;       // deleted with the application
};

Behalten& behalten() {
    static Behalten b;
    return b;
}

// At the start of the application's end, while windows can still be deleted.
void amEnde() {
    delete behalten().dialog.data();
    behalten().abmeldung = false;
}

QFileDialog* neuerDialog() {
    auto* d = new QFileDialog;
    d->setSupportedSchemes({QStringLiteral("file")});
    return d;
}

QFileDialog& gehaltenerDialog() {
    Behalten& b = behalten();
    if (!b.dialog) {
        b.dialog = neuerDialog();
        b.grundfilter = b.dialog->filter();
        // A platform's own dialog builds none of Qt's widgets: the system builds it at each
        // showing, and it keeps the last choice in options no call can clear. There the dialog
        // is made for each question, as Qt's own functions make it.
        b.systemdialog = !b.dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        b.eigeneTexte = false;
        if (!b.abmeldung) {
            qAddPostRoutine(amEnde);
            b.abmeldung = true;
        }
    }
    return *b.dialog;
}

// Folder and proposed name of a start path, as Qt's functions read it: a folder is shown; a file
// (there or not) has its folder shown and its name proposed; without a folder that exists, the
// dialog stays where it was.
struct Beginn {
    QString ordner;
    QString name;
};
Beginn beginn(const QString& start, const QString& bisher) {
    if (start.isEmpty())
        return {bisher, {}};
    const QFileInfo eingabe(start);
    const QFileInfo info = eingabe.isAbsolute() ? eingabe : QFileInfo(QDir::current(), start);
    const QFileInfo ordner(info.absolutePath());
    Beginn b{bisher, eingabe.isDir() ? QString() : eingabe.fileName()};
    if (ordner.exists() && ordner.isDir())
        b.ordner = info.exists() && info.isDir() ? QDir::cleanPath(info.absoluteFilePath()) : ordner.absoluteFilePath();
    return b;
}

QString standardtitel(Art art) {
    switch (art) {
    case Art::Speichern: return QFileDialog::tr("Save As");
    case Art::Ordner: return QFileDialog::tr("Find Directory");
    default: return QFileDialog::tr("Open");
    }
}

void einrichten(QFileDialog& d, const Dateifrage& f, QDir::Filters grundfilter, bool& eigeneTexte) {
    // Captions of the last question back to Qt's own: emptied they count as unset (the accept
    // button takes its own at the mode below); "Suchen in:" is put back as Qt's dialog words it.
    // (A language change would do both, but has the list name the kind of every file it holds.)
    if (eigeneTexte) {
        d.setLabelText(QFileDialog::LookIn, QString());
        d.setLabelText(QFileDialog::Accept, QString());
        if (auto* suchenIn = d.findChild<QLabel*>(QStringLiteral("lookInLabel")))
            suchenIn->setText(QFileDialog::tr("Look in:"));
        eigeneTexte = false;
    }
    // In the order Qt's functions set up a new dialog: filter and mode first, with no options.
    d.setOptions({});
    d.setNameFilter(f.filter.isEmpty() ? QFileDialog::tr("All Files (*)") : f.filter);
    switch (f.art) {
    case Art::Datei: d.setFileMode(QFileDialog::ExistingFile); break;
    case Art::Dateien: d.setFileMode(QFileDialog::ExistingFiles); break;
    case Art::DateiOderNeu:
    case Art::Speichern: d.setFileMode(QFileDialog::AnyFile); break;
    case Art::Ordner: d.setFileMode(QFileDialog::Directory); break;
    }
    QFileDialog::Options optionen = f.optionen;
    if (f.art == Art::Ordner)
        optionen |= QFileDialog::ShowDirsOnly;
    if (!f.hinweis.isEmpty())
        optionen |= QFileDialog::DontUseNativeDialog;  // the prompt needs Qt's own dialog
    d.setOptions(optionen);
    // Hidden files a user showed last time are not shown again.
    d.setFilter(optionen.testFlag(QFileDialog::ShowDirsOnly) ? grundfilter & ~QDir::Files : grundfilter);
    d.setAcceptMode(f.art == Art::Speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The list applies a changed filter (files again after a folder question) on its next turn;
    // until then a proposed file counts as missing and the accept button stays off. Sorted now,
    // in its own order; unchanged, this costs nothing.
    if (auto* modell = d.findChild<QFileSystemModel*>(QString(), Qt::FindDirectChildrenOnly))
        if (auto* tabelle = d.findChild<QTreeView*>(QStringLiteral("treeView")))
            modell->sort(tabelle->header()->sortIndicatorSection(), tabelle->header()->sortIndicatorOrder());

    const Beginn b = beginn(f.start, d.directory().absolutePath());
    d.setDirectory(b.ordner);
    // Setting the folder it already shows keeps the last choice: cleared by hand, the name box
    // first (emptied, it selects its folder's entry in the list).
    if (auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->clear();
    if (auto* liste = d.findChild<QListView*>(QStringLiteral("listView")); liste && liste->selectionModel())
        liste->selectionModel()->clear();
    if (!b.name.isEmpty())
        d.selectFile(b.name);

    if (!f.hinweis.isEmpty())
        d.setLabelText(QFileDialog::LookIn, f.hinweis);
    if (!f.annehmen.isEmpty())
        d.setLabelText(QFileDialog::Accept, f.annehmen);
    eigeneTexte = !f.hinweis.isEmpty() || !f.annehmen.isEmpty();
    d.setWindowTitle(f.titel.isEmpty() ? standardtitel(f.art) : f.titel);
}

QStringList fragen(QFileDialog& dialog, const Dateifrage& f) {
    QPointer<QFileDialog> d(&dialog);
    // Never over itself (the active window a caller names may still be this dialog, see below).
    QWidget* eltern = f.eltern && f.eltern->window() != d ? f.eltern : nullptr;
    if (d->parentWidget() != eltern)
        d->setParent(eltern, d->windowFlags());
    // Over the asking window each time, as a new dialog opens, wherever the last one was moved.
    d->setAttribute(Qt::WA_Moved, false);
    const QPointer<QWidget> aktiv = QApplication::activeWindow();
    const bool angenommen = d->exec() == QDialog::Accepted;
    if (!d)  // went with the window it was opened over
        return {};
    // Hidden, the dialog may stay the application's active window where the platform tells of
    // no other (a new dialog stopped being it when deleted): callers parent their next window to
    // the active one. The window active before takes it back, as the window system gives it.
    if (QApplication::activeWindow() == d)
        QApplication::setActiveWindow(aktiv && aktiv->isVisible() && aktiv != d ? aktiv.data() : nullptr);
    QStringList pfade;
    if (angenommen)
        for (const QUrl& url : d->selectedUrls())
            pfade << (url.isLocalFile() || url.isEmpty() ? url.toLocalFile() : url.toString());
    // Apart from the asking window between questions, which may close for good.
    if (d->parentWidget())
        d->setParent(nullptr, d->windowFlags());
    return pfade;
}

}  // namespace

QStringList dateiwahl(const Dateifrage& frage) {
    Behalten& b = behalten();
    // Asked again while the kept dialog is open (from a nested loop): a dialog of its own.
    if (b.dialog && b.dialog->isVisible()) {
        QPointer<QFileDialog> eigener(neuerDialog());
        bool texte = false;
        einrichten(*eigener, frage, eigener->filter(), texte);
        const QStringList pfade = fragen(*eigener, frage);
        delete eigener.data();
        return pfade;
    }
    QFileDialog& d = gehaltenerDialog();
    einrichten(d, frage, b.grundfilter, b.eigeneTexte);
    QStringList pfade = fragen(d, frage);
    if (b.systemdialog)
        delete b.dialog.data();
    return pfade;
}

QString dateiOeffnen(QWidget* eltern, const QString& titel, const QString& start, const QString& filter,
                     QFileDialog::Options optionen) {
    return dateiwahl({Art::Datei, eltern, titel, start, filter, {}, {}, optionen}).value(0);
}

QStringList dateienOeffnen(QWidget* eltern, const QString& titel, const QString& start, const QString& filter) {
    return dateiwahl({Art::Dateien, eltern, titel, start, filter, {}, {}, {}});
}

QString dateiSpeichern(QWidget* eltern, const QString& titel, const QString& vorschlag, const QString& filter,
                       QFileDialog::Options optionen) {
    return dateiwahl({Art::Speichern, eltern, titel, vorschlag, filter, {}, {}, optionen}).value(0);
}

QString ordnerWaehlen(QWidget* eltern, const QString& titel, const QString& start, const QString& hinweis) {
    return dateiwahl({Art::Ordner, eltern, titel, start, {}, hinweis, {}, {}}).value(0);
}

QFileDialog* dateiwahlDialog() { return behalten().dialog.data(); }

}  // namespace mivo::frame
