/*
 * Supplies the archive code with its dialogs: choosing a file, choosing a folder and showing a
 * list of documents. registerArchivDialoge() stores these functions in the archive's hooks, which
 * then call them. Each dialog first checks that the program runs with windows and otherwise
 * answers as if nothing had been chosen.
 */
#include "office/forms/ArchivDialoge.h"

#include "frame/forms/Dateiwahl.h"
#include "office/archive/ArchivSuche.h"
#include "platform/archive/Beschreibung.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QListWidget>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace {
// Widgets need a QApplication. With a plain QCoreApplication, or no application object at all, the
// cast gives null.
bool mitFenstern() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }
}  // namespace

QString archivDateiWaehlen() {
    if (!mitFenstern())
        return {};
    return frame::dateiOeffnen(QApplication::activeWindow(), QStringLiteral("Datei wählen"));
}

QString archivOrdnerWaehlen(const QString& wurzel, const QString& titel) {
    if (!mitFenstern())
        return {};
    return frame::ordnerWaehlen(QApplication::activeWindow(), titel, wurzel);
}

void archivDokumenteZeigen(const QString& titel, const std::vector<archive::Archivdokument>& dokumente) {
    if (!mitFenstern())
        return;
    // The dialog lives on the stack and owns the list and layout, so they go with it when exec()
    // returns.
    QDialog d(QApplication::activeWindow());
    d.setWindowTitle(titel);
    auto* liste = new QListWidget(&d);
    for (const archive::Archivdokument& a : dokumente) {
        // Parts without a visible character are dropped before joining, so a document with only
        // number "17" and file "a.pdf" shows as "17  a.pdf" without gaps.
        const QString text = QStringList{mivo::archive::wert(a.werte, QStringLiteral("Datum")), mivo::archive::wert(a.werte, QStringLiteral("Doktyp")),
                                         mivo::archive::wert(a.werte, QStringLiteral("Nummer")), mivo::archive::wert(a.werte, QStringLiteral("Dateiname"))}
                                 .filter(QRegularExpression(QStringLiteral("\\S")))
                                 .join(QStringLiteral("  "));
        auto* item = new QListWidgetItem(text, liste);
        item->setData(Qt::UserRole, a.datei);
    }
    // The path travels with the item, so opening does not depend on the row's position. An entry
    // without a path does nothing.
    QObject::connect(liste, &QListWidget::itemDoubleClicked, &d, [](QListWidgetItem* i) {
        if (const QString p = i->data(Qt::UserRole).toString(); !p.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(p));
    });
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(liste);
    d.resize(640, 420);
    d.exec();
}

// Must run before the archive asks its first question. Both sets of hooks share the same file
// dialog.
void registerArchivDialoge() {
    archive::archivfragen().datei = archivDateiWaehlen;
    archive::archivfragen().ordnerWahl = archivOrdnerWaehlen;
    archive::brueckenfragen().datei = archivDateiWaehlen;
    archive::brueckenfragen().dokumenteZeigen = archivDokumenteZeigen;
}

}  // namespace mivo::office::forms
